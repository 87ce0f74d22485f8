#include "platform/OdologError.h"
#include "platform/Settings.h"
#include "support/TempSettings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtTest>

using namespace Qt::StringLiterals;

class TestSettings : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void fileLiesInTheConfigDirectory();
    void entryChecksAreOffByDefault();
    void entryChecksAreKept();
    void fileIsIni();
    void unreadableValueCountsAsNotSet_data();
    void unreadableValueCountsAsNotSet();
    void otherKeys();
    void unwritableFileIsAnError();
};

void TestSettings::fileLiesInTheConfigDirectory() {
    TempSettings settings;
    const QString config = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    QVERIFY2(config.startsWith(settings.home()), qPrintable(config));
    QCOMPARE(Settings::fileName(), config + u"/odolog/odolog.conf"_s);
}

void TestSettings::entryChecksAreOffByDefault() {
    TempSettings settings;
    QVERIFY(!Settings::entryChecks());
    QVERIFY(!QFile::exists(Settings::fileName())); // reading writes nothing
}

void TestSettings::entryChecksAreKept() {
    TempSettings settings;
    Settings::setEntryChecks(true);
    QVERIFY(Settings::entryChecks());
    Settings::setEntryChecks(false);
    QVERIFY(!Settings::entryChecks());
}

void TestSettings::fileIsIni() {
    TempSettings settings;
    Settings::setEntryChecks(true);
    QFile file(Settings::fileName());
    QVERIFY(file.open(QIODevice::ReadOnly | QIODevice::Text));
    const QString text = QString::fromUtf8(file.readAll());
    QVERIFY2(text.contains(u"[Tools]\nEntryChecks=true"_s), qPrintable(text));
}

void TestSettings::unreadableValueCountsAsNotSet_data() {
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<bool>("on");
    QTest::newRow("true") << QByteArray("EntryChecks=true") << true;
    QTest::newRow("1") << QByteArray("EntryChecks=1") << true;
    QTest::newRow("false") << QByteArray("EntryChecks=false") << false;
    QTest::newRow("nonsense") << QByteArray("EntryChecks=maybe") << false;
    QTest::newRow("empty") << QByteArray("EntryChecks=") << false;
}

// A file edited by hand: what is not a truth value is the default (off).
void TestSettings::unreadableValueCountsAsNotSet() {
    QFETCH(QByteArray, line);
    QFETCH(bool, on);
    TempSettings settings;
    QVERIFY(QDir().mkpath(QFileInfo(Settings::fileName()).path()));
    QFile file(Settings::fileName());
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("[Tools]\n" + line + '\n');
    file.close();
    QCOMPARE(Settings::entryChecks(), on);
}

void TestSettings::otherKeys() {
    TempSettings settings;
    QCOMPARE(Settings::value(u"Csv/Locale"_s, u"C"_s).toString(), u"C"_s);
    Settings::setValue(u"Csv/Locale"_s, u"de_DE"_s);
    QCOMPARE(Settings::value(u"Csv/Locale"_s).toString(), u"de_DE"_s);
    Settings::remove(u"Csv/Locale"_s);
    QVERIFY(!Settings::value(u"Csv/Locale"_s).isValid());
}

void TestSettings::unwritableFileIsAnError() {
    TempSettings settings;
    // a directory where the file should be
    QVERIFY(QDir().mkpath(Settings::fileName()));
    try {
        Settings::setEntryChecks(true);
        QFAIL("the settings were written");
    } catch (const OdologError& e) {
        QCOMPARE(e.message(),
                 u"The settings could not be saved to %1."_s.arg(Settings::fileName()));
    }
}

QTEST_GUILESS_MAIN(TestSettings)
#include "tst_settings.moc"
