#pragma once

#include "reports/engine/PrintContext.h"

#include <QColor>
#include <QFont>
#include <QRectF>
#include <QString>

class TQRBand;

// How an item's box behaves, as the layout tables name it: auto (the width
// follows the text, the left edge stays), fixed (the text wraps at the box and
// only the lines that fit its height print), centred (centred across the band,
// width following the text), stretch (fixed width, growing downwards to show
// all its text; the band grows with it).
enum class Sizing { Auto, Fixed, Centred, Stretch };

// Something printed on a band: a box in layout units (1/96 inch) from the
// band's top-left corner, kept in tenths of a millimetre, with text properties.
class TQRPrintable {
public:
    explicit TQRPrintable(QString name);
    virtual ~TQRPrintable();
    TQRPrintable(const TQRPrintable&) = delete;
    TQRPrintable& operator=(const TQRPrintable&) = delete;

    const QString& name() const { return m_name; }
    TQRBand* band() const { return m_band; }

    // Layout units.
    TQRPrintable& setBounds(double left, double top, double width, double height);
    QRectF boundsLayout() const;
    // Tenths of a millimetre, as kept.
    const QRectF& boundsTenthsMm() const { return m_bounds; }

    TQRPrintable& setAlignment(Qt::Alignment alignment);
    Qt::Alignment alignment() const { return m_alignment; }
    TQRPrintable& setAlignToBand(bool on);
    bool alignToBand() const { return m_alignToBand; }
    TQRPrintable& setAutoSize(bool on);
    bool autoSize() const { return m_autoSize; }
    TQRPrintable& setAutoStretch(bool on);
    bool autoStretch() const { return m_autoStretch; }
    TQRPrintable& setWordWrap(bool on);
    bool wordWrap() const { return m_wordWrap; }
    TQRPrintable& setSizing(Sizing sizing);

    TQRPrintable& setFont(const QFont& font);
    const QFont& font() const { return m_font; }
    // Changes whenever the font is set: the run measures a font once per id.
    quint64 fontId() const { return m_fontId; }
    TQRPrintable& setFontColour(const QColor& colour);
    const QColor& fontColour() const { return m_fontColour; }
    // The box's background; white and opaque unless set (white draws nothing).
    TQRPrintable& setColour(const QColor& colour);
    const QColor& colour() const { return m_colour; }
    TQRPrintable& setEnabled(bool on);
    bool isEnabled() const { return m_enabled; }

    // The text the item prints now; shapes print none.
    virtual QString printText(const PrintContext& context) const;
    // The same into `out`, for items that can reuse its memory; the run calls this.
    virtual void printTextInto(const PrintContext& context, QString& out) const;
    virtual bool isShape() const { return false; }
    // Called right after the item has printed.
    virtual void afterPrint() {}
    // Called when a run starts, before anything is laid out: what an item
    // remembers from an earlier run (a field's index) is forgotten.
    virtual void beginRun() {}

private:
    friend class TQRBand;
    QString m_name;
    TQRBand* m_band = nullptr;
    QRectF m_bounds;
    Qt::Alignment m_alignment = Qt::AlignLeft;
    bool m_alignToBand = false;
    bool m_autoSize = true;
    bool m_autoStretch = false;
    bool m_wordWrap = false;
    bool m_enabled = true;
    QFont m_font;
    quint64 m_fontId = 0;
    QColor m_fontColour = Qt::black;
    QColor m_colour = Qt::white;
};
