#pragma once

#include "widgets/DtMisc97.h"

#include <memory>
#include <QFrame>

class QLabel;
class TDateEdit97;

enum class TOrientation { oHorizontal, oVertical };

// A panel holding two plain date edits, the from date and the to date, each
// behind its label ("Du" and "Au" unless set), offered as one control. The
// panel lays itself out and takes its own size from its children.
class TDateFromTo97 : public QFrame {
    Q_OBJECT
public:
    explicit TDateFromTo97(QWidget* parent = nullptr);

    // The edits' dates: a typed date counts only once its edit has been left.
    double dateFrom() const;
    void setDateFrom(double value);
    double dateTo() const;
    void setDateTo(double value);

    QString textFrom() const;
    void setTextFrom(const QString& text);
    QString textTo() const;
    void setTextTo(const QString& text);

    TOrientation panelOrientation() const { return m_orientation; }
    void setPanelOrientation(TOrientation orientation);

    // Read from the from edit, written to both.
    TDateOptions options() const;
    void setOptions(TDateOptions options);
    TButtonStyle buttonStyle() const;
    void setButtonStyle(TButtonStyle style);
    TButtonDateStyle buttonDateStyle() const;
    void setButtonDateStyle(TButtonDateStyle style);
    TBorderStyle buttonBorderStyle() const;
    void setButtonBorderStyle(TBorderStyle style);
    int startOfWeek() const;
    void setStartOfWeek(int day);
    QColor colorError() const;
    void setColorError(const QColor& colour);

    // Reading gives the from edit's object, so changing one member through it
    // changes the from edit only; setting gives both edits the same object.
    std::shared_ptr<TCalendarColors> colorCalendar() const;
    void setColorCalendar(std::shared_ptr<TCalendarColors> colors);
    std::shared_ptr<TDayName> dayNames() const;
    void setDayNames(std::shared_ptr<TDayName> names);
    std::shared_ptr<TMonthName> monthNames() const;
    void setMonthNames(std::shared_ptr<TMonthName> names);
    std::shared_ptr<TButtonsShortCut> shortCuts() const;
    void setShortCuts(std::shared_ptr<TButtonsShortCut> keys);

    QLabel* fromLabel() const { return m_fromLabel; }
    TDateEdit97* fromEdit() const { return m_fromEdit; }
    QLabel* toLabel() const { return m_toLabel; }
    TDateEdit97* toEdit() const { return m_toEdit; }

    // The width and the height of each edit.
    static constexpr int editWidth = 121;
    static constexpr int minimumEditHeight = 22;

Q_SIGNALS:
    void changeFrom();
    void changeTo();

protected:
    void changeEvent(QEvent* e) override;

private:
    void layOut();

    QLabel* m_fromLabel;
    TDateEdit97* m_fromEdit;
    QLabel* m_toLabel;
    TDateEdit97* m_toEdit;
    TOrientation m_orientation = TOrientation::oHorizontal;
};
