#include "reports/engine/TQRShape.h"

TQRShape::TQRShape(QString name, ShapeKind shape)
    : TQRPrintable(std::move(name))
    , m_shape(shape) {
    setAutoSize(false);
}

TQRShape& TQRShape::setShape(ShapeKind shape) {
    m_shape = shape;
    return *this;
}

TQRShape& TQRShape::setPen(const QPen& pen) {
    m_pen = pen;
    return *this;
}

TQRShape& TQRShape::setBrush(const QBrush& brush) {
    m_brush = brush;
    return *this;
}
