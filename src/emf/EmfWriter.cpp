#include "emf/EmfWriter.h"

#include "emf/EmfRecordType.h"

#include <cmath>
#include <cstring>
#include <QFontMetricsF>
#include <QtEndian>

namespace {

constexpr quint32 headerSize = 108; // with the pixel-format and micrometre fields
constexpr quint32 transparentMode = 1;

// Appends little-endian values to a record body.
class Body {
public:
    Body& u32(quint32 v) {
        char b[4];
        qToLittleEndian(v, b);
        m_bytes.append(b, 4);
        return *this;
    }
    Body& i32(qint32 v) { return u32(quint32(v)); }
    Body& u16(quint16 v) {
        char b[2];
        qToLittleEndian(v, b);
        m_bytes.append(b, 2);
        return *this;
    }
    Body& u8(quint8 v) {
        m_bytes.append(char(v));
        return *this;
    }
    Body& f32(float v) {
        quint32 bits;
        std::memcpy(&bits, &v, 4);
        return u32(bits);
    }
    Body& rect(const QRect& r) { return i32(r.left()).i32(r.top()).i32(r.right()).i32(r.bottom()); }
    Body& point(QPoint p) { return i32(p.x()).i32(p.y()); }
    // UTF-16 text in exactly `units` code units, NUL-padded.
    Body& utf16(const QString& text, int units) {
        for (int i = 0; i < units; ++i)
            u16(i < text.size() ? text.at(i).unicode() : 0);
        return *this;
    }
    Body& pad4() {
        while (m_bytes.size() % 4 != 0)
            m_bytes.append('\0');
        return *this;
    }
    const QByteArray& bytes() const { return m_bytes; }

private:
    QByteArray m_bytes;
};

quint32 colorRef(const QColor& c) {
    QColor rgb = c.toRgb();
    return quint32(rgb.red()) | (quint32(rgb.green()) << 8) | (quint32(rgb.blue()) << 16);
}

quint32 stock(quint32 object) {
    return EmfStockObject::Flag | object;
}

quint32 penStyle(Qt::PenStyle style) {
    switch (style) {
    case Qt::DashLine:
        return 1;
    case Qt::DotLine:
        return 2;
    case Qt::DashDotLine:
        return 3;
    case Qt::DashDotDotLine:
        return 4;
    case Qt::NoPen:
        return 5;
    case Qt::SolidLine:
    case Qt::CustomDashLine:
    case Qt::MPenStyle:
        break;
    }
    return 0;
}

// Hatch styles of a hatched brush, or -1 for a brush drawn solid.
int hatchStyle(Qt::BrushStyle style) {
    switch (style) {
    case Qt::HorPattern:
        return 0;
    case Qt::VerPattern:
        return 1;
    case Qt::FDiagPattern:
        return 2;
    case Qt::BDiagPattern:
        return 3;
    case Qt::CrossPattern:
        return 4;
    case Qt::DiagCrossPattern:
        return 5;
    case Qt::NoBrush:
    case Qt::SolidPattern:
    case Qt::Dense1Pattern:
    case Qt::Dense2Pattern:
    case Qt::Dense3Pattern:
    case Qt::Dense4Pattern:
    case Qt::Dense5Pattern:
    case Qt::Dense6Pattern:
    case Qt::Dense7Pattern:
    case Qt::LinearGradientPattern:
    case Qt::RadialGradientPattern:
    case Qt::ConicalGradientPattern:
    case Qt::TexturePattern:
        break;
    }
    return -1;
}

QFont atPixels(const QFont& font, int pixels) {
    QFont f(font);
    f.setPixelSize(pixels);
    return f;
}

// The font as a LOGFONTW followed by the extended names (full name, style,
// script) and the version fields, as other readers expect a 320-byte font.
QByteArray logFont(const QFont& font, int pixels) {
    Body b;
    b.i32(-pixels).i32(0).i32(0).i32(0);
    b.i32(qBound(1, int(font.weight()), 1000));
    b.u8(font.italic() ? 1 : 0).u8(font.underline() ? 1 : 0).u8(font.strikeOut() ? 1 : 0);
    b.u8(1); // default character set
    b.u8(0); // default output precision
    b.u8(0); // default clip precision
    b.u8(0); // default quality
    b.u8(0); // default pitch and family
    b.utf16(font.family().left(31), 32);
    b.utf16(font.family().left(63), 64); // full name
    b.utf16(QString(), 32);              // style
    b.u32(0).u32(0).u32(0).u32(0).u32(0).u32(
        0); // version, style size, match, reserved, vendor, culture
    for (int i = 0; i < 10; ++i)
        b.u8(0); // panose: any
    b.pad4();
    return b.bytes();
}

} // namespace

int EmfWriter::pixelHeight(const QFont& font, double dpi) {
    if (font.pixelSize() > 0)
        return font.pixelSize();
    return qMax(1, int(std::lround(font.pointSizeF() * dpi / 72.0)));
}

void EmfWriter::beginPage(QSize sizePx, double dpi, const QString& description) {
    Q_ASSERT(!m_recording);
    Q_ASSERT(sizePx.width() > 0 && sizePx.height() > 0 && dpi > 0);
    m_recording = true;
    m_size = sizePx;
    m_dpi = dpi;
    m_description = description;
    m_body.clear();
    m_records = 0;
    m_bounds = QRect();
    m_state = State{stock(EmfStockObject::BlackPen), stock(EmfStockObject::WhiteBrush),
                    stock(EmfStockObject::SystemFont), 0, 0};
    m_saved.clear();
    m_objects.clear();
    m_nextHandle = 1;
    record(EmfRecordType::SetBkMode, Body().u32(transparentMode).bytes());
}

void EmfWriter::record(quint32 type, const QByteArray& body) {
    Q_ASSERT(body.size() % 4 == 0);
    Body head;
    head.u32(type).u32(quint32(body.size() + 8));
    m_body += head.bytes();
    m_body += body;
    ++m_records;
}

quint32 EmfWriter::object(quint32 createType, const QByteArray& body) {
    QByteArray key = QByteArray::number(createType) + ':' + body;
    auto found = m_objects.constFind(key);
    if (found != m_objects.constEnd())
        return *found;
    quint32 handle = m_nextHandle++;
    record(createType, Body().u32(handle).bytes() + body);
    m_objects.insert(key, handle);
    return handle;
}

void EmfWriter::select(quint32& current, quint32 handle) {
    if (current == handle)
        return;
    record(EmfRecordType::SelectObject, Body().u32(handle).bytes());
    current = handle;
}

void EmfWriter::selectPen(const QPen& pen) {
    if (pen.style() == Qt::NoPen) {
        select(m_state.pen, stock(EmfStockObject::NullPen));
        return;
    }
    Body b;
    b.u32(penStyle(pen.style())).i32(pen.width()).i32(0).u32(colorRef(pen.color()));
    select(m_state.pen, object(EmfRecordType::CreatePen, b.bytes()));
}

void EmfWriter::selectBrush(const QBrush& brush) {
    if (brush.style() == Qt::NoBrush) {
        select(m_state.brush, stock(EmfStockObject::NullBrush));
        return;
    }
    int hatch = hatchStyle(brush.style());
    Body b;
    b.u32(hatch < 0 ? 0 : 2).u32(colorRef(brush.color())).u32(hatch < 0 ? 0 : quint32(hatch));
    select(m_state.brush, object(EmfRecordType::CreateBrushIndirect, b.bytes()));
}

void EmfWriter::selectFont(const QByteArray& font) {
    select(m_state.font, object(EmfRecordType::ExtCreateFontIndirectW, font));
}

void EmfWriter::setTextColour(const QColor& colour) {
    quint32 ref = colorRef(colour);
    if (ref == m_state.textColour)
        return;
    record(EmfRecordType::SetTextColor, Body().u32(ref).bytes());
    m_state.textColour = ref;
}

void EmfWriter::setTextAlign(quint32 align) {
    if (align == m_state.textAlign)
        return;
    record(EmfRecordType::SetTextAlign, Body().u32(align).bytes());
    m_state.textAlign = align;
}

void EmfWriter::include(const QRect& r) {
    m_bounds = m_bounds.isNull() ? r : m_bounds.united(r);
}

void EmfWriter::text(QPoint pos, const QString& text, const QFont& font, const QColor& colour,
                     Qt::Alignment alignment) {
    Q_ASSERT(m_recording);
    if (text.isEmpty())
        return;
    const int pixels = pixelHeight(font, m_dpi);
    const QFont measured = atPixels(font, pixels);
    const QFontMetricsF metrics(measured);

    // Advances per UTF-16 unit, rounded on the running total so that the
    // widths add up to the measured width without drift.
    QList<qint32> dx;
    dx.reserve(text.size());
    double running = 0;
    qint32 placed = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text.at(i).isHighSurrogate() && i + 1 < text.size()) {
            running += metrics.horizontalAdvance(text.mid(i, 2));
            qint32 next = qint32(std::lround(running));
            dx.append(next - placed);
            dx.append(0);
            placed = next;
            ++i;
            continue;
        }
        running += metrics.horizontalAdvance(text.at(i));
        qint32 next = qint32(std::lround(running));
        dx.append(next - placed);
        placed = next;
    }
    const int width = placed;

    quint32 align = EmfTextAlign::Left;
    int left = pos.x();
    if (alignment & Qt::AlignRight) {
        align = EmfTextAlign::Right;
        left = pos.x() - width;
    } else if (alignment & Qt::AlignHCenter) {
        align = EmfTextAlign::Center;
        left = pos.x() - width / 2;
    }
    const int ascent = int(std::ceil(metrics.ascent()));
    const int descent = int(std::ceil(metrics.descent()));
    int top = pos.y();
    if (alignment & Qt::AlignBaseline) {
        align |= EmfTextAlign::Baseline;
        top = pos.y() - ascent;
    } else if (alignment & Qt::AlignBottom) {
        align |= EmfTextAlign::Bottom;
        top = pos.y() - ascent - descent;
    }
    const QRect box(left, top, qMax(1, width), ascent + descent);

    selectFont(logFont(measured, pixels));
    setTextColour(colour);
    setTextAlign(align);

    const quint32 fixed = 76; // record header, bounds, graphics mode, scales and the text block
    const quint32 stringBytes = quint32((text.size() * 2 + 3) / 4 * 4);
    Body b;
    b.rect(box);
    b.u32(1);        // compatible graphics mode
    b.f32(0).f32(0); // scales: unused in that mode
    b.point(pos);
    b.u32(quint32(text.size()));
    b.u32(fixed);                  // string offset from the record's start
    b.u32(0);                      // options: no opaque box, no clipping to it
    b.i32(0).i32(0).i32(0).i32(0); // no box
    b.u32(fixed + stringBytes);    // advances offset
    b.utf16(text, int(text.size()));
    b.pad4();
    for (qint32 d : dx)
        b.i32(d);
    record(EmfRecordType::ExtTextOutW, b.bytes());
    include(box);
}

void EmfWriter::line(QPoint from, QPoint to, const QPen& pen) {
    Q_ASSERT(m_recording);
    if (pen.style() == Qt::NoPen)
        return;
    selectPen(pen);
    record(EmfRecordType::MoveToEx, Body().point(from).bytes());
    record(EmfRecordType::LineTo, Body().point(to).bytes());
    const int half = qMax(1, pen.width()) / 2;
    include(QRect(from, to).normalized().adjusted(-half, -half, half, half));
}

void EmfWriter::rect(const QRect& r, const QPen& pen, const QBrush& brush) {
    Q_ASSERT(m_recording);
    if (pen.style() == Qt::NoPen && brush.style() == Qt::NoBrush)
        return;
    selectPen(pen);
    selectBrush(brush);
    // The rectangle record excludes its right and bottom edge.
    record(EmfRecordType::Rectangle, Body().rect(r.normalized().adjusted(0, 0, 1, 1)).bytes());
    include(r.normalized());
}

void EmfWriter::ellipse(const QRect& r, const QPen& pen, const QBrush& brush) {
    Q_ASSERT(m_recording);
    if (pen.style() == Qt::NoPen && brush.style() == Qt::NoBrush)
        return;
    selectPen(pen);
    selectBrush(brush);
    // Like the rectangle record, the bounding box excludes its right and bottom edge.
    record(EmfRecordType::Ellipse, Body().rect(r.normalized().adjusted(0, 0, 1, 1)).bytes());
    include(r.normalized());
}

void EmfWriter::pushClip(const QRect& r) {
    Q_ASSERT(m_recording);
    record(EmfRecordType::SaveDc, {});
    m_saved.append(m_state);
    // The clip rectangle excludes its right and bottom edge.
    record(EmfRecordType::IntersectClipRect,
           Body().rect(r.normalized().adjusted(0, 0, 1, 1)).bytes());
}

void EmfWriter::popClip() {
    Q_ASSERT(m_recording);
    Q_ASSERT(!m_saved.isEmpty());
    if (m_saved.isEmpty())
        return;
    record(EmfRecordType::RestoreDc, Body().i32(-1).bytes());
    m_state = m_saved.takeLast();
}

QByteArray EmfWriter::endPage() {
    Q_ASSERT(m_recording);
    while (!m_saved.isEmpty())
        popClip();
    // Stock objects back in, then every object of the page deleted.
    select(m_state.pen, stock(EmfStockObject::BlackPen));
    select(m_state.brush, stock(EmfStockObject::WhiteBrush));
    select(m_state.font, stock(EmfStockObject::SystemFont));
    for (quint32 handle = 1; handle < m_nextHandle; ++handle)
        record(EmfRecordType::DeleteObject, Body().u32(handle).bytes());
    record(EmfRecordType::Eof, Body().u32(0).u32(16).u32(20).bytes());

    Body description;
    quint32 descriptionChars = 0;
    if (!m_description.isEmpty()) {
        QString text = m_description + QChar(0) + QChar(0);
        descriptionChars = quint32(text.size());
        description.utf16(text, int(text.size())).pad4();
    }
    const quint32 headerBytes = headerSize + quint32(description.bytes().size());
    const quint32 total = headerBytes + quint32(m_body.size());

    auto hundredthsMm = [&](int px) { return qint32(std::lround(px * 2540.0 / m_dpi)); };
    auto micrometres = [&](int px) { return qint32(std::lround(px * 25400.0 / m_dpi)); };
    // An empty page has the empty bounds 0, 0, -1, -1.
    const QRect bounds = m_bounds.isNull() ? QRect(QPoint(0, 0), QPoint(-1, -1)) : m_bounds;

    Body h;
    h.u32(EmfRecordType::Header).u32(headerBytes);
    h.rect(bounds);
    h.i32(0).i32(0).i32(hundredthsMm(m_size.width())).i32(hundredthsMm(m_size.height()));
    h.u32(0x464D4520).u32(0x10000);
    h.u32(total).u32(m_records + 1);
    h.u16(quint16(m_nextHandle)).u16(0);
    h.u32(descriptionChars).u32(descriptionChars ? headerSize : 0);
    h.u32(0); // palette entries
    h.i32(m_size.width()).i32(m_size.height());
    h.i32(qint32(std::lround(m_size.width() * 25.4 / m_dpi)))
        .i32(qint32(std::lround(m_size.height() * 25.4 / m_dpi)));
    h.u32(0).u32(0).u32(0); // no pixel format, no OpenGL
    h.i32(micrometres(m_size.width())).i32(micrometres(m_size.height()));
    Q_ASSERT(quint32(h.bytes().size()) == headerSize);

    QByteArray out = h.bytes() + description.bytes() + m_body;
    m_recording = false;
    m_body.clear();
    m_objects.clear();
    return out;
}
