#include "widgets/DateEntryFormat.h"

#include "platform/Clock.h"
#include "platform/DateText.h"

#include <algorithm>
#include <QList>

namespace {

bool isDayLetter(QChar c) {
    return c == u'd' || c == u'D';
}
bool isMonthLetter(QChar c) {
    return c == u'M' || c == u'm';
}
bool isYearLetter(QChar c) {
    return c == u'y' || c == u'Y';
}
bool isDateLetter(QChar c) {
    return isDayLetter(c) || isMonthLetter(c) || isYearLetter(c);
}

// A run of one date letter, or a piece of other text between runs.
struct Piece {
    QChar letter; // null for other text
    QString text;
};

QList<Piece> piecesOf(const QString& format) {
    QList<Piece> pieces;
    for (qsizetype i = 0; i < format.size();) {
        const QChar c = format.at(i);
        if (c == u'\'') {
            const qsizetype end = format.indexOf(u'\'', i + 1);
            const qsizetype stop = end < 0 ? format.size() : end + 1;
            pieces.append({QChar(), format.mid(i, stop - i)});
            i = stop;
            continue;
        }
        qsizetype n = 1;
        while (i + n < format.size() && format.at(i + n).toLower() == c.toLower())
            ++n;
        if (isDateLetter(c))
            pieces.append({c.toLower() == u'm' ? QChar(u'M') : c.toLower(), format.mid(i, n)});
        else if (!pieces.isEmpty() && pieces.last().letter.isNull())
            pieces.last().text += format.mid(i, n);
        else
            pieces.append({QChar(), format.mid(i, n)});
        i += n;
    }
    return pieces;
}

bool usableSeparator(QChar c) {
    return !c.isNull() && !c.isSpace() && !c.isLetterOrNumber() && c != u'\'' && c != u',';
}

// Three numeric runs of d, M and y, one of each, joined by the same single separator.
bool isNumeric(const QList<Piece>& pieces, QChar separator) {
    if (pieces.size() != 5 || !usableSeparator(separator))
        return false;
    QString seen;
    for (qsizetype i = 0; i < pieces.size(); ++i) {
        const Piece& p = pieces.at(i);
        if (i % 2 == 1) {
            if (!p.letter.isNull() || p.text != QString(separator))
                return false;
            continue;
        }
        if (p.letter.isNull() || seen.contains(p.letter))
            return false;
        seen += p.letter;
        const qsizetype maxRun = p.letter == u'y' ? 4 : 2;
        if (p.text.size() > maxRun)
            return false;
    }
    return true;
}

// The run that stands for a part: for the day a numeric one (not a weekday
// name), for the month and the year the first. Missing parts come last.
struct Part {
    QString run;
    qsizetype at = 1000;
};

Part partFor(const QList<Piece>& pieces, QChar letter) {
    for (qsizetype i = 0; i < pieces.size(); ++i) {
        const Piece& p = pieces.at(i);
        if (p.letter != letter)
            continue;
        if (letter == u'y')
            return {p.text.size() >= 3 ? QStringLiteral("yyyy") : QStringLiteral("yy"), i};
        if (letter == u'M')
            return {p.text.size() <= 2 ? p.text.toUpper() : QStringLiteral("MM"), i};
        if (p.text.size() <= 2)
            return {p.text.toLower(), i};
    }
    if (letter == u'y')
        return {QStringLiteral("yyyy"), 1002};
    return {letter == u'd' ? QStringLiteral("dd") : QStringLiteral("MM"),
            letter == u'd' ? 1001 : 1000};
}

// Inserts a copy of the first letter of a kind when it stands alone.
void doubleFirst(QString& format, bool (*isKind)(QChar)) {
    for (qsizetype i = 0; i < format.size(); ++i) {
        if (!isKind(format.at(i)))
            continue;
        if (i + 1 >= format.size() || !isKind(format.at(i + 1)))
            format.insert(i + 1, format.at(i));
        return;
    }
}

} // namespace

QString DateEntryFormat::widen(const QString& format) {
    QString out = format;
    qsizetype years = 0;
    qsizetype firstYear = -1;
    for (qsizetype i = 0; i < out.size(); ++i) {
        if (isYearLetter(out.at(i))) {
            ++years;
            if (firstYear < 0)
                firstYear = i;
        }
    }
    if (years < 4)
        out.insert(firstYear < 0 ? 0 : firstYear, QString(4 - years, u'y'));
    doubleFirst(out, isMonthLetter);
    doubleFirst(out, isDayLetter);
    return out;
}

QString DateEntryFormat::numericForm(const QString& format, QChar separator, QChar* usedSeparator) {
    const QList<Piece> pieces = piecesOf(format);
    if (isNumeric(pieces, separator)) {
        if (usedSeparator)
            *usedSeparator = separator;
        return format;
    }
    const QChar sep = usableSeparator(separator) ? separator : QChar(u'/');
    if (usedSeparator)
        *usedSeparator = sep;
    std::array<Part, 3> parts{partFor(pieces, u'd'), partFor(pieces, u'M'), partFor(pieces, u'y')};
    std::sort(parts.begin(), parts.end(), [](const Part& a, const Part& b) { return a.at < b.at; });
    return parts[0].run + sep + parts[1].run + sep + parts[2].run;
}

DateEntryFormat DateEntryFormat::fromLocale(const LocaleSettings& locale) {
    DateEntryFormat f;
    f.m_locale = locale;
    QChar sep;
    f.m_locale.shortDateFormat = numericForm(locale.shortDateFormat, locale.dateSeparator, &sep);
    f.m_locale.dateSeparator = sep;
    f.m_widened = widen(f.m_locale.shortDateFormat);
    f.m_mask = widen(QString(f.m_locale.shortDateFormat).remove(sep));
    const QStringList parts = f.m_locale.shortDateFormat.split(sep);
    for (qsizetype i = 0; i < 3 && i < parts.size(); ++i)
        f.m_widths[std::size_t(i)] = parts.at(i).startsWith(u'y', Qt::CaseInsensitive) ? 4 : 2;
    return f;
}

QString DateEntryFormat::displayText(double date) const {
    if (date == 0.0)
        return {};
    const bool shortForm = Clock::toDate(date).year() < 2000 || shortFormat().size() > 8;
    return DateText::format(date, shortForm ? shortFormat() : m_widened, m_locale);
}

QString DateEntryFormat::maskedText(double date) const {
    if (date == 0.0)
        return {};
    return DateText::format(date, m_mask, m_locale);
}

QString DateEntryFormat::insertSeparators(const QString& digits) const {
    QString out;
    qsizetype at = 0;
    for (std::size_t i = 0; i < m_widths.size(); ++i) {
        if (i > 0)
            out += separator();
        out += digits.mid(at, m_widths[i]);
        at += m_widths[i];
    }
    return out;
}

std::optional<double> DateEntryFormat::read(const QString& text) const {
    const std::optional<double> value = DateText::tryRead(text, m_locale);
    if (value && !DateRange::contains(*value))
        return std::nullopt;
    return value;
}

bool DateRange::contains(double date) {
    const int year = Clock::toDate(date).year();
    return year >= 1 && year <= 9999;
}
