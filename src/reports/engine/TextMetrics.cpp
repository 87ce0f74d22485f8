#include "reports/engine/TextMetrics.h"

#include <QPaintDevice>

namespace {

// A paint device that only tells its resolution, so that fonts are measured as
// they will print on the target.
class DpiDevice : public QPaintDevice {
public:
    explicit DpiDevice(double dpi)
        : m_dpi(qRound(dpi)) {}
    QPaintEngine* paintEngine() const override { return nullptr; }

protected:
    int metric(PaintDeviceMetric m) const override {
        switch (m) {
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY:
            return m_dpi;
        case PdmWidth:
        case PdmHeight:
            return 10000;
        case PdmWidthMM:
        case PdmHeightMM:
            return 10000 * 254 / (10 * m_dpi);
        case PdmNumColors:
            return 256;
        case PdmDepth:
            return 32;
        case PdmDevicePixelRatio:
            return 1;
        case PdmDevicePixelRatioScaled:
            return int(devicePixelRatioFScale());
        }
        return 0;
    }

private:
    int m_dpi;
};

} // namespace

TextMetrics::TextMetrics(double dpi)
    : m_dpi(dpi)
    , m_scale(dpi / measuringDpi)
    , m_device(std::make_unique<DpiDevice>(measuringDpi)) {}

TextMetrics::~TextMetrics() = default;

TextMetrics::Font& TextMetrics::font(const QFont& font) {
    for (Font& f : m_fonts) {
        if (f.font == font)
            return f;
    }
    m_fonts.push_back(Font{font, QFontMetricsF(font, m_device.get()), 0.0, 0.0, 0.0, {}, 0.0, {}});
    Font& f = m_fonts.back();
    f.lineSpacing = f.metrics.lineSpacing() * m_scale;
    f.ascent = f.metrics.ascent() * m_scale;
    f.space = f.metrics.horizontalAdvance(u' ') * m_scale;
    for (int c = 32; c < 127; ++c) {
        f.ascii[c] = f.metrics.horizontalAdvance(QChar(c)) * m_scale;
        f.widestAscii = std::max(f.widestAscii, f.ascii[c]);
    }
    return f;
}

TextMetrics::Font& TextMetrics::font(const QFont& qfont, quint64 id) {
    if (Font* known = m_byId.value(id, nullptr))
        return *known;
    Font& f = font(qfont);
    m_byId.insert(id, &f);
    return f;
}

double TextMetrics::width(Font& font, const QString& text) {
    return font.metrics.horizontalAdvance(text) * m_scale;
}

// An estimate from single-character advances; kerning only ever takes away a
// little, so a margin of two screen pixels (as much at any resolution) keeps it
// on the safe side.
bool TextMetrics::surelyFits(const Font& font, const QString& text, double maxWidth) const {
    double w = 2.0 * m_dpi / 96.0;
    for (QChar c : text) {
        const char16_t u = c.unicode();
        if (u < 32 || u >= 127)
            return false;
        w += font.ascii[u];
        if (w > maxWidth)
            return false;
    }
    return true;
}

double TextMetrics::wordWidth(Font& font, const QString& word) {
    const auto it = font.words.constFind(word);
    if (it != font.words.constEnd())
        return *it;
    const double w = font.metrics.horizontalAdvance(word) * m_scale;
    if (font.words.size() > 20000)
        font.words.clear();
    font.words.insert(word, w);
    return w;
}

QStringList TextMetrics::paragraphs(const QString& text, qsizetype maxLines) {
    QStringList out;
    qsizetype start = 0;
    const qsizetype n = text.size();
    while (start <= n && (maxLines < 0 || out.size() < maxLines)) {
        qsizetype end = text.indexOf(u'\n', start);
        if (end < 0)
            end = n;
        qsizetype stop = end;
        if (stop > start && text.at(stop - 1) == u'\r')
            --stop;
        out.append(text.mid(start, stop - start));
        start = end + 1;
    }
    return out;
}

bool TextMetrics::wrapsToItself(const Font& font, const QString& text, double maxWidth) const {
    // printed texts are short: one look at each character finds both
    bool blank = false;
    for (const QChar c : text) {
        if (c == u'\n')
            return false;
        blank = blank || c == u' ';
    }
    return !blank || surelyFits(font, text, maxWidth);
}

QStringList TextMetrics::wrap(Font& font, const QString& text, double maxWidth,
                              qsizetype maxLines) {
    if (wrapsToItself(font, text, maxWidth))
        return {text};
    QStringList lines;
    auto full = [&] { return maxLines >= 0 && lines.size() >= maxLines; };
    for (const QString& paragraph : paragraphs(text, maxLines)) {
        if (full())
            break;
        // a single word never breaks: wider than the box, it is clipped there
        if (!paragraph.contains(u' ') || surelyFits(font, paragraph, maxWidth)) {
            lines.append(paragraph);
            continue;
        }
        QString line;
        double lineWidth = 0.0;
        const QStringList words = paragraph.split(u' ', Qt::SkipEmptyParts);
        for (const QString& word : words) {
            if (full())
                break;
            const double w = wordWidth(font, word);
            if (!line.isEmpty() && lineWidth + font.space + w <= maxWidth) {
                line += u' ' + word;
                lineWidth += font.space + w;
                continue;
            }
            if (!line.isEmpty()) {
                lines.append(line);
                if (full())
                    break;
            }
            line = word;
            lineWidth = w;
        }
        if (!full())
            lines.append(line);
    }
    return lines;
}
