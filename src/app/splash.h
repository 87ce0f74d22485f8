#pragma once

#include <functional>
#include <QWidget>

class Gauge;
class QLabel;

// The window shown while the other windows are being created. No event loop
// runs meanwhile, so it repaints itself at each gauge step.
class TfrmSplash : public QWidget {
    Q_OBJECT
public:
    explicit TfrmSplash(QWidget* parent = nullptr);

    // Brings the window to the front, sets the gauge and repaints at once.
    void stepGauge(int value);
    // Runs the hide handler while the window is still on screen, then hides it.
    void hideSplash();

    // The hide handler; an error it raises is shown and the window still goes.
    std::function<void()> FormHide;

    Gauge* Gauge1 = nullptr;
    QList<QLabel*> texts;

private:
    void repaintNow();
};
