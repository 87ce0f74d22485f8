#pragma once

#include "reports/engine/TQRBand.h"

// A band that prints right after its parent band, whenever the parent prints.
class TQRChildBand : public TQRBand {
public:
    TQRChildBand(QString name, double height);

    TQRChildBand& setParentBand(TQRBand* parent);
    TQRBand* parentBand() const { return m_parent; }

private:
    TQRBand* m_parent = nullptr;
};
