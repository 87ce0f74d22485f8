// One test body over the fixture folder: each case is a layout with rows in,
// and the pages it must produce out (texts, where, on which page).
#include "FixtureReport.h"
#include "platform/OdologError.h"
#include "reports/engine/RecordingTarget.h"
#include "reports/engine/RunControl.h"
#include "support/Pinned.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QtTest>

class TestReportFixtures : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void fixtures_data();
    void fixtures();
};

namespace {

QString fixtureDir() {
    return qEnvironmentVariable("ODOLOG_SOURCE_DIR") +
           QStringLiteral("/tests/reports/engine/fixtures");
}

QString describe(const TextRun& t) {
    return QStringLiteral("'%1' at %2,%3").arg(t.text).arg(t.origin.x()).arg(t.origin.y());
}

QString pageDump(const RecordingTarget& target) {
    QString out;
    for (int p = 0; p < target.pages().size(); ++p) {
        out += QStringLiteral("\n page %1:").arg(p + 1);
        for (const TextRun& t : target.pages().at(p).texts)
            out += u' ' + describe(t) + u';';
    }
    return out;
}

bool near(double a, double b) {
    return std::abs(a - b) < 0.6;
}

// Does page `page` hold a text matching `e` (text, and x, y, align when given)?
int matches(const RecordingTarget& target, int page, const QJsonObject& e) {
    if (page < 1 || page > target.pages().size())
        return 0;
    int n = 0;
    for (const TextRun& t : target.pages().at(page - 1).texts) {
        if (t.text != e.value(u"text").toString())
            continue;
        if (e.contains(u"x") && !near(t.origin.x(), e.value(u"x").toDouble()))
            continue;
        if (e.contains(u"y") && !near(t.origin.y(), e.value(u"y").toDouble()))
            continue;
        if (e.contains(u"minY") && t.origin.y() < e.value(u"minY").toDouble())
            continue;
        if (e.contains(u"align")) {
            const QString a = e.value(u"align").toString();
            const Qt::Alignment want = a == u"right"    ? Qt::AlignRight
                                       : a == u"centre" ? Qt::AlignHCenter
                                                        : Qt::AlignLeft;
            if (t.alignment != want)
                continue;
        }
        ++n;
    }
    return n;
}

} // namespace

void TestReportFixtures::fixtures_data() {
    QTest::addColumn<QString>("file");
    const QDir dir(fixtureDir());
    const QStringList files = dir.entryList({QStringLiteral("*.json")}, QDir::Files, QDir::Name);
    QVERIFY2(files.size() >= 10, qPrintable(fixtureDir()));
    for (const QString& f : files)
        QTest::newRow(qPrintable(f)) << dir.filePath(f);
}

void TestReportFixtures::fixtures() {
    QFETCH(QString, file);
    QFile f(file);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QJsonParseError parseError;
    const QJsonObject fixture = QJsonDocument::fromJson(f.readAll(), &parseError).object();
    QVERIFY2(parseError.error == QJsonParseError::NoError, qPrintable(parseError.errorString()));

    PinnedLocale locale(fixture.value(u"locale").toString() == u"germany" ? Locale::germany()
                                                                          : Locale::enUS());
    PinnedClock clock(QDateTime(QDate(2024, 3, 5), QTime(14, 30, 15)));
    FixtureReport built(fixture);
    RecordingTarget target(built.dpi());
    RunControl control;
    QList<int> progress;
    const int cancelAt = fixture.value(u"cancelAtProgress").toInt(-1);
    control.onProgress = [&](int percent) {
        progress << percent;
        if (cancelAt >= 0 && percent >= cancelAt)
            control.cancel();
    };
    int inputChecks = 0;
    control.processPendingInput = [&] { ++inputChecks; };

    const QJsonObject expect = fixture.value(u"expect").toObject();
    QString result;
    try {
        const auto r = built.report().run(target, &control);
        result = r == TQRReport::RunResult::Completed   ? QStringLiteral("Completed")
                 : r == TQRReport::RunResult::Cancelled ? QStringLiteral("Cancelled")
                                                        : QStringLiteral("Ignored");
    } catch (const OdologError& e) {
        result = QStringLiteral("Error: ") + e.message();
    }
    const QString dump = pageDump(target);
    QCOMPARE(result, expect.value(u"result").toString(QStringLiteral("Completed")));
    QVERIFY(!built.report().isBusy());
    QCOMPARE(target.runComplete(), result == u"Completed");

    if (expect.contains(u"pages"))
        QVERIFY2(target.pages().size() == expect.value(u"pages").toInt(),
                 qPrintable(QStringLiteral("%1 pages:").arg(target.pages().size()) + dump));
    for (const QJsonValue v : expect.value(u"texts").toArray()) {
        const QJsonObject e = v.toObject();
        const int n = matches(target, e.value(u"page").toInt(1), e);
        const int want = e.value(u"count").toInt(-1);
        const bool ok = want < 0 ? n > 0 : n == want;
        QVERIFY2(
            ok,
            qPrintable(QStringLiteral("missing %1 (found %2):")
                           .arg(QString::fromUtf8(QJsonDocument(e).toJson(QJsonDocument::Compact)))
                           .arg(n) +
                       dump));
    }
    for (const QJsonValue v : expect.value(u"absent").toArray()) {
        for (int p = 1; p <= target.pages().size(); ++p)
            QVERIFY2(
                !target.texts(p).contains(v.toString()),
                qPrintable(QStringLiteral("'%1' printed on page %2").arg(v.toString()).arg(p)));
    }
    const QJsonObject pageTexts = expect.value(u"pageTexts").toObject();
    for (auto it = pageTexts.begin(); it != pageTexts.end(); ++it) {
        QStringList want;
        for (const QJsonValue t : it.value().toArray())
            want << t.toString();
        QCOMPARE(target.texts(it.key().toInt()), want);
    }
    for (const QJsonValue v : expect.value(u"lines").toArray()) {
        const QJsonObject e = v.toObject();
        const int page = e.value(u"page").toInt(1);
        QVERIFY(page >= 1 && page <= target.pages().size());
        bool found = false;
        for (const RecordedLine& l : target.pages().at(page - 1).lines) {
            found = found || (near(l.from.x(), e.value(u"x1").toDouble()) &&
                              near(l.to.x(), e.value(u"x2").toDouble()) &&
                              near(l.from.y(), e.value(u"y").toDouble()) &&
                              near(l.to.y(), e.value(u"y").toDouble()));
        }
        QVERIFY2(found, QJsonDocument(e).toJson(QJsonDocument::Compact).constData());
    }
    if (expect.contains(u"progress")) {
        QList<int> want;
        for (const QJsonValue p : expect.value(u"progress").toArray())
            want << p.toInt();
        QCOMPARE(progress, want);
    }
    if (expect.contains(u"inputChecks"))
        QCOMPARE(inputChecks, expect.value(u"inputChecks").toInt());
}

QTEST_MAIN(TestReportFixtures)
#include "tst_reportfixtures.moc"
