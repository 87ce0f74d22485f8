#include "app/pages/PageParts.h"

#include "widgets/DtMisc97.h"

#include <QLabel>
#include <QVBoxLayout>

namespace PageParts {

void setHint(QWidget* control, const QString& hint, Tip tip) {
    control->setStatusTip(hint);
    control->setAccessibleDescription(hint);
    control->setToolTip(tip == Tip::Shown ? hint : QString());
}

QLabel* caption(const QString& text, QWidget* control, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setBuddy(control);
    control->setAccessibleName(text);
    return label;
}

QLabel* plainCaption(const QString& text, QWidget* parent) {
    return new QLabel(text, parent);
}

QVBoxLayout* groupLayout(QGroupBox* group) {
    auto* layout = new QVBoxLayout(group);
    layout->setContentsMargins(8, 2, 6, 4);
    layout->setSpacing(1);
    return layout;
}

void placeInGroup(QVBoxLayout* layout, QLabel* caption, QWidget* box, QLabel* after) {
    if (layout->count() > 0)
        layout->addSpacing(4);
    layout->addWidget(caption);
    auto* line = new QHBoxLayout;
    line->setSpacing(4);
    line->addWidget(box);
    if (after)
        line->addWidget(after);
    line->addStretch(1);
    layout->addLayout(line);
}

void setUpDateEdit(TDateEdit97* edit) {
    edit->setOptions(TDateOptions(TDateOption::doButtonTabStop) | TDateOption::doCanClear |
                     TDateOption::doCanPopup | TDateOption::doIsMasked);
    edit->colorCalendar()->setColor(TCalendarColors::Role::ColorValid, QColor(Qt::blue));
    edit->dayNames()->setNames({QStringLiteral("Mo"), QStringLiteral("Tu"), QStringLiteral("We"),
                                QStringLiteral("Th"), QStringLiteral("Fr"), QStringLiteral("Sa"),
                                QStringLiteral("Su")});
    edit->monthNames()->setNames(
        {QStringLiteral("January"), QStringLiteral("February"), QStringLiteral("March"),
         QStringLiteral("April"), QStringLiteral("May"), QStringLiteral("June"),
         QStringLiteral("July"), QStringLiteral("August"), QStringLiteral("September"),
         QStringLiteral("October"), QStringLiteral("November"), QStringLiteral("December")});
}

void bind(DbEdit* control, DataSource* source, const QString& field) {
    control->setDataSource(source);
    control->setFieldName(field);
}

void bind(DbText* control, DataSource* source, const QString& field) {
    control->setDataSource(source);
    control->setFieldName(field);
}

void prepare(QWidget* control) {
    if (auto* date = qobject_cast<TDbDateEdit97*>(control)) {
        setUpDateEdit(date);
        // the data-aware date edits are all of one size
        date->setFixedSize(121, 22);
    }
}

void bind(TDbDateEdit97* control, DataSource* source, const QString& field) {
    control->setDataSource(source);
    control->setDataField(field);
}

QList<QWidget*> tabStops(QWidget* control) {
    QList<QWidget*> stops{control};
    if (auto* date = qobject_cast<TDateEdit97*>(control)) {
        for (QWidget* button : {static_cast<QWidget*>(date->clearButton()),
                                static_cast<QWidget*>(date->popupButton()),
                                static_cast<QWidget*>(date->validateButton())}) {
            if (button)
                stops << button;
        }
    }
    return stops;
}

void setTabOrder(const QList<QWidget*>& controls) {
    QList<QWidget*> stops;
    for (QWidget* control : controls)
        stops << tabStops(control);
    for (qsizetype i = 1; i < stops.size(); ++i)
        QWidget::setTabOrder(stops[i - 1], stops[i]);
}

} // namespace PageParts
