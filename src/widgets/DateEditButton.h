#pragma once

#include "widgets/DtMisc97.h"

#include <QAbstractButton>

// One of the small buttons inside a date edit's right end. Its glyph is drawn
// here: a cross (clear), a small calendar or a combo-box arrow (pop-up), a tick
// (validate); greyed when disabled.
class DateEditButton : public QAbstractButton {
    Q_OBJECT
public:
    enum class Glyph { Clear, Calendar, DropDown, Validate };

    DateEditButton(Glyph glyph, const QString& name, QWidget* parent);

    Glyph glyph() const { return m_glyph; }
    void setGlyph(Glyph glyph);
    void setButtonStyle(TButtonStyle style);

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    void drawGlyph(QPainter& p, const QRect& r) const;

    Glyph m_glyph;
    TButtonStyle m_style = TButtonStyle::bsAutoDetect;
};
