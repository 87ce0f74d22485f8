#include "platform/Browser.h"
#include "widgets/framework/DropDownButton.h"
#include "widgets/framework/Gauge.h"
#include "widgets/framework/WebLink.h"

#include <QSignalSpy>
#include <QtTest>

namespace {
class RecordingBrowser : public Browser {
public:
    void open(const QUrl& url) override { opened << url; }
    QList<QUrl> opened;
};
} // namespace

class TestFrameworkWidgets : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void gaugeClampsAndShowsPercent_data() {
        QTest::addColumn<int>("value");
        QTest::addColumn<int>("shown");
        QTest::newRow("inside") << 33 << 33;
        QTest::newRow("above") << 250 << 100;
        QTest::newRow("below") << -5 << 0;
    }
    void gaugeClampsAndShowsPercent() {
        QFETCH(int, value);
        QFETCH(int, shown);
        Gauge gauge;
        gauge.setProgress(value);
        QCOMPARE(gauge.progress(), shown);
        QCOMPARE(gauge.percentDone(), shown);
    }
    void gaugeAddsUpToItsMaximum() {
        Gauge gauge;
        QSignalSpy changed(&gauge, &Gauge::progressChanged);
        for (int i = 0; i < 4; ++i)
            gauge.addProgress(33);
        QCOMPARE(gauge.progress(), 100);
        QCOMPARE(changed.count(), 4);
        gauge.addProgress(33); // already full: nothing changes
        QCOMPARE(changed.count(), 4);
    }
    void gaugeOtherRange() {
        Gauge gauge;
        gauge.setRange(0, 200);
        gauge.setProgress(50);
        QCOMPARE(gauge.percentDone(), 25);
    }
    void dropDownMarkTakesRoom() {
        DropDownButton button;
        button.setIcon(QIcon(QPixmap(16, 16)));
        const int withMark = button.sizeHint().width();
        button.setDropDownMark(false);
        QVERIFY(button.sizeHint().width() < withMark);
        QVERIFY(button.autoRaise());
    }
    void webLinkOpensItsAddress() {
        RecordingBrowser browser;
        Browser* previous = Browser::setInstance(&browser);
        WebLink link(QStringLiteral("Home"), QUrl(QStringLiteral("https://odolog.example.org/")));
        link.show();
        QTest::mouseClick(&link, Qt::LeftButton);
        QTest::keyClick(&link, Qt::Key_Return);
        Browser::setInstance(previous);
        QCOMPARE(browser.opened.size(), 2);
        QCOMPARE(browser.opened.constFirst(), QUrl(QStringLiteral("https://odolog.example.org/")));
        QCOMPARE(link.accessibleName(), QStringLiteral("Home"));
    }
};

QTEST_MAIN(TestFrameworkWidgets)
#include "tst_frameworkwidgets.moc"
