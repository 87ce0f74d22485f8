#pragma once

#include <functional>
#include <QList>
#include <QString>
#include <QStringList>
#include <Qt>

// One column of a DbGrid, written as a row of a table in the window's code:
//   {u"AutoMake"_s, u"Make"_s, 0, makes},
//   {u"TaskName"_s, u"Task Name"_s, 514, {}, DbGridColumn::Ellipsis},
// A column of the window's own has no field and a `value` function instead.
struct DbGridColumn {
    enum Button { NoButton, Ellipsis };

    QString fieldName;
    QString title;        // empty: the field's display label (or its name)
    int width = 0;        // in pixels; 0: the field's default width
    QStringList pickList; // not empty: the cell editor is a drop-down list; other text may be typed
    Button button = NoButton; // Ellipsis: a "..." button in the cell editor (editButtonClick)
    bool readOnly = false;
    Qt::Alignment alignment = {}; // empty: the field's alignment
    // Not empty: a read-only column without a field, showing what this returns
    // for a row (0-based, as the data set's rows) and a role (Qt::DisplayRole,
    // Qt::ToolTipRole); an empty QVariant shows nothing. It is asked whenever a
    // cell is drawn, so it must be quick. `fieldName` then names the column only.
    std::function<QVariant(int row, int role)> value = {};
};

using DbGridColumns = QList<DbGridColumn>;
