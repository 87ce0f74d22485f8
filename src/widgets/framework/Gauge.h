#pragma once

#include <QWidget>

// A horizontal progress bar on a white ground that fills from its minimum to
// its maximum and writes the percentage done in its middle. The value is
// clamped to the range; the gauge redraws only when the shown percentage
// changes.
class Gauge : public QWidget {
    Q_OBJECT
public:
    explicit Gauge(QWidget* parent = nullptr);

    int minValue() const { return m_min; }
    int maxValue() const { return m_max; }
    void setRange(int minValue, int maxValue);

    int progress() const { return m_progress; }
    void setProgress(int value);
    void addProgress(int step) { setProgress(m_progress + step); }
    // 0 to 100, rounded down as the gauge shows it.
    int percentDone() const;

    QSize sizeHint() const override { return {100, 20}; }

Q_SIGNALS:
    void progressChanged(int value);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int m_min = 0;
    int m_max = 100;
    int m_progress = 0;
};
