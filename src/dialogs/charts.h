#pragma once

#include "records/ChartSeries.h"

#include <QDialog>

class OdologData;
class QChartView;
class QLabel;
class QPainter;
class QPushButton;
class QRectF;
class QStackedWidget;
class QTabWidget;

// "Charts": the current vehicle's fuel economy and cost per distance over time,
// each with its running average, and its repair costs per year as bars, one
// chart a tab. The store is read again each time the window is shown, so it
// shows the vehicle current then and its saved entries. The chart on the tab
// showing can be exported as a PNG or SVG picture and printed.
class TfrmCharts : public QDialog {
    Q_OBJECT
public:
    explicit TfrmCharts(OdologData& odologData, QWidget* parent = nullptr);
    ~TfrmCharts() override;

    enum Chart { Economy, CostPerDistance, RepairCosts };
    static constexpr int ChartCount = 3;

    QLabel* lblVehicle = nullptr;
    QTabWidget* pgeCharts = nullptr;
    QPushButton* btnExportPng = nullptr;
    QPushButton* btnExportSvg = nullptr;
    QPushButton* btnPrint = nullptr;
    QPushButton* btnClose = nullptr;

    QChartView* chartView(Chart chart) const;
    // The text standing in for a chart that has too little to show.
    QLabel* emptyText(Chart chart) const;
    // True when the chart has something to show (its view is the one shown).
    bool hasData(Chart chart) const;
    Chart shownChart() const;
    const ChartSeries::VehicleSeries& series() const { return m_series; }

    // Reads the current vehicle's series from the store and rebuilds the charts.
    void reload();

    // The buttons.
    void btnExportPngClick();
    void btnExportSvgClick();
    void btnPrintClick();

    // The chart on its tab as a picture of the view's size.
    void writePng(Chart chart, const QString& path) const;
    void writeSvg(Chart chart, const QString& path) const;

protected:
    void showEvent(QShowEvent* event) override;

private:
    struct Page {
        QStackedWidget* stack = nullptr;
        QChartView* view = nullptr;
        QLabel* empty = nullptr;
    };
    void rebuild();
    void showChart(Chart chart, bool drawn, const QString& text);
    void updateButtons();
    QString chooseFile(const QString& title, const QString& filter, const QString& extension);
    void render(Chart chart, QPainter& painter, const QRectF& target) const;

    OdologData& m_data;
    Page m_pages[ChartCount];
    ChartSeries::VehicleSeries m_series;
    QString m_vehicleText;
    QString m_lastDirectory;
};
