#include "app/StandaloneViewer.h"
#include "support/ScriptedMessages.h"

#include <QApplication>
#include <QTimer>
#include <QtTest>

using namespace Qt::StringLiterals;

// `odolog FILE.qrp`: the viewer alone, and what it returns.
class TestStandaloneViewer : public QObject {
    Q_OBJECT

    static QString seed(const QString& name) {
        return qEnvironmentVariable("ODOLOG_SOURCE_DIR") + u"/fuzz/corpus/qrp/"_s + name;
    }

private Q_SLOTS:
    void goodFileShowsUntilClosed() {
        ScriptedMessages messages;
        QString caption;
        QTimer::singleShot(200, [&caption] {
            if (QWidget* viewer = QApplication::activeModalWidget()) {
                caption = viewer->windowTitle();
                viewer->close();
            }
        });
        QCOMPARE(viewReportAlone(seed(u"three-pages.qrp"_s)), 0);
        QCOMPARE(caption, u"three-pages.qrp - Odolog 2.01"_s);
        QVERIFY2(messages.clean(), qPrintable(messages.report()));
    }

    void unreadableFiles_data() {
        QTest::addColumn<QString>("file");
        QTest::newRow("damaged") << seed(u"trailer-into-header.qrp"_s);
        QTest::newRow("missing") << u"/nowhere/report.qrp"_s;
        QTest::newRow("a directory") << seed(QString());
    }

    void unreadableFiles() {
        QFETCH(QString, file);
        ScriptedMessages messages;
        messages.expect(MessageKind::Error);
        QCOMPARE(viewReportAlone(file), 1);
        QVERIFY2(messages.clean(), qPrintable(messages.report()));
        QVERIFY(!messages.texts().constFirst().isEmpty());
    }
};

QTEST_MAIN(TestStandaloneViewer)
#include "tst_standaloneviewer.moc"
