#pragma once

#include <QBrush>
#include <QByteArray>
#include <QColor>
#include <QFont>
#include <QHash>
#include <QList>
#include <QPen>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

// Records one page as an enhanced metafile.
//
// Use:
//     EmfWriter page;
//     page.beginPage(QSize(816, 1056), 96);          // the whole sheet, in device pixels
//     page.text({96, 96}, u"Title"_s, font, Qt::black);
//     page.line({96, 120}, {720, 120}, QPen(Qt::black, 1));
//     page.pushClip(itemBox); page.text(...); page.popClip();
//     QByteArray emf = page.endPage();
//
// Every coordinate is in device pixels of the page, measured from its top-left
// corner (the metafile is written in the "text" mapping mode, one logical unit
// per pixel). Fonts are recorded at the page's resolution: a font with a point
// size gets size × dpi ÷ 72 pixels of character height; a font with a pixel size
// keeps it. Objects (fonts, pens, brushes) are created once per page and reused.
// A writer can record any number of pages one after the other.
class EmfWriter {
public:
    EmfWriter() = default;

    // Starts a page `sizePx` device pixels large at `dpi` pixels per inch. The
    // description, when given, is stored in the header.
    void beginPage(QSize sizePx, double dpi, const QString& description = {});
    bool isRecording() const { return m_recording; }
    QSize pageSize() const { return m_size; }
    double dpi() const { return m_dpi; }

    // Draws `text` with its reference point at `pos`. The horizontal part of
    // `alignment` (AlignLeft, AlignHCenter, AlignRight) says whether pos is the
    // text's left edge, centre or right edge; the vertical part (AlignTop,
    // AlignBaseline, AlignBottom) whether it is the top of the text cell, the
    // baseline or the bottom of the cell. Drawn without background.
    void text(QPoint pos, const QString& text, const QFont& font, const QColor& colour,
              Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignTop);
    // A straight line from `from` to `to` with the pen's colour, width (0 = one pixel) and style.
    void line(QPoint from, QPoint to, const QPen& pen);
    // A rectangle: outlined with `pen` (Qt::NoPen for none) and filled with `brush`
    // (Qt::NoBrush for none). `r` covers the pixels r.left() to r.right() inclusive.
    void rect(const QRect& r, const QPen& pen, const QBrush& brush);
    // An ellipse inscribed in `r` (inclusive, as for rect), outlined and filled likewise.
    void ellipse(const QRect& r, const QPen& pen, const QBrush& brush);
    // Clips everything drawn until the matching popClip() to `r` (intersected with
    // any clip already pushed). Pushes nest.
    void pushClip(const QRect& r);
    void popClip();

    // Finishes the page and returns the metafile's bytes. Pushed clips still open are closed.
    QByteArray endPage();

    // The pixel height a font gets on a page of `dpi` pixels per inch.
    static int pixelHeight(const QFont& font, double dpi);

private:
    struct State {
        quint32 pen = 0;
        quint32 brush = 0;
        quint32 font = 0;
        quint32 textColour = 0;
        quint32 textAlign = 0;
    };

    void record(quint32 type, const QByteArray& body);
    quint32 object(quint32 createType, const QByteArray& body);
    void selectPen(const QPen& pen);
    void selectBrush(const QBrush& brush);
    void selectFont(const QByteArray& logFont);
    void select(quint32& current, quint32 handle);
    void setTextColour(const QColor& colour);
    void setTextAlign(quint32 align);
    void include(const QRect& r);

    bool m_recording = false;
    QSize m_size;
    double m_dpi = 96;
    QString m_description;
    QByteArray m_body;
    quint32 m_records = 0;
    QRect m_bounds;
    State m_state;
    QList<State> m_saved;
    QHash<QByteArray, quint32> m_objects; // create record type and body -> handle
    quint32 m_nextHandle = 1;
};
