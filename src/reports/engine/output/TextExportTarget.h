#pragma once

#include "reports/engine/PageTarget.h"

#include <memory>
#include <QList>
#include <QString>

class QSaveFile;

// A run's texts as a plain text file. A page is cut into lines as high as the
// report font (points × 0.35278 mm), at most 201 a page; a text lands on the
// line nearest its top and starts at the column of its left edge, a column
// being a line height ÷ 1.7 wide; a right-aligned text ends at the column of
// its right edge, a centred one is centred on the column of its centre. Later
// texts overwrite earlier ones. Each page's non-empty lines are written in
// order, each followed by a line break; lines keep no trailing blanks.
//
// The file is written through a temporary file that replaces `path` only when
// the run completes: a cancelled or failed run leaves no file behind.
// Failures throw EngineError with the file system's message.
class TextExportTarget : public PageTarget {
public:
    TextExportTarget(QString path, double fontPoints, double dpi = 96.0);
    ~TextExportTarget() override;

    double dpi() const override { return m_dpi; }
    void beginRun(const ReportSettings& settings) override;
    void endRun(bool complete) override;
    void beginPage(const PageFormat& format) override;
    void endPage() override;
    void drawText(const TextRun& text) override;
    void drawLine(const QPointF&, const QPointF&, const QPen&) override {}
    void drawRect(const QRectF&, const QPen&, const QBrush&) override {}
    void drawEllipse(const QRectF&, const QPen&, const QBrush&) override {}

    static constexpr int maxLines = 201;
    // Line height in tenths of a millimetre for a font of `points`.
    static double lineHeight(double points) { return points * 3.5278; }
    int linesPerPage() const { return m_lineCount; }

private:
    void put(int line, int column, const QString& text);

    QString m_path;
    double m_points;
    double m_dpi;
    std::unique_ptr<QSaveFile> m_file;
    QList<QString> m_lines;
    int m_lineCount = 0;
};
