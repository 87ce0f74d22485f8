#include "widgets/CalendarAccessible.h"

#include "widgets/DtCal97.h"

#include <array>
#include <QAccessibleWidget>
#include <QPointer>

namespace {

constexpr int kButtonCount = 4;
constexpr std::array<TCalendar97::NavButton, kButtonCount> kButtons{
    TCalendar97::NavButton::YearBack, TCalendar97::NavButton::MonthBack,
    TCalendar97::NavButton::MonthForward, TCalendar97::NavButton::YearForward};

QString buttonName(int index) {
    switch (index) {
    case 0:
        return QStringLiteral("Previous year");
    case 1:
        return QStringLiteral("Previous month");
    case 2:
        return QStringLiteral("Next month");
    case 3:
        return QStringLiteral("Next year");
    default:
        return QStringLiteral("Cancel");
    }
}

QRect toScreen(const TCalendar97* calendar, const QRect& r) {
    return {calendar->mapToGlobal(r.topLeft()), r.size()};
}

// The parts of a calendar: a day cell (1 to 42) or a button (0 to 3, 4 the
// cancel box).
class CalendarPart : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    CalendarPart(TCalendar97* calendar, int index)
        : m_calendar(calendar)
        , m_index(index) {}

    bool isValid() const override { return !m_calendar.isNull(); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override {
        return m_calendar ? m_calendar->window()->windowHandle() : nullptr;
    }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* parent() const override {
        return QAccessible::queryAccessibleInterface(m_calendar.data());
    }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    void setText(QAccessible::Text, const QString&) override {}
    QStringList keyBindingsForAction(const QString&) const override { return {}; }
    QStringList actionNames() const override { return {pressAction()}; }

protected:
    QPointer<TCalendar97> m_calendar;
    int m_index;
};

class CalendarCell : public CalendarPart, public QAccessibleTableCellInterface {
public:
    using CalendarPart::CalendarPart;

    void* interface_cast(QAccessible::InterfaceType t) override {
        if (t == QAccessible::TableCellInterface)
            return static_cast<QAccessibleTableCellInterface*>(this);
        if (t == QAccessible::ActionInterface)
            return static_cast<QAccessibleActionInterface*>(this);
        return nullptr;
    }
    int day() const { return m_calendar ? m_calendar->cellDay(m_index) : 0; }
    QString text(QAccessible::Text t) const override {
        if (t != QAccessible::Name || day() == 0)
            return {};
        return QString::number(day());
    }
    QRect rect() const override {
        return m_calendar ? toScreen(m_calendar, m_calendar->cellRect(m_index)) : QRect();
    }
    QAccessible::Role role() const override { return QAccessible::Cell; }
    QAccessible::State state() const override {
        QAccessible::State s;
        if (!m_calendar)
            return s;
        s.selectable = day() > 0;
        s.selected = isSelected();
        s.focusable = day() > 0;
        s.focused = s.selected && m_calendar->hasFocus();
        s.disabled = day() == 0 || !m_calendar->isEnabled();
        return s;
    }
    void doAction(const QString& name) override {
        if (name == pressAction() && m_calendar && day() > 0)
            m_calendar->clickDay(day());
    }
    bool isSelected() const override {
        return m_calendar && day() > 0 && m_calendar->selectedCell() == m_index;
    }
    QList<QAccessibleInterface*> columnHeaderCells() const override { return {}; }
    QList<QAccessibleInterface*> rowHeaderCells() const override { return {}; }
    int columnIndex() const override { return (m_index - 1) % 7; }
    int rowIndex() const override { return (m_index - 1) / 7; }
    int columnExtent() const override { return 1; }
    int rowExtent() const override { return 1; }
    QAccessibleInterface* table() const override { return parent(); }
};

class CalendarButton : public CalendarPart {
public:
    using CalendarPart::CalendarPart;

    void* interface_cast(QAccessible::InterfaceType t) override {
        if (t == QAccessible::ActionInterface)
            return static_cast<QAccessibleActionInterface*>(this);
        return nullptr;
    }
    QString text(QAccessible::Text t) const override {
        return t == QAccessible::Name ? buttonName(m_index) : QString();
    }
    QRect rect() const override {
        if (!m_calendar)
            return {};
        const QRect r = m_index < kButtonCount
                            ? m_calendar->buttonRect(kButtons[std::size_t(m_index)])
                            : m_calendar->cancelBoxRect();
        return toScreen(m_calendar, r);
    }
    QAccessible::Role role() const override { return QAccessible::Button; }
    QAccessible::State state() const override {
        QAccessible::State s;
        s.disabled = !m_calendar || !m_calendar->isEnabled();
        return s;
    }
    void doAction(const QString& name) override {
        if (name != pressAction() || !m_calendar || !m_calendar->isEnabled())
            return;
        if (m_index < kButtonCount)
            m_calendar->navigate(kButtons[std::size_t(m_index)]);
        else
            m_calendar->cancel();
    }
};

class CalendarTable : public QAccessibleWidget, public QAccessibleTableInterface {
public:
    explicit CalendarTable(TCalendar97* calendar)
        : QAccessibleWidget(calendar, QAccessible::Table) {
        m_ids.fill(0);
    }
    ~CalendarTable() override {
        for (QAccessible::Id id : m_ids) {
            if (id != 0)
                QAccessible::deleteAccessibleInterface(id);
        }
    }

    TCalendar97* calendar() const { return static_cast<TCalendar97*>(widget()); }

    void* interface_cast(QAccessible::InterfaceType t) override {
        if (t == QAccessible::TableInterface)
            return static_cast<QAccessibleTableInterface*>(this);
        return QAccessibleWidget::interface_cast(t);
    }

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Value)
            return calendar()->title();
        return QAccessibleWidget::text(t);
    }

    int childCount() const override {
        return TCalendar97::cellCount + kButtonCount + (calendar()->showCancelBox() ? 1 : 0);
    }
    QAccessibleInterface* child(int index) const override {
        if (index < 0 || index >= childCount())
            return nullptr;
        QAccessible::Id& id = m_ids[std::size_t(index)];
        if (id == 0) {
            QAccessibleInterface* part = nullptr;
            if (index < TCalendar97::cellCount)
                part = new CalendarCell(calendar(), index + 1);
            else
                part = new CalendarButton(calendar(), index - TCalendar97::cellCount);
            id = QAccessible::registerAccessibleInterface(part);
        }
        return QAccessible::accessibleInterface(id);
    }
    int indexOfChild(const QAccessibleInterface* iface) const override {
        for (std::size_t i = 0; i < m_ids.size(); ++i) {
            if (m_ids[i] != 0 && QAccessible::accessibleInterface(m_ids[i]) == iface)
                return int(i);
        }
        return -1;
    }
    QAccessibleInterface* childAt(int x, int y) const override {
        for (int i = 0; i < childCount(); ++i) {
            QAccessibleInterface* c = child(i);
            if (c->rect().contains(x, y))
                return c;
        }
        return nullptr;
    }
    QAccessibleInterface* focusChild() const override {
        if (!calendar()->hasFocus())
            return nullptr;
        return child(CalendarAccessible::childIndexOfCell(calendar()->selectedCell()));
    }

    QAccessibleInterface* caption() const override { return nullptr; }
    QAccessibleInterface* summary() const override { return nullptr; }
    QAccessibleInterface* cellAt(int row, int column) const override {
        if (row < 0 || row >= 6 || column < 0 || column >= 7)
            return nullptr;
        return child(row * 7 + column);
    }
    int selectedCellCount() const override { return calendar()->selectedCell() > 0 ? 1 : 0; }
    QList<QAccessibleInterface*> selectedCells() const override {
        if (calendar()->selectedCell() == 0)
            return {};
        return {child(CalendarAccessible::childIndexOfCell(calendar()->selectedCell()))};
    }
    QString columnDescription(int column) const override {
        if (column < 0 || column >= 7)
            return {};
        return calendar()->dayNames()->name(calendar()->weekdayOfColumn(column));
    }
    QString rowDescription(int) const override { return {}; }
    int selectedColumnCount() const override { return 0; }
    int selectedRowCount() const override { return 0; }
    int columnCount() const override { return 7; }
    int rowCount() const override { return 6; }
    QList<int> selectedColumns() const override { return {}; }
    QList<int> selectedRows() const override { return {}; }
    bool isColumnSelected(int) const override { return false; }
    bool isRowSelected(int) const override { return false; }
    bool selectRow(int) override { return false; }
    bool selectColumn(int) override { return false; }
    bool unselectRow(int) override { return false; }
    bool unselectColumn(int) override { return false; }
    void modelChange(QAccessibleTableModelChangeEvent*) override {}

private:
    mutable std::array<QAccessible::Id, TCalendar97::cellCount + kButtonCount + 1> m_ids{};
};

QAccessibleInterface* factory(const QString& className, QObject* object) {
    if (className == QLatin1String("TCalendar97") && object && object->isWidgetType())
        return new CalendarTable(static_cast<TCalendar97*>(object));
    return nullptr;
}

} // namespace

void CalendarAccessible::install() {
    static const bool installed = [] {
        QAccessible::installFactory(factory);
        return true;
    }();
    Q_UNUSED(installed);
}

int CalendarAccessible::childIndexOfCell(int cell) {
    return cell - 1;
}
