#pragma once

#include "reports/engine/PageTarget.h"

#include <QList>

struct RecordedLine {
    QPointF from;
    QPointF to;
    QPen pen;
};

struct RecordedShape {
    QRectF rect;
    bool ellipse = false;
};

struct RecordedPage {
    PageFormat format;
    QList<TextRun> texts;
    QList<RecordedLine> lines;
    QList<RecordedShape> shapes;
};

// Keeps every page as lists of what was drawn on it; tests read them back.
class RecordingTarget : public PageTarget {
public:
    explicit RecordingTarget(double dpi = 96.0);

    double dpi() const override { return m_dpi; }
    void beginRun(const ReportSettings& settings) override;
    void endRun(bool complete) override;
    void beginPage(const PageFormat& format) override;
    void endPage() override;
    void drawText(const TextRun& text) override;
    void drawLine(const QPointF& from, const QPointF& to, const QPen& pen) override;
    void drawRect(const QRectF& rect, const QPen& pen, const QBrush& brush) override;
    void drawEllipse(const QRectF& rect, const QPen& pen, const QBrush& brush) override;

    const QList<RecordedPage>& pages() const { return m_pages; }
    // The texts of page `number` (1 first), in drawing order.
    QStringList texts(int number) const;
    bool runComplete() const { return m_complete; }
    int runs() const { return m_runs; }
    const ReportSettings& settings() const { return m_settings; }

private:
    RecordedPage& open();

    double m_dpi;
    QList<RecordedPage> m_pages;
    bool m_pageOpen = false;
    bool m_complete = false;
    int m_runs = 0;
    ReportSettings m_settings;
};
