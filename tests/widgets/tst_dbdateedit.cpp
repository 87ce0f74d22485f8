#include "dbaware/FieldDataLink.h"
#include "platform/OdologError.h"
#include "storage/Table.h"
#include "support/Pinned.h"
#include "support/ScriptedMessages.h"
#include "support/TempDataDir.h"
#include "widgets/DtCal97.h"
#include "widgets/DtEdDB97.h"
#include "widgets/DtPop97.h"

#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QMenu>
#include <QSignalSpy>
#include <QtTest>

namespace {

double day(int y, int m, int d) {
    return Clock::fromDate(QDate(y, m, d));
}

// Two vehicles, the first with a date of ownership (9 February 1998), the
// second without; a window with a data-aware date edit on that date and a
// plain edit to move the focus to.
struct Fixture {
    TempDataDir dir;
    std::unique_ptr<Table> tblAuto;
    std::unique_ptr<DataSource> ds;
    QWidget window;
    TDbDateEdit97* edit;
    QLineEdit* other;

    Fixture() {
        dir.sql(
            QStringLiteral("INSERT INTO auto_12 (AutoMake, AutoModel, AutoYear, CurrentMilage, "
                           "CurrentDate) VALUES ('H','C',1995,1,35835), ('F','T',1998,2,NULL)"));
        tblAuto = std::make_unique<Table>(dir.db(), Schema::autoTable(), QStringLiteral("tblAuto"));
        ds = std::make_unique<DataSource>(tblAuto.get());
        tblAuto->open();
        edit = new TDbDateEdit97(&window);
        edit->setDataSource(ds.get());
        edit->setDataField(QStringLiteral("CurrentDate"));
        edit->move(10, 10);
        other = new QLineEdit(&window);
        other->setGeometry(10, 50, 121, 22);
        window.resize(300, 120);
    }
    bool show() {
        window.show();
        if (!QTest::qWaitForWindowActive(&window))
            return false;
        other->setFocus();
        tblAuto->cancel(); // the window gave the edit the focus on showing
        return other->hasFocus() && tblAuto->state() == DataSetState::Browse;
    }
    Field* field() const { return tblAuto->field(QStringLiteral("CurrentDate")); }
    QVariant stored(int autoId) {
        return dir.scalar(
            QStringLiteral("SELECT CurrentDate FROM auto_12 WHERE AutoID = %1").arg(autoId));
    }
    // Gives the edit the focus with its row back in browse state.
    void focusInBrowse() {
        edit->setFocus();
        tblAuto->cancel();
    }
};

bool showsError(const TDateEdit97* edit) {
    return edit->palette().color(QPalette::Active, QPalette::Text) == edit->colorError();
}

} // namespace

class TestDbDateEdit : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void readsEveryRow();
    void followsFieldChanges();
    void readOnlyUnlessEditing();
    void buttonsFollowTheTable();
    void enteringStartsEditAndMasks();
    void keysStartEditing_data();
    void keysStartEditing();
    void clicksStartEditing_data();
    void clicksStartEditing();
    void escapeRestoresField();
    void writesOnLeaving();
    void writesOnPost();
    void emptiedTextClearsField();
    void badTextWhereDateWasHeld();
    void badTextOnPost();
    void badTextWithoutDate();
    void pickedDateLosesTimeOfDay();
    void picked1998StaysIn1998();
    void pickThenTypeReplacesDate_data();
    void pickThenTypeReplacesDate();
    void focusedButtonStoresNothingTyped_data();
    void focusedButtonStoresNothingTyped();
    void shortcutsOnlyWhileEditing();
    void dataReadOnlyRefusesEditing();
    void contextMenuPasteStartsEditing();
    void dateBeyondYear9999IsLeftAlone();
    void unboundWhenSourceGoes();
    void germanLocale();

private:
    std::unique_ptr<PinnedLocale> m_locale;
    std::unique_ptr<PinnedClock> m_clock;
};

void TestDbDateEdit::init() {
    m_locale = std::make_unique<PinnedLocale>(Locale::enUS());
    m_clock = std::make_unique<PinnedClock>(QDateTime(QDate(2024, 6, 15), QTime(12, 0)));
}

void TestDbDateEdit::cleanup() {
    m_clock.reset();
    m_locale.reset();
}

void TestDbDateEdit::readsEveryRow() {
    Fixture f;
    QCOMPARE(f.edit->size(), QSize(121, 22));
    QCOMPARE(f.edit->text(), QStringLiteral("2/9/98"));
    QCOMPARE(f.edit->date(), 35835.0);
    f.tblAuto->next();
    QCOMPARE(f.edit->text(), QString());
    QCOMPARE(f.edit->date(), 0.0);
    f.tblAuto->prior();
    QCOMPARE(f.edit->date(), 35835.0);
    QVERIFY(!f.edit->link()->isModified());
}

void TestDbDateEdit::followsFieldChanges() {
    Fixture f;
    f.tblAuto->edit();
    f.field()->setDate(day(2023, 12, 25) + 0.75);
    QCOMPARE(f.edit->text(), QStringLiteral("12/25/2023"));
    QCOMPARE(f.edit->date(), day(2023, 12, 25));
    QVERIFY(!f.edit->link()->isModified());
}

void TestDbDateEdit::readOnlyUnlessEditing() {
    Fixture f;
    QVERIFY(f.edit->isReadOnly());
    f.tblAuto->edit();
    QVERIFY(!f.edit->isReadOnly());
    f.tblAuto->cancel();
    QVERIFY(f.edit->isReadOnly());
}

void TestDbDateEdit::buttonsFollowTheTable() {
    Fixture f;
    QVERIFY(f.edit->clearButton()->isEnabled());
    QVERIFY(f.edit->popupButton()->isEnabled());
    f.tblAuto->close();
    QVERIFY(!f.edit->clearButton()->isEnabled());
    QVERIFY(!f.edit->popupButton()->isEnabled());
    QCOMPARE(f.edit->text(), QString());
    f.tblAuto->open();
    QVERIFY(f.edit->clearButton()->isEnabled());
    QCOMPARE(f.edit->date(), 35835.0);
}

void TestDbDateEdit::enteringStartsEditAndMasks() {
    Fixture f;
    QVERIFY(f.show());
    f.edit->setFocus();
    QCOMPARE(f.tblAuto->state(), DataSetState::Edit);
    QCOMPARE(f.edit->text(), QStringLiteral("02091998"));
    QCOMPARE(f.edit->selectedText(), QStringLiteral("02091998"));
    QVERIFY(!f.edit->isReadOnly());
    // Leaving untouched writes the same date and changes nothing.
    f.other->setFocus();
    QCOMPARE(f.field()->asDate(), 35835.0);
    QVERIFY(!f.tblAuto->isModified());
}

void TestDbDateEdit::keysStartEditing_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<bool>("starts");
    QTest::newRow("digit") << int(Qt::Key_5) << 0 << true;
    QTest::newRow("Backspace") << int(Qt::Key_Backspace) << 0 << true;
    QTest::newRow("Delete") << int(Qt::Key_Delete) << 0 << true;
    QTest::newRow("Shift+Insert") << int(Qt::Key_Insert) << int(Qt::ShiftModifier) << true;
    QTest::newRow("Ctrl+V") << int(Qt::Key_V) << int(Qt::ControlModifier) << true;
    QTest::newRow("Ctrl+X") << int(Qt::Key_X) << int(Qt::ControlModifier) << true;
    QTest::newRow("letter") << int(Qt::Key_A) << 0 << false;
    QTest::newRow("Left") << int(Qt::Key_Left) << 0 << false;
    QTest::newRow("Insert") << int(Qt::Key_Insert) << 0 << false;
}

void TestDbDateEdit::keysStartEditing() {
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(bool, starts);
    Fixture f;
    QVERIFY(f.show());
    f.focusInBrowse();
    QVERIFY(f.edit->hasFocus());
    QCOMPARE(f.tblAuto->state(), DataSetState::Browse);
    QTest::keyClick(f.edit, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QCOMPARE(f.tblAuto->state(), starts ? DataSetState::Edit : DataSetState::Browse);
}

void TestDbDateEdit::clicksStartEditing_data() {
    QTest::addColumn<QString>("what");
    QTest::newRow("edit") << "edit";
    QTest::newRow("clear button") << "clear";
    QTest::newRow("pop-up button") << "popup";
}

void TestDbDateEdit::clicksStartEditing() {
    QFETCH(QString, what);
    Fixture f;
    QVERIFY(f.show());
    f.focusInBrowse();
    if (what == QLatin1String("edit"))
        QTest::mouseClick(f.edit, Qt::LeftButton);
    else if (what == QLatin1String("clear"))
        QTest::mouseClick(f.edit->clearButton(), Qt::LeftButton);
    else
        QTest::mouseClick(f.edit->popupButton(), Qt::LeftButton);
    QCOMPARE(f.tblAuto->state(), DataSetState::Edit);
    if (what == QLatin1String("clear"))
        QCOMPARE(f.edit->date(), 0.0);
    if (what == QLatin1String("popup")) {
        QVERIFY(f.edit->popup()->isVisible());
        QTest::keyClick(f.edit->popup()->calendar(), Qt::Key_Escape);
    }
}

void TestDbDateEdit::escapeRestoresField() {
    Fixture f;
    QVERIFY(f.show());
    f.edit->setFocus();
    QTest::keyClicks(f.edit, QStringLiteral("1225"));
    QCOMPARE(f.edit->text(), QStringLiteral("1225"));
    QTest::keyClick(f.edit, Qt::Key_Escape);
    QCOMPARE(f.edit->text(), QStringLiteral("02091998"));
    QCOMPARE(f.edit->selectedText(), QStringLiteral("02091998"));
    QVERIFY(f.edit->dateValid());
    QVERIFY(!f.edit->link()->isModified());
    QCOMPARE(f.tblAuto->state(), DataSetState::Edit);
    f.other->setFocus();
    QCOMPARE(f.field()->asDate(), 35835.0);
}

void TestDbDateEdit::writesOnLeaving() {
    Fixture f;
    QVERIFY(f.show());
    f.edit->setFocus();
    QTest::keyClicks(f.edit, QStringLiteral("12252023"));
    QCOMPARE(f.field()->asDate(), 35835.0);
    f.other->setFocus();
    QCOMPARE(f.field()->asDate(), day(2023, 12, 25));
    QCOMPARE(f.edit->text(), QStringLiteral("12/25/2023"));
    f.tblAuto->post();
    QCOMPARE(f.stored(1).toDouble(), day(2023, 12, 25));
}

void TestDbDateEdit::writesOnPost() {
    Fixture f;
    QVERIFY(f.show());
    f.edit->setFocus();
    QTest::keyClicks(f.edit, QStringLiteral("010203"));
    f.tblAuto->post(); // the focus is still in the edit
    QCOMPARE(f.stored(1).toDouble(), day(2003, 1, 2));
    QCOMPARE(f.tblAuto->state(), DataSetState::Browse);
}

void TestDbDateEdit::emptiedTextClearsField() {
    Fixture f;
    QVERIFY(f.show());
    f.edit->setFocus();
    QTest::keyClick(f.edit, Qt::Key_Delete);
    f.other->setFocus();
    QVERIFY(f.field()->isNull());
    f.tblAuto->post();
    QVERIFY(f.stored(1).isNull());
}

void TestDbDateEdit::badTextWhereDateWasHeld() {
    Fixture f;
    QVERIFY(f.show());
    ScriptedMessages messages;
    messages.expect(MessageKind::Error);
    f.edit->setFocus();
    QTest::keyClicks(f.edit, QStringLiteral("1225"));
    f.other->setFocus();
    QTRY_COMPARE(messages.texts(), QStringList{QStringLiteral("'1225' is not a valid date")});
    QTRY_VERIFY(f.edit->hasFocus());
    QCOMPARE(f.edit->text(), QStringLiteral("02091998"));
    QVERIFY(showsError(f.edit));
    QCOMPARE(f.field()->asDate(), 35835.0);
    QCOMPARE(f.edit->date(), 35835.0);
    QVERIFY(messages.clean());
    // An impossible day is refused the same way, named with its separators.
    messages.expect(MessageKind::Error);
    QTest::keyClick(f.edit, Qt::Key_Delete);
    QTest::keyClicks(f.edit, QStringLiteral("02302023"));
    f.other->setFocus();
    QTRY_COMPARE(messages.texts().size(), 2);
    QCOMPARE(messages.texts().at(1), QStringLiteral("'02/30/2023' is not a valid date"));
    QVERIFY(messages.clean());
    f.tblAuto->post();
    QCOMPARE(f.stored(1).toDouble(), 35835.0);
}

void TestDbDateEdit::badTextOnPost() {
    Fixture f;
    QVERIFY(f.show());
    f.edit->setFocus();
    QTest::keyClicks(f.edit, QStringLiteral("99"));
    QVERIFY_THROWS_EXCEPTION(ConvertError, f.tblAuto->post());
    QCOMPARE(f.tblAuto->state(), DataSetState::Edit);
    QCOMPARE(f.field()->asDate(), 35835.0);
    QCOMPARE(f.stored(1).toDouble(), 35835.0);
    QVERIFY(showsError(f.edit));
}

void TestDbDateEdit::badTextWithoutDate() {
    Fixture f;
    QVERIFY(f.show());
    ScriptedMessages messages;
    f.tblAuto->next();
    f.edit->setFocus();
    QTest::keyClicks(f.edit, QStringLiteral("1225"));
    f.other->setFocus();
    QCoreApplication::processEvents();
    QVERIFY(messages.shown().isEmpty());
    QVERIFY(f.field()->isNull());
    QVERIFY(showsError(f.edit));
    QCOMPARE(f.edit->date(), 0.0);
    QVERIFY(messages.clean());
}

void TestDbDateEdit::pickedDateLosesTimeOfDay() {
    Fixture f;
    QVERIFY(f.show());
    f.tblAuto->next(); // no date: the pop-up opens on now, 12:00
    f.edit->setFocus();
    f.edit->clickPopupButton();
    QCOMPARE(f.edit->popup()->calendar()->date(), day(2024, 6, 15) + 0.5);
    QTest::keyClick(f.edit->popup()->calendar(), Qt::Key_Right);
    QTest::keyClick(f.edit->popup()->calendar(), Qt::Key_Return);
    QCOMPARE(f.edit->date(), day(2024, 6, 16) + 0.5);
    f.other->setFocus();
    QCOMPARE(f.field()->value().toDouble(), day(2024, 6, 16));
    f.tblAuto->post();
    QCOMPARE(f.stored(2).toDouble(), day(2024, 6, 16));
}

void TestDbDateEdit::picked1998StaysIn1998() {
    Fixture f;
    QVERIFY(f.show());
    f.edit->setFocus();
    f.edit->clickPopupButton();
    QCOMPARE(f.edit->popup()->calendar()->date(), 35835.0);
    QTest::keyClick(f.edit->popup()->calendar(), Qt::Key_Down);
    QTest::keyClick(f.edit->popup()->calendar(), Qt::Key_Return);
    QTRY_VERIFY(f.edit->hasFocus());
    QCOMPARE(f.edit->text(), QStringLiteral("02161998"));
    f.other->setFocus();
    QCOMPARE(f.edit->text(), QStringLiteral("2/16/98"));
    f.tblAuto->post();
    QCOMPARE(f.stored(1).toDouble(), 35835.0 + 7);
}

void TestDbDateEdit::pickThenTypeReplacesDate_data() {
    QTest::addColumn<LocaleSettings>("locale");
    QTest::addColumn<QString>("masked");
    QTest::addColumn<QString>("typed");
    QTest::newRow("en_US") << Locale::enUS() << "02031998"
                           << "12252023";
    QTest::newRow("German") << Locale::germany() << "03021998"
                            << "25122023";
}

// A day picked in the calendar, then digits typed: they replace the whole date,
// and the row stores the typed one.
void TestDbDateEdit::pickThenTypeReplacesDate() {
    QFETCH(LocaleSettings, locale);
    QFETCH(QString, masked);
    QFETCH(QString, typed);
    PinnedLocale pin(locale);
    Fixture f;
    QVERIFY(f.show());
    f.edit->setFocus();
    QTest::mouseClick(f.edit->popupButton(), Qt::LeftButton);
    TCalendar97* cal = f.edit->popup()->calendar();
    QVERIFY(f.edit->popup()->isVisible());
    QTest::mouseClick(cal, Qt::LeftButton, {}, cal->cellRect(cal->cellOfDay(3)).center());
    QVERIFY(!f.edit->popup()->isVisible());
    QTRY_VERIFY(f.edit->hasFocus());
    QCOMPARE(f.edit->text(), masked);
    QCOMPARE(f.edit->selectedText(), masked);
    QTest::keyClicks(f.edit, typed);
    QCOMPARE(f.edit->text(), typed);
    f.other->setFocus();
    QCOMPARE(f.field()->asDate(), day(2023, 12, 25));
    f.tblAuto->post();
    QCOMPARE(f.stored(1).toDouble(), day(2023, 12, 25));
}

void TestDbDateEdit::focusedButtonStoresNothingTyped_data() {
    QTest::addColumn<QString>("button");
    QTest::newRow("clear button") << "clear";
    QTest::newRow("pop-up button") << "popup";
}

// Keys typed on a focused button of the edit reach neither its text nor the row.
void TestDbDateEdit::focusedButtonStoresNothingTyped() {
    QFETCH(QString, button);
    Fixture f;
    QVERIFY(f.show());
    QWidget* b = button == QLatin1String("clear") ? static_cast<QWidget*>(f.edit->clearButton())
                                                  : f.edit->popupButton();
    f.edit->setFocus();
    QTest::keyClicks(f.edit, QStringLiteral("12252023"));
    for (int i = 0; i < 4 && !b->hasFocus(); ++i)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QVERIFY(b->hasFocus());
    QCOMPARE(f.field()->asDate(), day(2023, 12, 25)); // written on leaving
    QCOMPARE(f.edit->text(), QStringLiteral("12/25/2023"));
    QTest::keyClicks(b, QStringLiteral("9"));
    QTest::keyClick(b, Qt::Key_Backspace);
    QTest::keyClick(b, Qt::Key_Backspace);
    QTest::keyClick(b, Qt::Key_Delete);
    QCOMPARE(f.edit->text(), QStringLiteral("12/25/2023"));
    QVERIFY(!f.edit->link()->isModified());
    f.other->setFocus();
    f.tblAuto->post();
    QCOMPARE(f.stored(1).toDouble(), day(2023, 12, 25));
}

void TestDbDateEdit::shortcutsOnlyWhileEditing() {
    Fixture f;
    QVERIFY(f.show());
    f.edit->shortCuts()->setBtnClear(Qt::Key_F4);
    f.focusInBrowse();
    QTest::keyClick(f.edit, Qt::Key_F4);
    QCOMPARE(f.edit->date(), 35835.0);
    QCOMPARE(f.tblAuto->state(), DataSetState::Browse);
    f.tblAuto->edit();
    QTest::keyClick(f.edit, Qt::Key_F4);
    QCOMPARE(f.edit->date(), 0.0);
    f.other->setFocus();
    QVERIFY(f.field()->isNull());
}

void TestDbDateEdit::dataReadOnlyRefusesEditing() {
    Fixture f;
    f.edit->setDataReadOnly(true);
    QVERIFY(f.show());
    f.edit->setFocus();
    QTest::keyClicks(f.edit, QStringLiteral("12252023"));
    QCOMPARE(f.tblAuto->state(), DataSetState::Browse);
    QVERIFY(f.edit->isReadOnly());
    f.tblAuto->edit();
    QVERIFY(f.edit->isReadOnly());
    f.other->setFocus();
    QCOMPARE(f.field()->asDate(), 35835.0);
}

void TestDbDateEdit::contextMenuPasteStartsEditing() {
    Fixture f;
    QVERIFY(f.show());
    f.focusInBrowse();
    f.edit->selectAll();
    QGuiApplication::clipboard()->setText(QStringLiteral("12/24/2023"));
    bool pasted = false;
    QTimer::singleShot(0, f.edit, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        QVERIFY(menu);
        for (QAction* a : menu->actions()) {
            if (a->objectName() == QLatin1String("edit-paste")) {
                QVERIFY(a->isEnabled());
                a->trigger();
                pasted = true;
            }
        }
        menu->close();
    });
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(5, 5),
                            f.edit->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(f.edit, &event);
    QVERIFY(pasted);
    QCOMPARE(f.tblAuto->state(), DataSetState::Edit);
    QCOMPARE(f.edit->text(), QStringLiteral("12/24/2023"));
    // The window is active again once the menu has gone; the edit was not left.
    f.window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&f.window));
    QVERIFY(f.edit->hasFocus());
    f.other->setFocus();
    QCOMPARE(f.field()->asDate(), day(2023, 12, 24));
}

void TestDbDateEdit::dateBeyondYear9999IsLeftAlone() {
    Fixture f;
    f.dir.sql(QStringLiteral("UPDATE auto_12 SET CurrentDate = 10000000 WHERE AutoID = 2"));
    f.tblAuto->refresh();
    f.tblAuto->next();
    QVERIFY(f.show());
    QCOMPARE(f.edit->date(), 10000000.0);
    f.edit->setFocus();
    const QString shown = f.edit->text();
    QVERIFY(shown.contains(u'/'));
    f.edit->clickPopupButton();
    QCOMPARE(f.edit->popup()->calendar()->date(), Clock::now());
    QTest::keyClick(f.edit->popup()->calendar(), Qt::Key_Escape);
    f.other->setFocus();
    f.tblAuto->post();
    QCOMPARE(f.stored(2).toDouble(), 10000000.0);
}

void TestDbDateEdit::unboundWhenSourceGoes() {
    Fixture f;
    QCOMPARE(f.edit->date(), 35835.0);
    f.ds.reset();
    QCOMPARE(f.edit->dataSource(), nullptr);
    QCOMPARE(f.edit->text(), QString());
    QVERIFY(f.edit->isReadOnly());
    f.tblAuto->next();
}

void TestDbDateEdit::germanLocale() {
    PinnedLocale pin(Locale::germany());
    Fixture f;
    QVERIFY(f.show());
    QCOMPARE(f.edit->text(), QStringLiteral("09.02.1998"));
    f.edit->setFocus();
    QCOMPARE(f.edit->text(), QStringLiteral("09021998"));
    QTest::keyClicks(f.edit, QStringLiteral("29022024"));
    f.other->setFocus();
    QCOMPARE(f.field()->asDate(), day(2024, 2, 29));
    QCOMPARE(f.edit->text(), QStringLiteral("29.02.2024"));
}

QTEST_MAIN(TestDbDateEdit)
#include "tst_dbdateedit.moc"
