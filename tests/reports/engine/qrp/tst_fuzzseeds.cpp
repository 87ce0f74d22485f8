#include "FuzzEntries.h"

#include <QDir>
#include <QtTest>

using namespace Qt::StringLiterals;

// Every file of fuzz/corpus/<kind> (seeds and inputs that once broke something)
// through the same entry function the fuzz target calls.
class TestFuzzSeeds : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void emf_data() { files(u"emf"_s); }
    void emf() { replay(&FuzzEntries::emf); }
    void qrp_data() { files(u"qrp"_s); }
    void qrp() { replay(&FuzzEntries::qrp); }
    void csv_data() { files(u"csv"_s); }
    void csv() { replay(&FuzzEntries::csv); }

private:
    void files(const QString& kind) {
        QTest::addColumn<QString>("path");
        const QDir dir(
            QDir(qEnvironmentVariable("ODOLOG_SOURCE_DIR")).filePath(u"fuzz/corpus/"_s + kind));
        const QStringList names = dir.entryList(QDir::Files, QDir::Name);
        QVERIFY2(!names.isEmpty(), qPrintable(dir.path()));
        for (const QString& name : names)
            QTest::newRow(qPrintable(name)) << dir.filePath(name);
    }
    void replay(int (*entry)(const std::uint8_t*, std::size_t)) {
        QFETCH(QString, path);
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray bytes = f.readAll();
        QVERIFY(!bytes.isEmpty());
        QCOMPARE(entry(reinterpret_cast<const std::uint8_t*>(bytes.constData()),
                       std::size_t(bytes.size())),
                 0);
    }
};

QTEST_MAIN(TestFuzzSeeds)
#include "tst_fuzzseeds.moc"
