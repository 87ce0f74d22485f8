#include "dbaware/DbFieldFocus.h"

#include "dbaware/DbEdit.h"
#include "dbaware/DbGrid.h"
#include "dbaware/DbGridModel.h"
#include "dbaware/DbMemo.h"
#include "dbaware/DbText.h"
#include "storage/Field.h"

namespace {

bool shows(const Field* f, const DataSet* dataSet, const QString& fieldName) {
    return f && &f->dataSet() == dataSet &&
           f->fieldName().compare(fieldName, Qt::CaseInsensitive) == 0;
}

bool take(QWidget* w) {
    if (!w->isVisible() || !w->isEnabled())
        return false;
    w->setFocus(Qt::OtherFocusReason);
    return true;
}

} // namespace

bool focusFieldControl(QWidget* root, const DataSet* dataSet, const QString& fieldName) {
    if (!root || !dataSet)
        return false;
    const QList<QWidget*> widgets = root->findChildren<QWidget*>();
    for (QWidget* w : widgets) {
        const Field* f = nullptr;
        if (auto* edit = qobject_cast<DbEdit*>(w))
            f = edit->field();
        else if (auto* memo = qobject_cast<DbMemo*>(w))
            f = memo->field();
        else if (auto* text = qobject_cast<DbText*>(w))
            f = text->field();
        if (shows(f, dataSet, fieldName) && take(w))
            return true;
        auto* grid = qobject_cast<DbGrid*>(w);
        if (grid && grid->dataSet() == dataSet && grid->gridModel()->columnOf(fieldName) >= 0 &&
            grid->isVisible()) {
            grid->setSelectedField(fieldName);
            return take(grid);
        }
    }
    return false;
}
