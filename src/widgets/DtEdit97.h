#pragma once

#include "widgets/DateEditButton.h"
#include "widgets/DateEntryFormat.h"
#include "widgets/DtMisc97.h"

#include <memory>
#include <QLineEdit>

class TDtCalPop97;

// A one-line edit for a date with small buttons inside its right end: one
// clears the date, one opens a pop-up calendar, an optional one validates.
// Digits are typed without separators; the edit inserts them and checks the
// date when it is left, and shows a text that is no date in ColorError.
//
// The date is a day number (day 0 is 1899-12-30); 0 means no date.
// The key events of the edit are watched with Qt's event filters; there are no
// separate key signals.
class TDateEdit97 : public QLineEdit {
    Q_OBJECT
public:
    explicit TDateEdit97(QWidget* parent = nullptr);
    ~TDateEdit97() override;

    double date() const { return m_date; }
    // Stores the date, marks the text valid and the edit modified, and shows
    // the date in the display format (empty for 0).
    void setDate(double value);

    TDateOptions options() const { return m_options; }
    void setOptions(TDateOptions options);

    QColor colorError() const { return m_colorError; }
    void setColorError(const QColor& colour);

    // Shared with the pop-up calendar, not copied.
    const std::shared_ptr<TCalendarColors>& colorCalendar() const { return m_colors; }
    void setColorCalendar(std::shared_ptr<TCalendarColors> colors);
    const std::shared_ptr<TDayName>& dayNames() const { return m_dayNames; }
    void setDayNames(std::shared_ptr<TDayName> names);
    const std::shared_ptr<TMonthName>& monthNames() const { return m_monthNames; }
    void setMonthNames(std::shared_ptr<TMonthName> names);
    const std::shared_ptr<TButtonsShortCut>& shortCuts() const { return m_shortCuts; }
    void setShortCuts(std::shared_ptr<TButtonsShortCut> keys);

    int startOfWeek() const { return m_startOfWeek; }
    void setStartOfWeek(int day);

    TButtonStyle buttonStyle() const { return m_buttonStyle; }
    void setButtonStyle(TButtonStyle style);
    TButtonDateStyle buttonDateStyle() const { return m_buttonDateStyle; }
    void setButtonDateStyle(TButtonDateStyle style);
    TBorderStyle borderStyle() const;
    void setBorderStyle(TBorderStyle style);

    // The digits-only format used while a masked edit has the focus.
    const QString& maskFormat() const { return m_format.maskFormat(); }
    const DateEntryFormat& entryFormat() const { return m_format; }
    // Whether the text is a valid date (false shows it in ColorError).
    bool dateValid() const { return m_dateValid; }

    // The area inside the frame, where the buttons lie.
    QRect clientRect() const;
    // The buttons; the clear and validate buttons exist only with their options.
    DateEditButton* clearButton() const { return m_clearButton; }
    DateEditButton* popupButton() const { return m_popupButton; }
    DateEditButton* validateButton() const { return m_validateButton; }
    TDtCalPop97* popup() const { return m_popup; }

    // What the buttons do when clicked.
    void clickClearButton();
    void clickPopupButton();
    void clickValidateButton();

Q_SIGNALS:
    // Whenever the text changes, also by the edit itself.
    void change();
    void enter();
    void exit();
    // The pop-up button is about to open the pop-up.
    void afterClick();
    // After the clear button, the validate button, and the pop-up's closing.
    void validateClick();

protected:
    // Runs first when the edit, or one of its buttons, is clicked.
    virtual void clickAction() {}
    // Whether the shortcut keys may act now.
    virtual bool shortcutsActive() const { return true; }

    // The focus came from another control of the window: the masked digits,
    // all selected, then enter().
    virtual void entering();
    // The focus went to another control of the window: the conversion, then exit().
    virtual void leaving();
    bool isEntered() const { return m_entered; }
    // A leaving that failed: the edit stays the one entered.
    void abortLeaving() { m_entered = true; }

    // Converting the text on leaving: true when the text is a date (or empty).
    bool convertText();
    // Entering: the masked digits, all selected.
    void showMasked();
    void setDateValid(bool valid);
    // The text read as a date; the edit's own display of its date reads back as
    // that date (a two-digit year shown for 1998 is not taken as 2098).
    std::optional<double> textAsDate(const QString& text) const;
    bool isDiscardedKey(const QKeyEvent* e) const;

    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void inputMethodEvent(QInputMethodEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    // True when the key is one of the shortcut keys and they may act now.
    bool handleShortcut(const QKeyEvent* e);
    void updateButtons();
    void layoutButtons();
    void popupClosed();
    void popupHidden();
    void focusMoved(QWidget* old, QWidget* now);
    DateEditButton* makeButton(DateEditButton::Glyph glyph, const QString& name);

    DateEntryFormat m_format;
    double m_date = 0;
    bool m_dateValid = true;
    TDateOptions m_options = defaultDateOptions();
    QColor m_colorError = Qt::red;
    std::shared_ptr<TCalendarColors> m_colors;
    std::shared_ptr<TDayName> m_dayNames;
    std::shared_ptr<TMonthName> m_monthNames;
    std::shared_ptr<TButtonsShortCut> m_shortCuts;
    int m_startOfWeek = 1;
    TButtonStyle m_buttonStyle = TButtonStyle::bsAutoDetect;
    TButtonDateStyle m_buttonDateStyle = TButtonDateStyle::btsCalendar;
    DateEditButton* m_clearButton = nullptr;
    DateEditButton* m_popupButton = nullptr;
    DateEditButton* m_validateButton = nullptr;
    TDtCalPop97* m_popup = nullptr;
    bool m_entered = false;
    bool m_popupOpen = false;
    bool m_enteredBeforePopup = false;
    bool m_keepSelectionOnPress = false;
    bool m_pressKeptSelection = false;
};
