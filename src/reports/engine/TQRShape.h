#pragma once

#include "reports/engine/TQRPrintable.h"

#include <QBrush>
#include <QPen>

enum class ShapeKind {
    Rectangle,
    Circle,
    VerticalLine,
    HorizontalLine,
    TopAndBottomLines,
    RightAndLeftLines
};

// A shape in the item's box; lines run through the middle of the box.
class TQRShape : public TQRPrintable {
public:
    explicit TQRShape(QString name, ShapeKind shape = ShapeKind::Rectangle);
    TQRShape& setShape(ShapeKind shape);
    ShapeKind shape() const { return m_shape; }
    TQRShape& setPen(const QPen& pen);
    const QPen& pen() const { return m_pen; }
    TQRShape& setBrush(const QBrush& brush);
    const QBrush& brush() const { return m_brush; }
    bool isShape() const override { return true; }

private:
    ShapeKind m_shape;
    QPen m_pen{Qt::black, 1.0};
    QBrush m_brush{Qt::white};
};
