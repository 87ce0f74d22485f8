#pragma once

#include <QDockWidget>

class QMainWindow;
class QMenu;
class QToolBar;

// A toolbar that lives in a dock strip of a main window and can be dragged off
// to float and back. Docked, it shows a narrow drag handle at its left;
// floating, a caption bar with its floating caption and no close button.
// Double-clicking the handle or the caption floats a docked toolbar and
// docks a floating one into its home dock. Right-clicking anywhere on it
// opens its context menu.
class DockableToolBar : public QDockWidget {
    Q_OBJECT
public:
    DockableToolBar(const QString& floatingCaption, QMainWindow* window,
                    Qt::DockWidgetArea homeArea);

    QToolBar* toolBar() const { return m_toolBar; }
    Qt::DockWidgetArea homeArea() const { return m_homeArea; }
    // True when docked into the home area of its main window.
    bool isHome() const;
    // Docks into the home area, whether floating or docked elsewhere.
    void returnHome();
    // What a double-click on the drag area does.
    void toggleFloating();
    void setContextMenu(QMenu* menu) { m_menu = menu; }
    QMenu* contextMenu() const { return m_menu; }
    // The handle (docked) or caption bar (floating) the user drags.
    QWidget* dragArea() const;
    // Sets the hint of the toolbar and its drag area.
    void setHint(const QString& hint);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void adoptFloatingState(bool floating);
    void fitHeight();

    QMainWindow* m_window;
    Qt::DockWidgetArea m_homeArea;
    QToolBar* m_toolBar;
    QMenu* m_menu = nullptr;
};
