#pragma once

#include <QToolButton>

// A flat button (raised only under the mouse) with an icon and a small
// drop-down mark at its right edge. The whole button is one click target.
class DropDownButton : public QToolButton {
    Q_OBJECT
public:
    explicit DropDownButton(QWidget* parent = nullptr);

    bool hasDropDownMark() const { return m_mark; }
    void setDropDownMark(bool on);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    static constexpr int MarkWidth = 9;
    bool m_mark = true;
};
