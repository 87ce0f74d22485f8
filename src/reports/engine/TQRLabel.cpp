#include "reports/engine/TQRLabel.h"

TQRLabel::TQRLabel(QString name, QString caption)
    : TQRPrintable(std::move(name))
    , m_caption(std::move(caption)) {}

TQRLabel& TQRLabel::setCaption(const QString& caption) {
    m_caption = caption;
    return *this;
}

QString TQRLabel::printText(const PrintContext&) const {
    return m_caption;
}
