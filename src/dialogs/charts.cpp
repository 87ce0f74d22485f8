#include "dialogs/charts.h"

#include "platform/Clock.h"
#include "platform/Guarded.h"
#include "platform/Locale.h"
#include "platform/Messages.h"
#include "platform/NumberText.h"
#include "platform/OdologError.h"
#include "platform/PrintingSystem.h"
#include "records/OdologData.h"
#include "reports/engine/ui/ReportPrinter.h"

#include <algorithm>
#include <cmath>
#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QDateTimeAxis>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QLineSeries>
#include <QPainter>
#include <QPrinter>
#include <QPushButton>
#include <QStackedWidget>
#include <QSvgGenerator>
#include <QTabWidget>
#include <QValueAxis>
#include <QVBoxLayout>

namespace {

namespace Text {
const QString caption = QStringLiteral("Charts");
const QString exportPng = QStringLiteral("Export PNG…");
const QString exportSvg = QStringLiteral("Export SVG…");
const QString print = QStringLiteral("Print…");
const QString close = QStringLiteral("Close");
const QString noPrinter = QStringLiteral("No printer is installed.");
const QString exportPngTitle = QStringLiteral("Export Chart as PNG");
const QString exportSvgTitle = QStringLiteral("Export Chart as SVG");
const QString pngFilter = QStringLiteral("PNG Image (*.png)|*.png");
const QString svgFilter = QStringLiteral("SVG Drawing (*.svg)|*.svg");
const QString noVehicle = QStringLiteral("There is no vehicle to chart.");
const QString vehicleLabel = QStringLiteral("Automobile: ");
// the chart's own names, as the fuel page names its results
const QString economyTab = QStringLiteral("Miles/KM per Gallon/Liter");
const QString costTab = QStringLiteral("Cost per Mile/KM");
const QString repairsTab = QStringLiteral("Repair Costs per Year");
const QString perEntry = QStringLiteral("Each entry");
const QString runningAverage = QStringLiteral("Running average");
const QString economyAverageHint = QStringLiteral("Running average: total distance / total fuel");
const QString costAverageHint = QStringLiteral("Running average: total cost / total distance");
const QString repairCosts = QStringLiteral("Repair costs");
const QString dateAxis = QStringLiteral("Date");
const QString yearAxis = QStringLiteral("Year");
const QString fewFuelEntries =
    QStringLiteral("This chart needs at least two fuel entries with a date and a result; this "
                   "vehicle has %1.");
const QString noRepairs = QStringLiteral("This vehicle has no repairs with a date and a cost.");
const QString cannotWrite = QStringLiteral("The file %1 cannot be written.");
const QString printerUnusable = QStringLiteral("The printer %1 cannot be used.");
} // namespace Text

// The file names the export dialogs propose, chart by chart.
const char* const FileStems[] = {"fuel-economy", "cost-per-distance", "repair-costs"};

constexpr int MinimumLinePoints = 2;
constexpr QSize InitialSize(820, 600);

// Noon of the day, so that no change of clock moves a point to the next day.
qreal msecsOf(double dayNumber) {
    return qreal(QDateTime(Clock::toDate(dayNumber), QTime(12, 0)).toMSecsSinceEpoch());
}

QString vehicleText(const OdologData& data) {
    if (data.tblAuto.isEmpty())
        return {};
    const Field* year = data.tblAuto.field(QStringLiteral("AutoYear"));
    QStringList parts;
    if (!year->isNull())
        parts << NumberText::general(year->asNumber());
    parts << data.tblAuto.field(QStringLiteral("AutoMake"))->text()
          << data.tblAuto.field(QStringLiteral("AutoModel"))->text();
    parts.removeAll(QString());
    return parts.join(QLatin1Char(' '));
}

QChart* newChart(const QString& title) {
    auto* chart = new QChart;
    chart->setTitle(title);
    QFont titleFont = chart->titleFont();
    titleFont.setPointSizeF(std::max(11.0, titleFont.pointSizeF() * 1.3));
    titleFont.setBold(true);
    chart->setTitleFont(titleFont);
    chart->setLocalizeNumbers(true);
    chart->setAnimationOptions(QChart::NoAnimation);
    chart->legend()->setAlignment(Qt::AlignBottom);
    return chart;
}

// The value range of the points and their averages, with some room above and below.
std::pair<double, double> valueRange(const std::vector<ChartSeries::Point>& points) {
    double low = points.front().value;
    double high = low;
    for (const ChartSeries::Point& p : points) {
        low = std::min(low, p.value);
        high = std::max(high, p.value);
        if (p.average) {
            low = std::min(low, *p.average);
            high = std::max(high, *p.average);
        }
    }
    const double room = high > low ? (high - low) * 0.1 : std::max(std::fabs(high) * 0.1, 0.01);
    // results do not fall below zero on the road: the axis stops at 0 then
    const double bottom = low >= 0 ? std::max(0.0, low - room) : low - room;
    return {bottom, high + room};
}

// The view takes the new chart; the one it showed before goes.
void replaceChart(QChartView* view, QChart* chart) {
    QChart* previous = view->chart();
    view->setChart(chart);
    delete previous;
}

QChart* lineChart(const QString& title, const QString& valueTitle, const QString& averageName,
                  const char* labelFormat, const std::vector<ChartSeries::Point>& points) {
    QChart* chart = newChart(title);
    auto* entries = new QLineSeries;
    entries->setName(Text::perEntry);
    entries->setPointsVisible(true);
    QPen entryPen(QColor(0x20, 0x6a, 0xb8));
    entryPen.setWidthF(1.5);
    entries->setPen(entryPen);
    auto* average = new QLineSeries;
    average->setName(averageName);
    QPen averagePen(QColor(0xd0, 0x60, 0x10));
    averagePen.setWidthF(2.5);
    averagePen.setStyle(Qt::DashLine);
    average->setPen(averagePen);
    for (const ChartSeries::Point& p : points) {
        const qreal x = msecsOf(p.date);
        entries->append(x, p.value);
        if (p.average)
            average->append(x, *p.average);
    }
    chart->addSeries(entries);
    chart->addSeries(average);

    auto* dates = new QDateTimeAxis;
    dates->setTitleText(Text::dateAxis);
    dates->setFormat(Locale::current().shortDateFormat);
    const qreal first = msecsOf(points.front().date);
    const qreal last = msecsOf(points.back().date);
    // room of a few days on either side, so no point sits on the frame
    const qreal room = std::max((last - first) * 0.03, 86400000.0);
    dates->setRange(QDateTime::fromMSecsSinceEpoch(qint64(first - room)),
                    QDateTime::fromMSecsSinceEpoch(qint64(last + room)));
    dates->setTickCount(6);
    chart->addAxis(dates, Qt::AlignBottom);

    auto* values = new QValueAxis;
    values->setTitleText(valueTitle);
    values->setLabelFormat(QString::fromLatin1(labelFormat));
    const auto [low, high] = valueRange(points);
    values->setRange(low, high);
    values->applyNiceNumbers();
    chart->addAxis(values, Qt::AlignLeft);

    for (QLineSeries* s : {entries, average}) {
        s->attachAxis(dates);
        s->attachAxis(values);
    }
    return chart;
}

QChart* barChart(const QString& title, const std::vector<ChartSeries::YearTotal>& years) {
    QChart* chart = newChart(title);
    auto* set = new QBarSet(Text::repairCosts);
    set->setColor(QColor(0x3a, 0x8a, 0x4a));
    QStringList categories;
    double high = 0;
    for (const ChartSeries::YearTotal& y : years) {
        *set << y.cost;
        categories << QString::number(y.year);
        high = std::max(high, y.cost);
    }
    auto* bars = new QBarSeries;
    bars->append(set);
    // each year's sum over its bar, 0 included: a year without repairs
    bars->setLabelsVisible(true);
    bars->setLabelsPosition(QAbstractBarSeries::LabelsOutsideEnd);
    set->setLabelColor(QColor(0x30, 0x30, 0x30));
    chart->addSeries(bars);
    auto* yearAxis = new QBarCategoryAxis;
    yearAxis->setTitleText(Text::yearAxis);
    yearAxis->append(categories);
    chart->addAxis(yearAxis, Qt::AlignBottom);
    auto* costs = new QValueAxis;
    costs->setTitleText(Text::repairCosts);
    costs->setRange(0, high > 0 ? high * 1.15 : 10);
    costs->applyNiceNumbers();
    // small sums need their cents to tell the lines apart
    costs->setLabelFormat(costs->max() <= 5 ? QStringLiteral("%.2f") : QStringLiteral("%.0f"));
    chart->addAxis(costs, Qt::AlignLeft);
    bars->attachAxis(yearAxis);
    bars->attachAxis(costs);
    // one set of bars: the axis says what they are
    chart->legend()->hide();
    return chart;
}

QChart* emptyChart() {
    return newChart(QString());
}

} // namespace

TfrmCharts::TfrmCharts(OdologData& odologData, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint | Qt::WindowMaximizeButtonHint)
    , m_data(odologData) {
    setObjectName(QStringLiteral("frmCharts"));
    setWindowTitle(Text::caption);
    setAccessibleName(Text::caption);
    setSizeGripEnabled(true);

    auto* column = new QVBoxLayout(this);
    lblVehicle = new QLabel(this);
    lblVehicle->setObjectName(QStringLiteral("lblVehicle"));
    QFont bold = lblVehicle->font();
    bold.setBold(true);
    lblVehicle->setFont(bold);
    column->addWidget(lblVehicle);

    pgeCharts = new QTabWidget(this);
    pgeCharts->setObjectName(QStringLiteral("pgeCharts"));
    pgeCharts->setAccessibleName(Text::caption);
    const QString tabNames[ChartCount] = {Text::economyTab, Text::costTab, Text::repairsTab};
    for (int i = 0; i < ChartCount; ++i) {
        Page& page = m_pages[i];
        page.stack = new QStackedWidget(pgeCharts);
        page.stack->setAccessibleName(tabNames[i]);
        page.view = new QChartView(emptyChart(), page.stack);
        page.view->setObjectName(QString::fromLatin1(FileStems[i]));
        page.view->setAccessibleName(tabNames[i]);
        page.view->setRenderHint(QPainter::Antialiasing);
        page.view->setFrameShape(QFrame::NoFrame);
        page.empty = new QLabel(page.stack);
        page.empty->setAlignment(Qt::AlignCenter);
        page.empty->setWordWrap(true);
        page.empty->setMargin(24);
        page.stack->addWidget(page.view);
        page.stack->addWidget(page.empty);
        pgeCharts->addTab(page.stack, tabNames[i]);
    }
    column->addWidget(pgeCharts, 1);

    auto* buttons = new QHBoxLayout;
    btnExportPng = new QPushButton(Text::exportPng, this);
    btnExportPng->setObjectName(QStringLiteral("btnExportPng"));
    btnExportSvg = new QPushButton(Text::exportSvg, this);
    btnExportSvg->setObjectName(QStringLiteral("btnExportSvg"));
    btnPrint = new QPushButton(Text::print, this);
    btnPrint->setObjectName(QStringLiteral("btnPrint"));
    btnClose = new QPushButton(Text::close, this);
    btnClose->setObjectName(QStringLiteral("btnClose"));
    for (QPushButton* b : {btnExportPng, btnExportSvg, btnPrint, btnClose}) {
        b->setAccessibleName(b->text());
        b->setAutoDefault(false);
    }
    buttons->addWidget(btnExportPng);
    buttons->addWidget(btnExportSvg);
    buttons->addWidget(btnPrint);
    buttons->addStretch(1);
    buttons->addWidget(btnClose);
    column->addLayout(buttons);

    connectGuarded(btnExportPng, &QPushButton::clicked, this, [this] { btnExportPngClick(); });
    connectGuarded(btnExportSvg, &QPushButton::clicked, this, [this] { btnExportSvgClick(); });
    connectGuarded(btnPrint, &QPushButton::clicked, this, [this] { btnPrintClick(); });
    connect(btnClose, &QPushButton::clicked, this, &QDialog::accept);
    connect(pgeCharts, &QTabWidget::currentChanged, this, [this] { updateButtons(); });

    resize(InitialSize);
    m_lastDirectory = QDir::currentPath();
}

TfrmCharts::~TfrmCharts() = default;

QChartView* TfrmCharts::chartView(Chart chart) const {
    return m_pages[chart].view;
}

QLabel* TfrmCharts::emptyText(Chart chart) const {
    return m_pages[chart].empty;
}

bool TfrmCharts::hasData(Chart chart) const {
    return m_pages[chart].stack->currentWidget() == m_pages[chart].view;
}

TfrmCharts::Chart TfrmCharts::shownChart() const {
    const int index = pgeCharts->currentIndex();
    return index >= 0 && index < ChartCount ? Chart(index) : Economy;
}

void TfrmCharts::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    guarded([this] { reload(); });
}

void TfrmCharts::reload() {
    m_series = {};
    m_vehicleText.clear();
    // a vehicle with no AutoID yet (being entered) has nothing stored
    if (!m_data.tblAuto.isEmpty()) {
        const Field* id = m_data.tblAuto.field(QStringLiteral("AutoID"));
        m_vehicleText = vehicleText(m_data);
        if (!id->isNull())
            m_series = ChartSeries::read(m_data.database(), id->asNumber());
    }
    rebuild();
}

void TfrmCharts::rebuild() {
    const bool vehicle = !m_data.tblAuto.isEmpty();
    lblVehicle->setText(vehicle ? Text::vehicleLabel + m_vehicleText : Text::noVehicle);

    // the vehicle in the title, so that a picture or page says whose it is
    const auto titled = [this](const QString& name) {
        return m_vehicleText.isEmpty() ? name : m_vehicleText + QStringLiteral(": ") + name;
    };
    const auto fewEntries = [](const std::vector<ChartSeries::Point>& points) {
        return Text::fewFuelEntries.arg(qsizetype(points.size()));
    };
    const bool economy = m_series.economy.size() >= MinimumLinePoints;
    replaceChart(chartView(Economy),
                 economy ? lineChart(titled(Text::economyTab), Text::economyTab,
                                     Text::economyAverageHint, "%.1f", m_series.economy)
                         : emptyChart());
    showChart(Economy, economy, vehicle ? fewEntries(m_series.economy) : Text::noVehicle);

    const bool cost = m_series.costPerDistance.size() >= MinimumLinePoints;
    replaceChart(chartView(CostPerDistance),
                 cost ? lineChart(titled(Text::costTab), Text::costTab, Text::costAverageHint,
                                  "%.3f", m_series.costPerDistance)
                      : emptyChart());
    showChart(CostPerDistance, cost,
              vehicle ? fewEntries(m_series.costPerDistance) : Text::noVehicle);

    const bool repairs = !m_series.repairsPerYear.empty();
    replaceChart(chartView(RepairCosts),
                 repairs ? barChart(titled(Text::repairsTab), m_series.repairsPerYear)
                         : emptyChart());
    showChart(RepairCosts, repairs, vehicle ? Text::noRepairs : Text::noVehicle);
    updateButtons();
}

void TfrmCharts::showChart(Chart chart, bool drawn, const QString& text) {
    Page& page = m_pages[chart];
    page.empty->setText(text);
    page.stack->setCurrentWidget(drawn ? static_cast<QWidget*>(page.view) : page.empty);
}

void TfrmCharts::updateButtons() {
    const bool drawn = hasData(shownChart());
    btnExportPng->setEnabled(drawn);
    btnExportSvg->setEnabled(drawn);
    const bool printer = PrintingSystem::instance().hasPrinter();
    btnPrint->setEnabled(drawn && printer);
    btnPrint->setToolTip(printer ? QString() : Text::noPrinter);
}

QString TfrmCharts::chooseFile(const QString& title, const QString& filter,
                               const QString& extension) {
    FileDialogRequest request;
    request.title = title;
    request.filter = filter;
    request.defaultExtension = extension;
    request.directory = m_lastDirectory;
    request.fileName = QString::fromLatin1(FileStems[shownChart()]) + QLatin1Char('.') + extension;
    request.mustExist = false;
    const FileDialogResult chosen = Messages::saveFile(request);
    if (!chosen.accepted || chosen.fileName.isEmpty())
        return {};
    QString path = chosen.fileName;
    if (QFileInfo(path).suffix().isEmpty())
        path += QLatin1Char('.') + extension;
    m_lastDirectory = QFileInfo(path).absolutePath();
    return path;
}

void TfrmCharts::render(Chart chart, QPainter& painter, const QRectF& target) const {
    QChartView* view = chartView(chart);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    view->render(&painter, target, view->viewport()->rect(), Qt::KeepAspectRatio);
}

void TfrmCharts::writePng(Chart chart, const QString& path) const {
    const QWidget* viewport = chartView(chart)->viewport();
    const qreal ratio = viewport->devicePixelRatioF();
    QImage image(viewport->size() * ratio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        render(chart, painter, QRectF(QPointF(0, 0), QSizeF(viewport->size())));
    }
    if (!image.save(path, "PNG"))
        throw OdologError(Text::cannotWrite.arg(QDir::toNativeSeparators(path)));
}

void TfrmCharts::writeSvg(Chart chart, const QString& path) const {
    const QSize size = chartView(chart)->viewport()->size();
    QSvgGenerator svg;
    svg.setFileName(path);
    svg.setSize(size);
    svg.setViewBox(QRect(QPoint(0, 0), size));
    svg.setTitle(pgeCharts->tabText(chart));
    svg.setDescription(m_vehicleText);
    QPainter painter;
    if (!painter.begin(&svg))
        throw OdologError(Text::cannotWrite.arg(QDir::toNativeSeparators(path)));
    render(chart, painter, QRectF(QPointF(0, 0), QSizeF(size)));
    painter.end();
    if (QFileInfo(path).size() <= 0)
        throw OdologError(Text::cannotWrite.arg(QDir::toNativeSeparators(path)));
}

void TfrmCharts::btnExportPngClick() {
    const Chart chart = shownChart();
    if (!hasData(chart))
        return;
    const QString path = chooseFile(Text::exportPngTitle, Text::pngFilter, QStringLiteral("png"));
    if (!path.isEmpty())
        writePng(chart, path);
}

void TfrmCharts::btnExportSvgClick() {
    const Chart chart = shownChart();
    if (!hasData(chart))
        return;
    const QString path = chooseFile(Text::exportSvgTitle, Text::svgFilter, QStringLiteral("svg"));
    if (!path.isEmpty())
        writeSvg(chart, path);
}

// Through the system's print dialog, onto one landscape page.
void TfrmCharts::btnPrintClick() {
    const Chart chart = shownChart();
    if (!hasData(chart) || !PrintingSystem::instance().hasPrinter())
        return;
    PrintOptions options;
    options.printerName = PrintingSystem::instance().defaultPrinter();
    options.landscape = true;
    if (!Messages::print(options))
        return;
    std::unique_ptr<QPrinter> printer = ReportPrinter::makePrinter();
    // only a real queue takes a name; a printer writing a file keeps its format
    if (printer->outputFormat() == QPrinter::NativeFormat && !options.printerName.isEmpty())
        printer->setPrinterName(options.printerName);
    printer->setCopyCount(std::max(1, options.copies));
    printer->setPageOrientation(options.landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
    printer->setDocName(pgeCharts->tabText(chart));
    QPainter painter;
    if (!painter.begin(printer.get()))
        throw OdologError(Text::printerUnusable.arg(printer->printerName()));
    const QRectF page = printer->pageLayout().paintRectPixels(printer->resolution());
    const QRectF area(QPointF(0, 0), page.size());
    // the vehicle above the chart
    QFont heading = font();
    heading.setBold(true);
    heading.setPointSizeF(12);
    painter.setFont(heading);
    const QRectF headingRect(area.left(), area.top(), area.width(),
                             painter.fontMetrics().height() * 1.5);
    painter.drawText(headingRect, Qt::AlignLeft | Qt::AlignVCenter, lblVehicle->text());
    render(chart, painter, area.adjusted(0, headingRect.height(), 0, 0));
    painter.end();
}
