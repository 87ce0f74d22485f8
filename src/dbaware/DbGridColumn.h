#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <Qt>

// One column of a DbGrid, written as a row of a table in the window's code:
//   {u"AutoMake"_s, u"Make"_s, 0, makes},
//   {u"TaskName"_s, u"Task Name"_s, 514, {}, DbGridColumn::Ellipsis},
struct DbGridColumn {
    enum Button { NoButton, Ellipsis };

    QString fieldName;
    QString title;        // empty: the field's display label (or its name)
    int width = 0;        // in pixels; 0: the field's default width
    QStringList pickList; // not empty: the cell editor is a drop-down list; other text may be typed
    Button button = NoButton; // Ellipsis: a "..." button in the cell editor (editButtonClick)
    bool readOnly = false;
    Qt::Alignment alignment = {}; // empty: the field's alignment
};

using DbGridColumns = QList<DbGridColumn>;
