#pragma once

#include "records/DueProjection.h"
#include "storage/DataSource.h"

#include <optional>
#include <QVariant>
#include <QWidget>

class DbGrid;
class DbMemo;
class DbText;
class OdologData;

// "Tasks To Do List": every task of the current vehicle with when it falls
// due; read-only, on the task table the task page shows. Its last column,
// "Projected", is the day a task due by distance is projected to fall due at
// the vehicle's pace (DueProjection), with how that came about as the cell's
// tooltip; the pace is read from the store once for each vehicle and change of
// its fuel entries, not for every cell drawn.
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

    // The title of the projected column, and how often the pace has been read
    // from the store (it is kept until the vehicle, its fuel entries or the
    // day change).
    static const QString ProjectedTitle;
    int paceReadings() const { return m_paceReadings; }

private:
    QVariant projectedCell(int row, int role) const;
    const DueProjection::Rate& pace() const;
    void fuelEvent(DataEvent event);

    OdologData& m_data;
    DataSource::Listening m_fuelListening;
    mutable std::optional<DueProjection::Rate> m_pace;
    mutable QVariant m_paceVehicle;
    mutable double m_paceDay = 0;
    mutable int m_paceReadings = 0;

    // Red when nothing is left to go, black otherwise; only when the shown text changes.
    void dedMilesToGoChange();
    void dedDaysToGoChange();
};
