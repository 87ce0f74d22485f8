#pragma once

#include <QWidget>

class DbEdit;
class DbGrid;
class DbMemo;
class OdologData;
class TDbDateEdit97;

// "Task Manager": the current vehicle's tasks with their intervals.
class TaskManagerPage : public QWidget {
    Q_OBJECT
public:
    explicit TaskManagerPage(OdologData& data, QWidget* parent = nullptr);

    DbGrid* DBGrid1 = nullptr; // its "Task Name" column has the ellipsis button
    DbEdit* dedTaskCompletedEveryMileage = nullptr;
    DbEdit* dedLastCompletedMileage = nullptr;
    DbEdit* dedTaskCompletedEveryTime = nullptr;
    TDbDateEdit97* dedLastCompletedDate = nullptr;
    DbMemo* dbmTaskDetails = nullptr;
};
