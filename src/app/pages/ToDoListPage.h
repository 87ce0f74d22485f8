#pragma once

#include <QWidget>

class DbGrid;
class DbMemo;
class DbText;
class OdologData;

// "Tasks To Do List": every task of the current vehicle with when it falls
// due; read-only, on the task table the task page shows.
class ToDoListPage : public QWidget {
    Q_OBJECT
public:
    explicit ToDoListPage(OdologData& data, QWidget* parent = nullptr);

    DbGrid* dbgToDoList = nullptr;
    DbText* dedTaskCompletedEveryMileage = nullptr;
    DbText* dedLastCompletedMileage = nullptr;
    DbText* dedTaskCompletedEveryTime = nullptr;
    DbText* dedLastCompletedDate = nullptr;
    DbText* dedMilesToGo = nullptr;
    DbText* dedDaysToGo = nullptr;
    DbMemo* dbmTaskDetails = nullptr; // read-only

private:
    // Red when nothing is left to go, black otherwise; only when the shown text changes.
    void dedMilesToGoChange();
    void dedDaysToGoChange();
};
