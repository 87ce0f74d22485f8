#pragma once

#include <QString>

class DataSet;
class QWidget;

// Puts the input focus into the control of `root` that shows `fieldName` of
// `dataSet` (a DbEdit, DbMemo or DbText, or a DbGrid column, whose cursor then
// moves into that column), as a window does when a post is refused for an empty
// required field (DatabaseError::fieldName()). False when no visible control
// shows the field; the focus then stays where it was.
bool focusFieldControl(QWidget* root, const DataSet* dataSet, const QString& fieldName);
