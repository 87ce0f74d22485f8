// The run's system data with the settings the program really runs with: the
// system's locale, not a pinned one. The test starts in an American locale in
// an American time zone, as a user there would.
#include "platform/Clock.h"
#include "platform/Locale.h"
#include "reports/engine/MemoryRows.h"
#include "reports/engine/RecordingTarget.h"
#include "reports/engine/TQRReport.h"
#include "reports/engine/TQRSysData.h"
#include "support/Pinned.h"

#include <QGuiApplication>
#include <QtTest>

class TestSystemLocale : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void systemDataCarriesNoTimeZone_data();
    void systemDataCarriesNoTimeZone();
};

void TestSystemLocale::systemDataCarriesNoTimeZone_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("text");
    QTest::newRow("Date/Time") << int(SysDataKind::DateTime) << "12/24/26 1:12:41 PM";
    QTest::newRow("Time") << int(SysDataKind::Time) << "1:12 PM";
    QTest::newRow("Date") << int(SysDataKind::Date) << "12/24/26";
}

void TestSystemLocale::systemDataCarriesNoTimeZone() {
    QFETCH(int, kind);
    QFETCH(QString, text);
    Locale::useSystem();
    QCOMPARE(QLocale::system().name(), QStringLiteral("en_US"));
    const QDateTime moment(QDate(2026, 12, 24), QTime(13, 12, 41));
    QCOMPARE(moment.timeZoneAbbreviation(), QStringLiteral("EST"));
    PinnedClock clock(moment);

    MemoryRows rows({{QStringLiteral("Name"), ReportFieldType::Text}});
    rows.append({QStringLiteral("r1")});
    TQRReport report(QStringLiteral("qrMPG"));
    report.setDataSet(&rows);
    TQRBand& header = report.addBand(QStringLiteral("qrPageHeader"), BandType::PageHeader, 40);
    header.add<TQRSysData>(QStringLiteral("QRSysData1"), SysDataKind(kind))
        .setBounds(600, 2, 95, 15);
    RecordingTarget target;
    QCOMPARE(report.run(target), TQRReport::RunResult::Completed);
    QCOMPARE(target.texts(1), QStringList{text});
}

int main(int argc, char** argv) {
    // before anything reads the system's locale or zone
    qputenv("LC_ALL", "en_US.UTF-8");
    qputenv("TZ", "America/New_York");
    QGuiApplication app(argc, argv);
    TestSystemLocale test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_systemlocale.moc"
