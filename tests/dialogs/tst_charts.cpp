#include "DialogFixture.h"
#include "dialogs/charts.h"
#include "platform/PrintingSystem.h"
#include "reports/engine/ui/ReportPrinter.h"

#include <QChart>
#include <QChartView>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QPrinter>
#include <QPushButton>
#include <QSvgRenderer>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QXmlStreamReader>

using namespace Qt::StringLiterals;

namespace {

// The pens of the two fuel series, as the window draws them.
const QColor EntryColour(0x20, 0x6a, 0xb8);
const QColor AverageColour(0xd0, 0x60, 0x10);

QString day(const char* iso) {
    return QString::number(
        Clock::fromDate(QDate::fromString(QString::fromLatin1(iso), Qt::ISODate)));
}

struct Fixture {
    DialogData d;
    QTemporaryDir out;
    std::unique_ptr<TfrmCharts> window;

    Fixture() {
        d.addVehicle(u"Honda"_s, u"Civic"_s, 2001, 50000);
        d.addVehicle(u"Volvo"_s, u"240"_s, 1990, 90000);
    }
    ~Fixture() { window.reset(); }

    void fuel(int autoId, const char* date, double distance, double fuel, double cost) {
        d.sql(u"INSERT INTO mpg_12 (Autoid, MPGDate, MilesTraveled, GallonsUsed, CostOfGas, MPG, "
              "CostPerMile) VALUES (%1, %2, %3, %4, %5, %6, %7)"_s.arg(autoId)
                  .arg(day(date))
                  .arg(distance)
                  .arg(fuel)
                  .arg(cost)
                  .arg(distance / fuel)
                  .arg(cost / distance));
    }
    void repair(int autoId, const char* date, double cost) {
        d.sql(u"INSERT INTO repair_12 (AutoID, RepairDate, RepairCosts) VALUES (%1, %2, %3)"_s
                  .arg(autoId)
                  .arg(day(date))
                  .arg(cost));
    }
    // Three fill-ups and repairs in two years for the Honda, one fill-up for the Volvo.
    void sample() {
        fuel(1, "2026-01-05", 300, 10, 30);
        fuel(1, "2026-02-05", 330, 10, 36);
        fuel(1, "2026-03-05", 280, 10, 31);
        fuel(2, "2026-01-20", 200, 10, 22);
        repair(1, "2024-06-01", 250);
        repair(1, "2026-02-01", 80);
    }
    TfrmCharts& open() {
        d.open();
        window = std::make_unique<TfrmCharts>(*d.data);
        return *window;
    }
    QString path(const QString& name) const { return out.filePath(name); }
};

bool hasColourNear(const QImage& image, const QColor& colour) {
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < rgb.height(); ++y) {
        const QRgb* line = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
        for (int x = 0; x < rgb.width(); ++x) {
            if (std::abs(qRed(line[x]) - colour.red()) < 12 &&
                std::abs(qGreen(line[x]) - colour.green()) < 12 &&
                std::abs(qBlue(line[x]) - colour.blue()) < 12)
                return true;
        }
    }
    return false;
}

struct SvgContent {
    bool wellFormed = false;
    QStringList texts;
    QStringList strokes;
};

SvgContent readSvg(const QString& path) {
    QFile file(path);
    SvgContent out;
    if (!file.open(QIODevice::ReadOnly))
        return out;
    QXmlStreamReader xml(&file);
    QString text;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            if (xml.name() == u"text"_s)
                text.clear();
            const QString stroke = xml.attributes().value(u"stroke"_s).toString();
            if (!stroke.isEmpty())
                out.strokes << stroke.toLower();
        } else if (xml.isCharacters() && !xml.isWhitespace()) {
            text += xml.text();
        } else if (xml.isEndElement() && xml.name() == u"text"_s) {
            out.texts << text.trimmed();
            text.clear();
        }
    }
    out.wellFormed = !xml.hasError();
    return out;
}

} // namespace

class TestCharts : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init() {
        m_printers = std::make_unique<FixedPrintingSystem>();
        m_previousPrinters = PrintingSystem::setInstance(m_printers.get());
    }
    void cleanup() {
        PrintingSystem::setInstance(m_previousPrinters);
        m_printers.reset();
    }

    // The window reads the vehicle current each time it is shown.
    void followsTheCurrentVehicle() {
        Fixture f;
        f.sample();
        TfrmCharts& w = f.open();
        QVERIFY(showActive(&w));
        QCOMPARE(w.lblVehicle->text(), u"Automobile: 2001 Honda Civic"_s);
        QCOMPARE(w.series().economy.size(), size_t(3));
        QCOMPARE(w.series().repairsPerYear.size(), size_t(3)); // 2024, 2025, 2026
        QVERIFY(w.hasData(TfrmCharts::Economy));
        QCOMPARE(w.chartView(TfrmCharts::Economy)->chart()->series().size(), 2);

        w.hide();
        f.d.data->tblAuto.next();
        QVERIFY(showActive(&w));
        QCOMPARE(w.lblVehicle->text(), u"Automobile: 1990 Volvo 240"_s);
        QCOMPARE(w.series().economy.size(), size_t(1));
        QVERIFY(!w.hasData(TfrmCharts::Economy));
        QVERIFY(w.emptyText(TfrmCharts::Economy)->text().contains(u"at least two"_s));
        QVERIFY(!w.btnExportPng->isEnabled());
        QVERIFY(!w.btnExportSvg->isEnabled());
        QVERIFY(f.d.messages.clean());
    }

    // Too little to draw: the text stands in for the chart, and only a chart
    // that is drawn can be exported.
    void emptyStates_data() {
        QTest::addColumn<bool>("vehicles");
        QTest::addColumn<int>("fillUps");
        QTest::addColumn<bool>("repairs");
        QTest::addColumn<QString>("economyText");
        QTest::addColumn<QString>("repairText");

        const QString fewEntries = u"This chart needs at least two fuel entries with a date and "
                                   "a result; this vehicle has %1."_s;
        const QString noRepairs = u"This vehicle has no repairs with a date and a cost."_s;
        QTest::newRow("no vehicle") << false << 0 << false << u"There is no vehicle to chart."_s
                                    << u"There is no vehicle to chart."_s;
        QTest::newRow("no entries") << true << 0 << false << fewEntries.arg(0) << noRepairs;
        QTest::newRow("one entry, one repair")
            << true << 1 << true << fewEntries.arg(1) << QString();
        QTest::newRow("two entries") << true << 2 << false << QString() << noRepairs;
    }
    void emptyStates() {
        QFETCH(bool, vehicles);
        QFETCH(int, fillUps);
        QFETCH(bool, repairs);
        QFETCH(QString, economyText);
        QFETCH(QString, repairText);
        DialogData d;
        if (vehicles)
            d.addVehicle(u"Honda"_s, u"Civic"_s, 2001, 50000);
        const char* dates[] = {"2026-01-05", "2026-02-05"};
        for (int i = 0; i < fillUps; ++i) {
            d.sql(u"INSERT INTO mpg_12 (Autoid, MPGDate, MilesTraveled, GallonsUsed, MPG, "
                  "CostPerMile, CostOfGas) VALUES (1, %1, 300, 10, 30, 0.1, 30)"_s.arg(
                      day(dates[i])));
        }
        if (repairs) {
            d.sql(
                u"INSERT INTO repair_12 (AutoID, RepairDate, RepairCosts) VALUES (1, %1, 90)"_s.arg(
                    day("2025-03-01")));
        }
        d.open();
        TfrmCharts w(*d.data);
        QVERIFY(showActive(&w));
        QCOMPARE(w.hasData(TfrmCharts::Economy), economyText.isEmpty());
        QCOMPARE(w.hasData(TfrmCharts::CostPerDistance), economyText.isEmpty());
        QCOMPARE(w.hasData(TfrmCharts::RepairCosts), repairText.isEmpty());
        if (!economyText.isEmpty())
            QCOMPARE(w.emptyText(TfrmCharts::Economy)->text(), economyText);
        if (!repairText.isEmpty())
            QCOMPARE(w.emptyText(TfrmCharts::RepairCosts)->text(), repairText);
        for (int tab = 0; tab < TfrmCharts::ChartCount; ++tab) {
            w.pgeCharts->setCurrentIndex(tab);
            const bool drawn = w.hasData(TfrmCharts::Chart(tab));
            QCOMPARE(w.btnExportPng->isEnabled(), drawn);
            QCOMPARE(w.btnExportSvg->isEnabled(), drawn);
            QVERIFY(!w.btnPrint->isEnabled()); // no printer here
        }
        QVERIFY(d.messages.clean());
    }

    // The chart showing goes to the file chosen, as a picture of the view.
    void exportPng_data() {
        QTest::addColumn<int>("chart");
        QTest::addColumn<bool>("lines");
        QTest::newRow("economy") << int(TfrmCharts::Economy) << true;
        QTest::newRow("cost per distance") << int(TfrmCharts::CostPerDistance) << true;
        QTest::newRow("repairs per year") << int(TfrmCharts::RepairCosts) << false;
    }
    void exportPng() {
        QFETCH(int, chart);
        QFETCH(bool, lines);
        Fixture f;
        f.sample();
        TfrmCharts& w = f.open();
        QVERIFY(showActive(&w));
        w.pgeCharts->setCurrentIndex(chart);
        const QString file = f.path(u"chart.png"_s);
        f.d.messages.expectFile(MessageKind::SaveFile, file);
        w.btnExportPng->click();
        QVERIFY2(f.d.messages.clean(), qPrintable(f.d.messages.report()));
        QCOMPARE(f.d.messages.fileRequests().constFirst().title, u"Export Chart as PNG"_s);

        QImage image;
        QVERIFY(image.load(file, "PNG"));
        const QWidget* viewport = w.chartView(TfrmCharts::Chart(chart))->viewport();
        QCOMPARE(image.size(), viewport->size() * viewport->devicePixelRatio());
        QVERIFY(viewport->width() > 300 && viewport->height() > 200);
        QCOMPARE(hasColourNear(image, EntryColour), lines);
        QCOMPARE(hasColourNear(image, AverageColour), lines);
    }

    void exportSvg() {
        Fixture f;
        f.sample();
        TfrmCharts& w = f.open();
        QVERIFY(showActive(&w));
        w.pgeCharts->setCurrentIndex(TfrmCharts::CostPerDistance);
        // a name without its extension gets it
        f.d.messages.expectFile(MessageKind::SaveFile, f.path(u"cost"_s));
        w.btnExportSvg->click();
        QVERIFY2(f.d.messages.clean(), qPrintable(f.d.messages.report()));
        const QString file = f.path(u"cost.svg"_s);
        QVERIFY(QFile::exists(file));

        QSvgRenderer renderer(file);
        QVERIFY(renderer.isValid());
        // drawn in the view's pixels
        QCOMPARE(renderer.viewBoxF().size(),
                 QSizeF(w.chartView(TfrmCharts::CostPerDistance)->viewport()->size()));
        const SvgContent svg = readSvg(file);
        QVERIFY(svg.wellFormed);
        // the chart's title with its vehicle, the axis titles and both series'
        // names in the legend
        for (const QString& expected :
             {u"2001 Honda Civic: Cost per Mile/KM"_s, u"Cost per Mile/KM"_s, u"Date"_s,
              u"Each entry"_s, u"Running average: total cost / total distance"_s}) {
            QVERIFY2(svg.texts.contains(expected), qPrintable(svg.texts.join(u" | "_s)));
        }
        // and both lines drawn with their pens
        QVERIFY(svg.strokes.contains(EntryColour.name()));
        QVERIFY(svg.strokes.contains(AverageColour.name()));
    }

    // Cancelling the file choice writes nothing; a file that cannot be
    // written is said so.
    void exportCancelledOrRefused() {
        Fixture f;
        f.sample();
        TfrmCharts& w = f.open();
        QVERIFY(showActive(&w));
        f.d.messages.expectFile(MessageKind::SaveFile, QString());
        w.btnExportPng->click();
        QVERIFY(f.d.messages.clean());
        QVERIFY(QDir(f.out.path()).isEmpty());

        const QString unwritable = f.path(u"missing/dir/chart.png"_s);
        f.d.messages.expectFile(MessageKind::SaveFile, unwritable);
        f.d.messages.expect(MessageKind::Error);
        w.btnExportPng->click();
        QVERIFY2(f.d.messages.clean(), qPrintable(f.d.messages.report()));
        QCOMPARE(f.d.messages.texts().constLast(),
                 u"The file %1 cannot be written."_s.arg(unwritable));
    }

    // Print goes through the print dialog onto the printer the program makes.
    void print() {
        FixedPrintingSystem office({u"Office"_s});
        PrintingSystem* previous = PrintingSystem::setInstance(&office);
        Fixture f;
        const QString pdf = f.path(u"job.pdf"_s);
        int jobs = 0;
        ReportPrinter::Factory previousFactory = ReportPrinter::setFactory([&] {
            ++jobs;
            auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
            printer->setOutputFormat(QPrinter::PdfFormat);
            printer->setOutputFileName(pdf);
            return printer;
        });
        const auto restore = qScopeGuard([&] {
            ReportPrinter::setFactory(std::move(previousFactory));
            PrintingSystem::setInstance(previous);
        });
        f.sample();
        TfrmCharts& w = f.open();
        QVERIFY(showActive(&w));
        QVERIFY(w.btnPrint->isEnabled());

        f.d.messages.expectPrint(MessageKind::Print, false);
        w.btnPrint->click();
        QCOMPARE(jobs, 0);

        PrintOptions chosen;
        chosen.printerName = u"Office"_s;
        chosen.landscape = true;
        f.d.messages.expectPrint(MessageKind::Print, true, chosen);
        w.btnPrint->click();
        QVERIFY2(f.d.messages.clean(), qPrintable(f.d.messages.report()));
        QCOMPARE(jobs, 1);
        QFile file(pdf);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QVERIFY(file.read(5) == "%PDF-");
        QVERIFY(file.size() > 2000);
    }

private:
    std::unique_ptr<FixedPrintingSystem> m_printers;
    PrintingSystem* m_previousPrinters = nullptr;
};

QTEST_MAIN(TestCharts)
#include "tst_charts.moc"
