#pragma once

#include <functional>
#include <QTabWidget>

// The main window's page control. Every switch the user makes (a click on a
// tab, the arrow keys on the focused tabs, Ctrl+Tab and Ctrl+Shift+Tab from
// anywhere on the pages) first asks `changing`, which may refuse it; switches
// made with setCurrentIndex() by the program ask nothing. The mouse wheel does
// not switch pages.
class PageControl : public QTabWidget {
    Q_OBJECT
public:
    explicit PageControl(QWidget* parent = nullptr);

    // Asked before the user's switch to `index`; false keeps the current page.
    std::function<bool(int index)> changing;

    // Switches to `index` as the user does: asks first.
    void requestPage(int index);
};
