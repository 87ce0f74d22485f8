#pragma once

#include "widgets/DtMisc97.h"

#include <QAbstractButton>

// One of the small buttons inside a date edit's right end. Its glyph is drawn
// here: a cross (clear), a small calendar or a combo-box arrow (pop-up), a tick
// (validate); greyed when disabled.
//
// With the focus (the buttons can take part in the Tab order) a button takes
// only its own keys: Space and Enter press it, Tab and Shift+Tab move on as
// everywhere. Any other key is first offered to the edit through otherKey()
// (for the edit's shortcut keys) and then goes on to the window around the
// edit, never to the edit's text.
class DateEditButton : public QAbstractButton {
    Q_OBJECT
public:
    enum class Glyph { Clear, Calendar, DropDown, Validate };

    DateEditButton(Glyph glyph, const QString& name, QWidget* parent);

    Glyph glyph() const { return m_glyph; }
    void setGlyph(Glyph glyph);
    void setButtonStyle(TButtonStyle style);

Q_SIGNALS:
    // A key the button does not take; accepting it ends its way.
    void otherKey(QKeyEvent* e);

protected:
    void paintEvent(QPaintEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void keyReleaseEvent(QKeyEvent* e) override;

private:
    void drawGlyph(QPainter& p, const QRect& r) const;
    void passBeyondEdit(QKeyEvent* e);

    Glyph m_glyph;
    TButtonStyle m_style = TButtonStyle::bsAutoDetect;
};
