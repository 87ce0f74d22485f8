#include "DialogFixture.h"
#include "dialogs/aboutodolog.h"

#include <QFrame>
#include <QLabel>
#include <QToolButton>

namespace {

// How many of a picture's pixels are neither transparent nor the panel's grey.
int drawnPixels(const QImage& image) {
    int n = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (c.alpha() > 0 && (c.red() != c.green() || c.green() != c.blue()))
                ++n;
        }
    }
    return n;
}

} // namespace

class TestAboutBox : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void window();
    void picture();
    void lines();
    void okCloses();
};

void TestAboutBox::window() {
    ScriptedMessages messages;
    TAboutBox box;
    QCOMPARE(box.windowTitle(), QStringLiteral("About Odolog 2.01"));
    QCOMPARE(box.size(), QSize(403, 203));
    QCOMPARE(box.minimumSize(), box.maximumSize());
    QCOMPARE(box.font().family(), QStringLiteral("Arial"));
    QCOMPARE(box.font().pointSize(), 8);
    QCOMPARE(box.spdbtnOK->text(), QStringLiteral("OK"));
    QCOMPARE(box.spdbtnOK->accessibleName(), QStringLiteral("OK"));
    QVERIFY(box.spdbtnOK->autoRaise());
    // the picture and the lines sit in a lowered panel above the button
    auto* panel = qobject_cast<QFrame*>(box.ProgramIcon->parentWidget());
    QVERIFY(panel);
    QCOMPARE(panel->frameShadow(), QFrame::Sunken);
    QVERIFY(panel->isAncestorOf(box.Version));
    QVERIFY(showActive(&box));
    QVERIFY(panel->geometry().bottom() < box.spdbtnOK->geometry().top());
    QVERIFY(box.ProgramIcon->geometry().right() < box.Title->mapTo(panel, QPoint()).x());
    QVERIFY(messages.clean());
}

void TestAboutBox::picture() {
    ScriptedMessages messages;
    TAboutBox box;
    QVERIFY(showActive(&box));
    QCOMPARE(box.ProgramIcon->size(), QSize(169, 129));
    QVERIFY(box.ProgramIcon->hasScaledContents());
    const QPixmap pixmap = box.ProgramIcon->pixmap();
    QVERIFY(!pixmap.isNull());
    // the program's drawing is there and shows
    QVERIFY(drawnPixels(pixmap.toImage()) > 1000);
    QVERIFY(drawnPixels(box.ProgramIcon->grab().toImage()) > 1000);
    QVERIFY(!box.ProgramIcon->accessibleName().isEmpty());
    QVERIFY(messages.clean());
}

void TestAboutBox::lines() {
    ScriptedMessages messages;
    TAboutBox box;
    struct Line {
        QLabel* label;
        const char16_t* text;
        int points;
        bool bold;
    };
    const Line expected[] = {
        {box.ProductName, u"Quenmark", 8, true},
        {box.Presents, u"presents...", 8, false},
        {box.Title, u"Odolog", 12, true},
        {box.Version, u"Version: 2.01", 8, false},
    };
    int top = -1;
    QVERIFY(showActive(&box));
    for (const Line& l : expected) {
        QCOMPARE(l.label->text(), QString::fromUtf16(l.text));
        QCOMPARE(l.label->font().pointSize(), l.points);
        QCOMPARE(l.label->font().bold(), l.bold);
        QVERIFY(l.label->alignment().testFlag(Qt::AlignHCenter));
        QVERIFY(l.label->geometry().top() > top);
        top = l.label->geometry().top();
    }
    QVERIFY(box.ProductName->wordWrap());
    QVERIFY(messages.clean());
}

void TestAboutBox::okCloses() {
    ScriptedMessages messages;
    TAboutBox box;
    QVERIFY(showActive(&box));
    QTest::mouseClick(box.spdbtnOK, Qt::LeftButton);
    QVERIFY(!box.isVisible());
    QCOMPARE(box.result(), int(QDialog::Accepted));
    // hidden, not gone: it opens again
    QVERIFY(showActive(&box));
    QVERIFY(messages.clean());
}

QTEST_MAIN(TestAboutBox)
#include "tst_aboutbox.moc"
