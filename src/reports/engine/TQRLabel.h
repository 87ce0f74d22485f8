#pragma once

#include "reports/engine/TQRPrintable.h"

// Prints its caption, which code may change before the band prints.
class TQRLabel : public TQRPrintable {
public:
    explicit TQRLabel(QString name, QString caption = {});
    TQRLabel& setCaption(const QString& caption);
    const QString& caption() const { return m_caption; }
    QString printText(const PrintContext& context) const override;

private:
    QString m_caption;
};
