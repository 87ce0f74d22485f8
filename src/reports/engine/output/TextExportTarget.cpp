#include "reports/engine/output/TextExportTarget.h"

#include "platform/OdologError.h"
#include "reports/engine/ReportUnits.h"

#include <cmath>
#include <QSaveFile>

TextExportTarget::TextExportTarget(QString path, double fontPoints, double dpi)
    : m_path(std::move(path))
    , m_points(fontPoints > 0 ? fontPoints : 10.0)
    , m_dpi(dpi) {}

TextExportTarget::~TextExportTarget() = default;

void TextExportTarget::beginRun(const ReportSettings& settings) {
    (void)settings;
    m_file = std::make_unique<QSaveFile>(m_path);
    if (!m_file->open(QIODevice::WriteOnly))
        throw EngineError(m_file->errorString());
}

void TextExportTarget::endRun(bool complete) {
    if (!m_file)
        return;
    if (!complete) {
        m_file->cancelWriting();
        m_file.reset();
        return;
    }
    const bool written = m_file->commit();
    const QString message = m_file->errorString();
    m_file.reset();
    if (!written)
        throw EngineError(message);
}

void TextExportTarget::beginPage(const PageFormat& format) {
    const double heightTenths = ReportUnits::fromDevice(format.sizePixels.height(), m_dpi);
    m_lineCount = std::min(maxLines, int(std::lround(heightTenths / lineHeight(m_points))));
    m_lines = QList<QString>(m_lineCount);
}

void TextExportTarget::endPage() {
    QByteArray page;
    for (const QString& line : std::as_const(m_lines)) {
        if (line.isEmpty())
            continue;
        page += line.toUtf8();
        page += '\n';
    }
    m_lines.clear();
    if (m_file && m_file->write(page) != page.size())
        throw EngineError(m_file->errorString());
}

void TextExportTarget::drawText(const TextRun& text) {
    const double height = lineHeight(m_points);
    const double top = ReportUnits::fromDevice(text.origin.y(), m_dpi);
    const double x = ReportUnits::fromDevice(text.origin.x(), m_dpi);
    const int line = int(std::lround(top / height));
    const int column = int(std::lround(x / height * 1.7));
    const int length = int(text.text.size());
    int start = column;
    if (text.alignment & Qt::AlignRight)
        start = column - length;
    else if (text.alignment & Qt::AlignHCenter)
        start = column - length / 2;
    put(line, start, text.text);
}

void TextExportTarget::put(int line, int column, const QString& text) {
    if (line < 0 || line >= m_lineCount)
        return; // below the last line of the page
    QString segment = text;
    if (column < 0) { // what would stand left of the page's edge is lost
        segment = segment.mid(-column);
        column = 0;
    }
    if (segment.isEmpty())
        return;
    QString& target = m_lines[line];
    const int end = column + int(segment.size());
    if (target.size() < end)
        target.append(QString(end - target.size(), u' '));
    target.replace(column, segment.size(), segment);
    // a text of blanks at the end of a line leaves no trailing blanks
    while (target.endsWith(u' '))
        target.chop(1);
}
