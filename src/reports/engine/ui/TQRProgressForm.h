#pragma once

#include <QDialog>

class QLabel;
class QProgressBar;
class QPushButton;
class RunControl;

// The small window shown while a live report prints or is exported: a gauge,
// the percentage done and a Cancel button that stops the run at its next row.
// It is modal to the whole program, so that nothing else takes input while the
// job runs.
class TQRProgressForm : public QDialog {
    Q_OBJECT
public:
    explicit TQRProgressForm(QWidget* parent = nullptr);

    // Cancel (and closing the window) sets this run's cancel flag.
    void setRunControl(RunControl* control) { m_control = control; }
    // Only multiples of 5 move the gauge and the text; others change nothing.
    void setProgress(int percent);
    int gaugeValue() const;
    QString infoText() const;
    bool wasCancelled() const { return m_cancelled; }

    // Centred on the screen, on top, modal, without waiting.
    void showCentred();

Q_SIGNALS:
    void cancelled();

protected:
    void reject() override;

private:
    void cancelRun();

    QProgressBar* m_gauge;
    QLabel* m_info;
    QPushButton* m_cancel;
    RunControl* m_control = nullptr;
    bool m_cancelled = false;
};
