#pragma once

#include "records/OdologData.h"
#include "support/Pinned.h"
#include "support/ScriptedMessages.h"
#include "support/TempDataDir.h"

#include <memory>
#include <QAbstractItemView>
#include <QtTest>
#include <QWidget>

// A data directory filled by SQL, then the data object opened on it, as the
// program opens it at start-up. The scripted message responder outlives both.
struct DialogData {
    ScriptedMessages messages;
    PinnedLocale locale;
    TempDataDir dir;
    std::unique_ptr<OdologData> data;

    void sql(const QString& text) { dir.sql(text); }
    int count(const QString& table) {
        return dir.scalar(QStringLiteral("SELECT COUNT(*) FROM ") + table).toInt();
    }
    void addVehicle(const QString& make, const QString& model, int year, double reading) {
        sql(QStringLiteral("INSERT INTO auto_12 (AutoMake, AutoModel, AutoYear, CurrentMilage) "
                           "VALUES ('%1', '%2', %3, %4)")
                .arg(make, model)
                .arg(year)
                .arg(reading));
    }
    void open() { data = std::make_unique<OdologData>(std::make_unique<Database>(dir.path())); }
};

// Shows a window as exec() would, without its nested loop, and waits until it
// has the focus.
inline bool showActive(QWidget* window) {
    window->show();
    window->activateWindow();
    return QTest::qWaitForWindowActive(window);
}

inline QPoint cellCentre(QAbstractItemView* view, int row, int column = 0) {
    return view->visualRect(view->model()->index(row, column)).center();
}

inline void clickCell(QAbstractItemView* view, int row, int column = 0) {
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, cellCentre(view, row, column));
}

// What the window system delivers for a double click: press, release, the
// double click in place of the second press, release.
inline void doubleClickCell(QAbstractItemView* view, int row, int column = 0) {
    const QPoint at = cellCentre(view, row, column);
    QWidget* viewport = view->viewport();
    QTest::mousePress(viewport, Qt::LeftButton, {}, at);
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, at);
    QTest::mouseDClick(viewport, Qt::LeftButton, {}, at);
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, at);
}
