#include "emf/EmfPlayer.h"

#include "emf/EmfCost.h"
#include "emf/EmfDib.h"
#include "emf/EmfRecordType.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <QFontMetricsF>
#include <QHash>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <QRegion>
#include <variant>

namespace {

namespace T = EmfRecordType;

// Mapping modes of SETMAPMODE.
enum MapMode : quint32 {
    MmText = 1,
    MmLoMetric = 2,
    MmHiMetric = 3,
    MmLoEnglish = 4,
    MmHiEnglish = 5,
    MmTwips = 6,
    MmIsotropic = 7,
    MmAnisotropic = 8,
};

constexpr int maxSavedStates = 1024;
constexpr double coordinateLimit = 1e7; // beyond this a primitive is certainly off the page

// What drawing may cost, in EmfCost's units (about a third of a microsecond each).
// The outline of one painter call may cost at most `callLimit`: the rasterizer's
// work on a single outline grows faster than the outline (it starts its bands again
// when they overflow), so wide lines are stroked in calls of at most `strokeCall`.
//
// What a whole page may spend grows with the visible area, counted by its width
// plus height `span`, taken as at least `smallestSpan` (a Letter page at 96 dpi
// is 1872) and at most `largestSpan` (A4 at 600 dpi is 11977), so that a
// thumbnail may spend what the page at 96 dpi may. Shapes may spend `shapeShare`
// times the geometric mean of the span and `smallestSpan` (each cell costs more
// on a taller device, so the allowance grows more slowly than the span); texts
// and images `pieceShare` times the span squared over `smallestSpan` (the same
// page of text at k times the resolution costs about k squared as much: glyphs
// larger than the cache takes are filled as outlines).
constexpr double callLimit = 40000;
constexpr double strokeCall = 10000;
constexpr double shapeShare = 120;
constexpr double pieceShare = 100;
constexpr double smallestSpan = 2000;
constexpr double largestSpan = 12000;

struct Pen {
    QColor colour = Qt::black;
    double width = 0; // logical units; 0 = one device pixel
    quint32 style = 0;
    bool geometric = false;
};

struct Font {
    QString family;
    qint32 height = 0;
    qint32 escapement = 0;
    qint32 weight = 400;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;
};

using GdiObject = std::variant<Pen, QBrush, Font>;

struct Dc {
    quint32 mapMode = MmText;
    QPointF windowOrg;
    QPointF viewportOrg;
    QSizeF windowExt{1, 1};
    QSizeF viewportExt{1, 1};
    QTransform world;
    Pen pen;
    QBrush brush{Qt::white};
    Font font;
    QColor textColour = Qt::black;
    QColor bkColour = Qt::white;
    quint32 bkMode = 2; // opaque
    quint32 textAlign = 0;
    quint32 polyFillMode = 1;         // alternate
    std::optional<QPainterPath> clip; // target coordinates
    quint64 clipSerial = 0;           // tells this clip from every other one of the replay
    QPointF current;                  // logical coordinates
    bool clockwiseArcs = false;
    bool halftone = false; // stretched bitmaps are smoothed only in the halftone stretch mode
};

bool isSane(double v) {
    return std::isfinite(v) && std::fabs(v) < 1e12;
}

double scaleOf(const QTransform& t) {
    return std::sqrt(std::fabs(t.determinant()));
}

QColor fromColorRef(quint32 ref) {
    return QColor(int(ref & 0xFF), int((ref >> 8) & 0xFF), int((ref >> 16) & 0xFF));
}

QString utf16At(QByteArrayView bytes, qsizetype units) {
    QString s;
    s.reserve(units);
    for (qsizetype i = 0; i < units; ++i) {
        char16_t c = char16_t(quint8(bytes[2 * i]) | (quint8(bytes[2 * i + 1]) << 8));
        s.append(QChar(c));
    }
    return s;
}

// 8-bit text in the Western Windows code page: Latin-1 but for 0x80 to 0x9F.
QString latin1At(QByteArrayView bytes) {
    static const char16_t high[32] = {
        0x20AC, 0xFFFD, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
        0x2039, 0x0152, 0xFFFD, 0x017D, 0xFFFD, 0xFFFD, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
        0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0xFFFD, 0x017E, 0x0178};
    QString s = QString::fromLatin1(bytes.data(), bytes.size());
    for (QChar& c : s) {
        if (c.unicode() >= 0x80 && c.unicode() < 0xA0)
            c = QChar(high[c.unicode() - 0x80]);
    }
    return s;
}

QString faceName(QByteArrayView bytes) {
    QString name = utf16At(bytes, 32);
    qsizetype nul = name.indexOf(QChar(0));
    return nul < 0 ? name : name.left(nul);
}

// The interpreter of one replay. With no painter it only follows the state,
// collecting texts.
class Replay {
public:
    Replay(const EmfDocument& document, QPainter* painter, const QRectF& target,
           QList<EmfText>* texts)
        : m_doc(document)
        , m_painter(painter)
        , m_target(target)
        , m_texts(texts) {
        const EmfHeader& h = m_doc.header();
        m_pxPerMm = QSizeF(h.pixelsPerMmX(), h.pixelsPerMmY());
        QRectF picture = EmfPlayer(document).pictureRect();
        m_toTarget = QTransform::fromTranslate(-picture.left(), -picture.top()) *
                     QTransform::fromScale(target.width() / picture.width(),
                                           target.height() / picture.height()) *
                     QTransform::fromTranslate(target.left(), target.top());
        m_everything.addRect(
            target.adjusted(-target.width(), -target.height(), target.width(), target.height()));
        if (m_painter)
            measureDevice();
    }

    EmfPlayer::Statistics run() {
        if (m_painter) {
            m_painter->save();
            m_painter->setClipRect(m_target);
            m_painter->setRenderHint(QPainter::Antialiasing, true);
        }
        for (const EmfRecord& record : m_doc.records()) {
            EmfBytes r = m_doc.recordBytes(record);
            m_refused = false;
            Outcome outcome = step(record.type, r);
            if (m_refused)
                outcome = Outcome::Refused;
            switch (outcome) {
            case Outcome::Played:
                ++m_stats.played;
                break;
            case Outcome::Skipped:
                ++m_stats.skipped;
                break;
            case Outcome::Damaged:
                ++m_stats.damaged;
                break;
            case Outcome::Refused:
                ++m_stats.damaged;
                ++m_stats.refused;
                break;
            }
            if (record.type == T::Eof)
                break;
        }
        if (m_painter)
            m_painter->restore();
        return m_stats;
    }

private:
    enum class Outcome { Played, Skipped, Damaged, Refused };

    // --- what drawing may cost ----------------------------------------------

    // The part of the target that can show on the device (inside the device and
    // the area being repainted), in target coordinates and in device pixels, and
    // the allowances of a page drawn there.
    void measureDevice() {
        m_toDevice = m_painter->combinedTransform();
        QRectF visible = m_toDevice.mapRect(m_target);
        if (const QPaintDevice* device = m_painter->device())
            visible = visible.intersected(QRectF(0, 0, device->width(), device->height()));
        if (const QPaintEngine* engine = m_painter->paintEngine()) {
            const QRegion repainted = engine->systemClip();
            if (!repainted.isEmpty())
                visible = visible.intersected(QRectF(repainted.boundingRect()));
        }
        if (visible.isEmpty())
            visible = QRectF();
        m_deviceWindow = visible;
        m_window = m_toDevice.inverted().mapRect(visible);
        m_deviceScale = std::max(scaleOf(m_toDevice), 1e-9);
        const double span =
            std::clamp(visible.width() + visible.height(), smallestSpan, largestSpan);
        m_shapeAllowance = shapeShare * std::sqrt(span * smallestSpan);
        m_pieceAllowance = pieceShare * span * span / smallestSpan;
    }

    QPainterPath onDevice(const QPainterPath& path) const {
        return m_toDevice.isIdentity() ? path : m_toDevice.map(path);
    }

    // The visible window grown by `pixels` device pixels, in target coordinates.
    QRectF window(double pixels) const {
        const double d = pixels / m_deviceScale;
        return m_window.isEmpty() ? QRectF() : m_window.adjusted(-d, -d, d, d);
    }

    // Spends `cost` of shapes, drawn in calls of which the dearest costs `dearest`,
    // or refuses the record being played.
    bool afford(double cost, double dearest) {
        if (!(cost <= m_shapeAllowance - m_shapesSpent && dearest <= callLimit)) {
            m_refused = true;
            return false;
        }
        m_shapesSpent += cost;
        return true;
    }

    // Spends `cost` of texts and images, or refuses the record being played.
    bool affordPieces(double cost) {
        if (!(cost <= m_pieceAllowance - m_piecesSpent)) {
            m_refused = true;
            return false;
        }
        m_piecesSpent += cost;
        return true;
    }

    // --- coordinate mapping -------------------------------------------------

    QSizeF fixedScale(quint32 mode) const {
        // Device pixels per logical unit of each fixed mode; y grows upwards.
        double perMm = 0;
        switch (mode) {
        case MmLoMetric:
            perMm = 0.1;
            break;
        case MmHiMetric:
            perMm = 0.01;
            break;
        case MmLoEnglish:
            perMm = 0.254;
            break;
        case MmHiEnglish:
            perMm = 0.0254;
            break;
        case MmTwips:
            perMm = 25.4 / 1440.0;
            break;
        default:
            return QSizeF(1, 1);
        }
        return QSizeF(m_pxPerMm.width() * perMm, -m_pxPerMm.height() * perMm);
    }

    QTransform pageTransform() const {
        double sx = 1, sy = 1;
        switch (m_dc.mapMode) {
        case MmIsotropic:
        case MmAnisotropic: {
            sx = m_dc.viewportExt.width() / m_dc.windowExt.width();
            sy = m_dc.viewportExt.height() / m_dc.windowExt.height();
            if (m_dc.mapMode == MmIsotropic) {
                double s = std::min(std::fabs(sx), std::fabs(sy));
                sx = std::copysign(s, sx);
                sy = std::copysign(s, sy);
            }
            break;
        }
        case MmText:
            break;
        default: {
            QSizeF s = fixedScale(m_dc.mapMode);
            sx = s.width();
            sy = s.height();
        }
        }
        return QTransform::fromTranslate(-m_dc.windowOrg.x(), -m_dc.windowOrg.y()) *
               QTransform::fromScale(sx, sy) *
               QTransform::fromTranslate(m_dc.viewportOrg.x(), m_dc.viewportOrg.y());
    }

    QTransform logicalToTarget() const { return m_dc.world * pageTransform() * m_toTarget; }

    static bool reasonable(const QRectF& r) {
        return isSane(r.left()) && isSane(r.top()) && isSane(r.right()) && isSane(r.bottom()) &&
               std::fabs(r.left()) < coordinateLimit && std::fabs(r.top()) < coordinateLimit &&
               std::fabs(r.right()) < coordinateLimit && std::fabs(r.bottom()) < coordinateLimit;
    }

    // --- painting -----------------------------------------------------------

    // A new clip (a restored state brings back its own, already known to the painter).
    void clipChanged() { m_dc.clipSerial = ++m_clipSerials; }

    // What handing the clip to the painter costs, when it has changed since.
    double clipCost() const {
        if (!m_painter || m_dc.clipSerial == m_appliedClip)
            return 0;
        return EmfCost::clipCombine((m_dc.clip ? m_dc.clip->elementCount() : 0) + 5);
    }

    void applyClip() {
        if (!m_painter || m_dc.clipSerial == m_appliedClip)
            return;
        m_appliedClip = m_dc.clipSerial;
        QPainterPath targetPath;
        targetPath.addRect(m_target);
        m_painter->setClipPath(m_dc.clip ? targetPath.intersected(*m_dc.clip) : targetPath);
    }

    QPen qpen(const QTransform& t) const {
        const Pen& p = m_dc.pen;
        quint32 style = p.style & 0xF;
        if (style == 5)
            return Qt::NoPen;
        double width = p.width * scaleOf(m_dc.world * pageTransform());
        width = std::max(width, 1.0) * scaleOf(m_toTarget);
        width = std::min(width, 4 * (m_target.width() + m_target.height()));
        QPen pen(p.colour, width < 1.0 ? 0.0 : width);
        switch (style) {
        case 1:
            pen.setStyle(Qt::DashLine);
            break;
        case 2:
        case 8:
            pen.setStyle(Qt::DotLine);
            break;
        case 3:
            pen.setStyle(Qt::DashDotLine);
            break;
        case 4:
            pen.setStyle(Qt::DashDotDotLine);
            break;
        default:
            pen.setStyle(Qt::SolidLine);
        }
        if (p.geometric) {
            quint32 cap = p.style & 0xF00;
            pen.setCapStyle(cap == 0x100   ? Qt::SquareCap
                            : cap == 0x200 ? Qt::FlatCap
                                           : Qt::RoundCap);
            quint32 join = p.style & 0xF000;
            pen.setJoinStyle(join == 0x1000   ? Qt::BevelJoin
                             : join == 0x2000 ? Qt::MiterJoin
                                              : Qt::RoundJoin);
        } else {
            pen.setCapStyle(Qt::RoundCap);
            pen.setJoinStyle(Qt::RoundJoin);
        }
        Q_UNUSED(t);
        return pen;
    }

    Qt::FillRule fillRule() const {
        return m_dc.polyFillMode == 2 ? Qt::WindingFill : Qt::OddEvenFill;
    }

    // Draws a shape given in logical coordinates, or adds it to the path being built.
    void shape(QPainterPath logical, bool fill, bool stroke) {
        const QTransform t = logicalToTarget();
        QPainterPath path = t.map(logical);
        if (!reasonable(path.boundingRect()))
            return;
        if (m_inPath) {
            m_path.addPath(path);
            return;
        }
        paint(path, fill, stroke);
    }

    // A stroke ready to draw: its calls (each a path and the dash offset it starts
    // at), what they cost together and what the dearest outline costs.
    struct Stroke {
        QList<std::pair<QPainterPath, qreal>> parts;
        double cost = 0;
        double dearest = 0;
    };

    // Lines of one device pixel or less are drawn by Qt pixel by pixel, each cut to
    // the device. Wider pens are outlined and filled: their lines are cut to the
    // visible window first (grown by the pen's reach, so nothing that shows
    // changes) and stroked in calls of bounded cost.
    Stroke strokeOf(const QPainterPath& path, const QPen& pen) const {
        Stroke s;
        const double width = pen.widthF() * m_deviceScale;
        if (width <= 1) { // its work grows as its length does, however long
            s.parts.append({path, pen.dashOffset()});
            s.cost = EmfCost::thinStroke(onDevice(path), m_deviceWindow);
            return s;
        }
        const bool dashed = pen.style() != Qt::SolidLine;
        const QRectF cut = window(width + 2);
        const bool inside = cut.contains(path.controlPointRect());
        if (inside) {
            const EmfCost::Cost cost =
                EmfCost::stroke(onDevice(path), width, dashed, m_deviceWindow);
            if (cost.outline <= strokeCall) {
                s.parts.append({path, pen.dashOffset()});
                s.cost = cost.total();
                s.dearest = cost.outline;
                return s;
            }
        }
        const QList<EmfCost::Run> runs =
            EmfCost::split(inside ? EmfCost::runsOf(path) : EmfCost::cutForStroke(path, cut), width,
                           m_toDevice, strokeCall);
        QPainterPath call;
        qreal offset = pen.dashOffset();
        auto flush = [&] {
            if (call.isEmpty())
                return;
            const EmfCost::Cost cost =
                EmfCost::stroke(onDevice(call), width, dashed, m_deviceWindow);
            s.cost += cost.total() + 16; // and the call itself
            s.dearest = std::max(s.dearest, cost.outline);
            s.parts.append({call, offset});
            call = QPainterPath();
        };
        double callCost = 0;
        for (const EmfCost::Run& run : runs) {
            QPainterPath part;
            part.addPolygon(run.points);
            if (run.closed)
                part.closeSubpath();
            const double cost =
                EmfCost::stroke(onDevice(part), width, dashed, m_deviceWindow).outline;
            // A dashed pen keeps its dashes in step from where each run begins.
            if (dashed || callCost + cost > strokeCall) {
                flush();
                callCost = 0;
            }
            offset = pen.dashOffset() + run.start / pen.widthF();
            call.addPath(part);
            callCost += cost;
        }
        flush();
        return s;
    }

    void paint(QPainterPath path, bool fill, bool stroke) {
        if (!m_painter)
            return;
        path.setFillRule(fillRule());
        const bool filling = fill && m_dc.brush.style() != Qt::NoBrush;
        const QPen pen = stroke ? qpen(logicalToTarget()) : QPen(Qt::NoPen);
        const bool stroking = pen.style() != Qt::NoPen;
        if (!filling && !stroking)
            return;
        // Both are weighed before either is drawn, so that a refused record draws nothing.
        EmfCost::Cost fillCost;
        QPainterPath area;
        if (filling) {
            area = EmfCost::cutForFill(path, window(2));
            fillCost = EmfCost::fill(onDevice(area), m_deviceWindow);
        }
        Stroke outline;
        if (stroking)
            outline = strokeOf(path, pen);
        if (!afford(fillCost.total() + outline.cost + clipCost(),
                    std::max(fillCost.outline, outline.dearest)))
            return;
        applyClip();
        if (filling)
            m_painter->fillPath(area, m_dc.brush);
        for (const auto& [part, offset] : std::as_const(outline.parts)) {
            QPen p = pen;
            if (p.style() != Qt::SolidLine)
                p.setDashOffset(offset);
            m_painter->strokePath(part, p);
        }
    }

    // A line from the current position, into the path or drawn.
    void lineTo(QPointF p) {
        const QTransform t = logicalToTarget();
        QPointF a = t.map(m_dc.current), b = t.map(p);
        m_dc.current = p;
        if (!reasonable(QRectF(a, b)))
            return;
        if (m_inPath) {
            if (m_path.elementCount() == 0 || m_path.currentPosition() != a)
                m_path.moveTo(a);
            m_path.lineTo(b);
            return;
        }
        QPainterPath path(a);
        path.lineTo(b);
        paint(path, false, true);
    }

    // --- records ------------------------------------------------------------

    std::optional<QPointF> pointL(const EmfBytes& r, qint64 at) const {
        auto x = r.i32(at), y = r.i32(at + 4);
        if (!x || !y)
            return std::nullopt;
        return QPointF(*x, *y);
    }

    std::optional<QRectF> rectL(const EmfBytes& r, qint64 at) const {
        auto a = pointL(r, at), b = pointL(r, at + 8);
        if (!a || !b)
            return std::nullopt;
        return QRectF(*a, *b).normalized();
    }

    std::optional<QSizeF> sizeL(const EmfBytes& r, qint64 at) const {
        auto p = pointL(r, at);
        if (!p)
            return std::nullopt;
        return QSizeF(p->x(), p->y());
    }

    // Points of a poly record: count at 24, points at 28; 16-bit variants take 4 bytes a point.
    std::optional<QList<QPointF>> points(const EmfBytes& r, bool small, qint64 countAt = 24) const {
        auto count = r.u32(countAt);
        const qint64 first = countAt + 4;
        const qint64 each = small ? 4 : 8;
        if (!count || !r.holds(first, qint64(*count) * each))
            return std::nullopt;
        QList<QPointF> list;
        list.reserve(*count);
        for (quint32 i = 0; i < *count; ++i) {
            qint64 at = first + i * each;
            if (small)
                list.append(QPointF(*r.i16(at), *r.i16(at + 2)));
            else
                list.append(QPointF(*r.i32(at), *r.i32(at + 4)));
        }
        return list;
    }

    static QPainterPath polyPath(const QList<QPointF>& pts, bool close, bool bezier) {
        QPainterPath path;
        if (pts.isEmpty())
            return path;
        path.moveTo(pts.first());
        if (bezier) {
            for (qsizetype i = 1; i + 2 < pts.size(); i += 3)
                path.cubicTo(pts[i], pts[i + 1], pts[i + 2]);
        } else {
            for (qsizetype i = 1; i < pts.size(); ++i)
                path.lineTo(pts[i]);
        }
        if (close)
            path.closeSubpath();
        return path;
    }

    Outcome poly(const EmfBytes& r, bool small, bool close, bool bezier) {
        auto pts = points(r, small);
        if (!pts)
            return Outcome::Damaged;
        if (pts->size() < 2)
            return Outcome::Played;
        shape(polyPath(*pts, close, bezier), close, true);
        return Outcome::Played;
    }

    // POLYLINETO and POLYBEZIERTO: from the current position, which moves to the last point.
    Outcome polyTo(const EmfBytes& r, bool small, bool bezier) {
        auto pts = points(r, small);
        if (!pts)
            return Outcome::Damaged;
        if (pts->isEmpty())
            return Outcome::Played;
        pts->prepend(m_dc.current);
        m_dc.current = pts->last();
        if (m_inPath) {
            const QTransform t = logicalToTarget();
            QPainterPath path = t.map(polyPath(*pts, false, bezier));
            if (!reasonable(path.boundingRect()))
                return Outcome::Played;
            QPointF start = t.map(pts->first());
            if (m_path.elementCount() == 0 || m_path.currentPosition() != start)
                m_path.moveTo(start);
            m_path.connectPath(path);
            return Outcome::Played;
        }
        shape(polyPath(*pts, false, bezier), false, true);
        return Outcome::Played;
    }

    // POLYPOLYGON and POLYPOLYLINE: counts at 24, 28; the count list, then the points.
    Outcome polyPoly(const EmfBytes& r, bool small, bool close) {
        auto polys = r.u32(24), total = r.u32(28);
        const qint64 each = small ? 4 : 8;
        if (!polys || !total || !r.holds(32, qint64(*polys) * 4 + qint64(*total) * each))
            return Outcome::Damaged;
        QPainterPath path;
        qint64 at = 32 + qint64(*polys) * 4;
        quint64 used = 0;
        for (quint32 i = 0; i < *polys; ++i) {
            quint32 n = *r.u32(32 + qint64(i) * 4);
            if (used + n > *total)
                return Outcome::Damaged;
            QList<QPointF> pts;
            pts.reserve(n);
            for (quint32 k = 0; k < n; ++k, at += each)
                pts.append(small ? QPointF(*r.i16(at), *r.i16(at + 2))
                                 : QPointF(*r.i32(at), *r.i32(at + 4)));
            used += n;
            path.addPath(polyPath(pts, close, false));
        }
        shape(path, close, true);
        return Outcome::Played;
    }

    // ARC, CHORD, PIE, ARCTO: a box, a start and an end point.
    Outcome arc(const EmfBytes& r, quint32 type) {
        auto box = rectL(r, 8);
        auto start = pointL(r, 24), end = pointL(r, 32);
        if (!box || !start || !end)
            return Outcome::Damaged;
        QPointF c = box->center();
        double a0 = QLineF(c, *start).angle();
        double a1 = QLineF(c, *end).angle();
        double sweep = a1 - a0;
        if (m_dc.clockwiseArcs) {
            if (sweep >= 0)
                sweep -= 360;
        } else if (sweep <= 0) {
            sweep += 360;
        }
        QPainterPath path;
        if (type == T::Pie) {
            path.moveTo(c);
            path.arcTo(*box, a0, sweep);
            path.closeSubpath();
        } else {
            path.arcMoveTo(*box, a0);
            if (type == T::ArcTo) {
                QPointF begin = path.currentPosition();
                path = QPainterPath(m_dc.current);
                path.lineTo(begin);
            }
            path.arcTo(*box, a0, sweep);
            if (type == T::Chord)
                path.closeSubpath();
        }
        if (type == T::ArcTo)
            m_dc.current = path.currentPosition();
        shape(path, type == T::Chord || type == T::Pie, true);
        return Outcome::Played;
    }

    // --- objects ------------------------------------------------------------

    void selectStock(quint32 index) {
        namespace S = EmfStockObject;
        switch (index) {
        case S::WhiteBrush:
        case S::DcBrush:
            m_dc.brush = QBrush(Qt::white);
            break;
        case S::LtGrayBrush:
            m_dc.brush = QBrush(QColor(192, 192, 192));
            break;
        case S::GrayBrush:
            m_dc.brush = QBrush(QColor(128, 128, 128));
            break;
        case S::DkGrayBrush:
            m_dc.brush = QBrush(QColor(64, 64, 64));
            break;
        case S::BlackBrush:
            m_dc.brush = QBrush(Qt::black);
            break;
        case S::NullBrush:
            m_dc.brush = QBrush(Qt::NoBrush);
            break;
        case S::WhitePen:
            m_dc.pen = Pen{Qt::white, 0, 0, false};
            break;
        case S::BlackPen:
        case S::DcPen:
            m_dc.pen = Pen{Qt::black, 0, 0, false};
            break;
        case S::NullPen:
            m_dc.pen = Pen{Qt::black, 0, 5, false};
            break;
        case S::OemFixedFont:
        case S::AnsiFixedFont:
        case S::SystemFixedFont:
            m_dc.font = Font{QStringLiteral("Monospace"), 0, 0, 400, false, false, false};
            break;
        case S::AnsiVarFont:
        case S::SystemFont:
        case S::DeviceDefaultFont:
        case S::DefaultGuiFont:
            m_dc.font = Font{};
            break;
        default:
            break;
        }
    }

    Outcome selectObject(const EmfBytes& r) {
        auto index = r.u32(8);
        if (!index)
            return Outcome::Damaged;
        if (*index & EmfStockObject::Flag) {
            selectStock(*index & ~EmfStockObject::Flag);
            return Outcome::Played;
        }
        auto found = m_objects.constFind(*index);
        if (found == m_objects.constEnd())
            return Outcome::Skipped;
        if (const Pen* pen = std::get_if<Pen>(&*found))
            m_dc.pen = *pen;
        else if (const QBrush* brush = std::get_if<QBrush>(&*found))
            m_dc.brush = *brush;
        else if (const Font* font = std::get_if<Font>(&*found))
            m_dc.font = *font;
        return Outcome::Played;
    }

    static QBrush logBrush(quint32 style, QColor colour, quint32 hatch) {
        switch (style) {
        case 1: // null
            return QBrush(Qt::NoBrush);
        case 2: {
            static const Qt::BrushStyle hatches[] = {Qt::HorPattern,   Qt::VerPattern,
                                                     Qt::FDiagPattern, Qt::BDiagPattern,
                                                     Qt::CrossPattern, Qt::DiagCrossPattern};
            return QBrush(colour, hatch < 6 ? hatches[hatch] : Qt::SolidPattern);
        }
        default:
            return QBrush(colour);
        }
    }

    Outcome createObject(quint32 type, const EmfBytes& r) {
        auto index = r.u32(8);
        if (!index)
            return Outcome::Damaged;
        switch (type) {
        case T::CreatePen: {
            auto style = r.u32(12);
            auto width = r.i32(16);
            auto colour = r.u32(24);
            if (!style || !width || !colour)
                return Outcome::Damaged;
            // Wider than one pixel a pen is geometric; it scales with the mapping.
            m_objects.insert(
                *index, Pen{fromColorRef(*colour), std::fabs(double(*width)), *style, *width > 1});
            return Outcome::Played;
        }
        case T::ExtCreatePen: {
            auto style = r.u32(28);
            auto width = r.u32(32);
            auto brushStyle = r.u32(36);
            auto colour = r.u32(40);
            if (!style || !width || !brushStyle || !colour)
                return Outcome::Damaged;
            bool geometric = (*style & 0x10000) != 0;
            quint32 penStyle = *brushStyle == 1 ? 5 : *style;
            m_objects.insert(*index, Pen{fromColorRef(*colour), geometric ? double(*width) : 0.0,
                                         penStyle, geometric});
            return Outcome::Played;
        }
        case T::CreateBrushIndirect: {
            auto style = r.u32(12);
            auto colour = r.u32(16);
            auto hatch = r.u32(20);
            if (!style || !colour || !hatch)
                return Outcome::Damaged;
            m_objects.insert(*index, logBrush(*style, fromColorRef(*colour), *hatch));
            return Outcome::Played;
        }
        case T::CreateMonoBrush:
        case T::CreateDibPatternBrushPt: {
            auto usage = r.u32(12);
            auto offBmi = r.u32(16), cbBmi = r.u32(20), offBits = r.u32(24), cbBits = r.u32(28);
            if (!usage || !offBmi || !cbBmi || !offBits || !cbBits)
                return Outcome::Damaged;
            QImage image = bitmap(r, *offBmi, *cbBmi, *offBits, *cbBits);
            if (type == T::CreateMonoBrush && image.format() == QImage::Format_Mono) {
                image.setColor(0, m_dc.textColour.rgb());
                image.setColor(1, m_dc.bkColour.rgb());
            }
            m_objects.insert(*index, image.isNull() ? QBrush(Qt::gray) : QBrush(image));
            return Outcome::Played;
        }
        case T::ExtCreateFontIndirectW: {
            auto height = r.i32(12);
            auto escapement = r.i32(20);
            auto weight = r.i32(28);
            auto flags = r.u32(32);
            auto face = r.slice(40, 64);
            if (!height || !escapement || !weight || !flags || !face)
                return Outcome::Damaged;
            Font font;
            font.family = faceName(*face);
            font.height = *height;
            font.escapement = *escapement;
            font.weight = *weight;
            font.italic = (*flags & 0xFF) != 0;
            font.underline = ((*flags >> 8) & 0xFF) != 0;
            font.strikeOut = ((*flags >> 16) & 0xFF) != 0;
            m_objects.insert(*index, font);
            return Outcome::Played;
        }
        default:
            return Outcome::Skipped;
        }
    }

    // --- text ---------------------------------------------------------------

    QFont qfont(double emPixels) const {
        QFont f;
        if (!m_dc.font.family.isEmpty())
            f.setFamily(m_dc.font.family);
        f.setPixelSize(qBound(1, int(std::lround(emPixels)), 4000));
        f.setWeight(
            QFont::Weight(qBound(100, m_dc.font.weight == 0 ? 400 : m_dc.font.weight, 900)));
        f.setItalic(m_dc.font.italic);
        f.setUnderline(m_dc.font.underline);
        f.setStrikeOut(m_dc.font.strikeOut);
        return f;
    }

    // The em height in logical units: a negative height is the character
    // height, a positive one the cell height.
    double emLogical() const {
        const qint32 h = m_dc.font.height;
        if (h < 0)
            return -double(h);
        if (h == 0)
            return 12.0 / scaleOf(m_dc.world * pageTransform());
        QFont probe = qfont(100);
        QFontMetricsF fm(probe);
        double cell = fm.ascent() + fm.descent();
        return cell > 0 ? h * 100.0 / cell : h;
    }

    Outcome extTextOut(const EmfBytes& r, bool wide) {
        auto reference = pointL(r, 36);
        auto chars = r.u32(44);
        auto offString = r.u32(48);
        auto options = r.u32(52);
        auto box = rectL(r, 56);
        auto offDx = r.u32(72);
        if (!reference || !chars || !offString || !options || !box || !offDx)
            return Outcome::Damaged;
        auto bytes = r.slice(*offString, qint64(*chars) * (wide ? 2 : 1));
        if (!bytes)
            return Outcome::Damaged;
        QString text = wide ? utf16At(*bytes, *chars) : latin1At(*bytes);
        QList<double> dx;
        const bool pairs = (*options & 0x2000) != 0; // advances come with vertical ones
        if (*offDx != 0 && r.holds(*offDx, qint64(*chars) * (pairs ? 8 : 4))) {
            dx.reserve(*chars);
            for (quint32 i = 0; i < *chars; ++i)
                dx.append(*r.i32(*offDx + qint64(i) * (pairs ? 8 : 4)));
        }
        drawText(*reference, text, dx, *options, *box);
        return Outcome::Played;
    }

    Outcome smallTextOut(const EmfBytes& r) {
        auto x = r.i32(8), y = r.i32(12);
        auto chars = r.u32(16);
        auto options = r.u32(20);
        if (!x || !y || !chars || !options)
            return Outcome::Damaged;
        const bool noRect = (*options & 0x100) != 0;
        const bool ansi = (*options & 0x200) != 0;
        const qint64 textAt = noRect ? 36 : 52;
        QRectF box;
        if (!noRect) {
            auto b = rectL(r, 36);
            if (!b)
                return Outcome::Damaged;
            box = *b;
        }
        auto bytes = r.slice(textAt, qint64(*chars) * (ansi ? 1 : 2));
        if (!bytes)
            return Outcome::Damaged;
        QString text = ansi ? latin1At(*bytes) : utf16At(*bytes, *chars);
        drawText(QPointF(*x, *y), text, {}, *options & ~0x100u, box);
        return Outcome::Played;
    }

    void drawText(QPointF reference, QString text, const QList<double>& dx, quint32 options,
                  const QRectF& box) {
        const bool updateCp = (m_dc.textAlign & EmfTextAlign::UpdateCp) != 0;
        if (updateCp)
            reference = m_dc.current;
        const QTransform t = logicalToTarget();
        const QPointF at = t.map(reference);
        if (!reasonable(QRectF(at, at)))
            return;
        const double xScale = QLineF(t.map(QPointF(0, 0)), t.map(QPointF(1, 0))).length();
        const double yScale = QLineF(t.map(QPointF(0, 0)), t.map(QPointF(0, 1))).length();
        double em = emLogical() * yScale;
        if (!isSane(em) || em <= 0)
            return;
        em = std::min(em, 4.0 * (m_target.height() + m_target.width()) + 1);
        const QFont font = qfont(em);
        const QFontMetricsF fm(font);
        // Advances are in logical units; without them the font decides.
        double width = 0;
        QList<double> advances;
        if (!dx.isEmpty()) {
            for (double d : dx) {
                advances.append(d * xScale);
                width += d * xScale;
            }
        } else {
            // Laying out a long text is work of its own: a text too costly to draw
            // is refused before it is measured.
            if (m_painter && !m_inPath &&
                !(EmfCost::text(text.size(), em * m_deviceScale, m_deviceWindow) <=
                  m_pieceAllowance - m_piecesSpent)) {
                m_refused = true;
                return;
            }
            width = fm.horizontalAdvance(text);
        }
        if (updateCp)
            m_dc.current = t.inverted().map(at + QPointF(width, 0));

        double x0 = 0, y0 = 0;
        Qt::Alignment alignment;
        switch (m_dc.textAlign & EmfTextAlign::HorizontalMask) {
        case EmfTextAlign::Right:
            x0 = -width;
            alignment |= Qt::AlignRight;
            break;
        case EmfTextAlign::Center:
            x0 = -width / 2;
            alignment |= Qt::AlignHCenter;
            break;
        default:
            alignment |= Qt::AlignLeft;
        }
        switch (m_dc.textAlign & EmfTextAlign::VerticalMask) {
        case EmfTextAlign::Baseline:
            alignment |= Qt::AlignBaseline;
            break;
        case EmfTextAlign::Bottom:
            y0 = -fm.descent();
            alignment |= Qt::AlignBottom;
            break;
        default:
            y0 = fm.ascent();
            alignment |= Qt::AlignTop;
        }

        if (m_texts) {
            EmfText item;
            item.text = text;
            item.position = at;
            item.alignment = alignment;
            item.family = m_dc.font.family;
            item.pixelHeight = emLogical() * yScale;
            item.weight = m_dc.font.weight;
            item.italic = m_dc.font.italic;
            item.underline = m_dc.font.underline;
            item.colour = m_dc.textColour;
            m_texts->append(item);
        }
        if (!m_painter || m_inPath)
            return;
        // Tenths of a degree, anticlockwise; in double, as any 32-bit value may come.
        const double rotation = -double(m_dc.font.escapement) / 10.0;
        // Unrotated text stops drawing once it has left the visible window.
        const double stop = m_dc.font.escapement == 0 ? m_window.right() - at.x() : qInf();
        qsizetype glyphs = text.size();
        if (!advances.isEmpty()) {
            glyphs = 0;
            double x = x0;
            for (qsizetype i = 0; i < text.size() && x <= stop; ++i, ++glyphs)
                x += i < advances.size() ? advances[i] : 0.0;
        }
        QTransform placed;
        placed.translate(at.x(), at.y());
        placed.rotate(rotation);
        QPainterPath opaqueBox, background;
        if ((options & 0x2) && box.isValid())
            opaqueBox.addRect(box);
        opaqueBox = t.map(opaqueBox);
        const QRectF cell(x0, y0 - fm.ascent(), width, fm.ascent() + fm.descent());
        if (m_dc.bkMode == 2 && !(options & 0x2))
            background.addRect(cell);
        background = placed.map(background);
        const double cost = EmfCost::text(glyphs, em * m_deviceScale, m_deviceWindow) +
                            EmfCost::fill(onDevice(opaqueBox), m_deviceWindow).total() +
                            EmfCost::fill(onDevice(background), m_deviceWindow).total() +
                            clipCost();
        if (!affordPieces(cost))
            return;
        applyClip();
        m_painter->save();
        if (!opaqueBox.isEmpty())
            m_painter->fillPath(opaqueBox, m_dc.bkColour);
        if ((options & 0x4) && box.isValid()) { // clipped to the box
            QPainterPath p;
            p.addRect(box);
            m_painter->setClipPath(t.map(p), Qt::IntersectClip);
        }
        m_painter->translate(at);
        m_painter->rotate(rotation);
        if (!background.isEmpty())
            m_painter->fillRect(cell, m_dc.bkColour);
        m_painter->setFont(font);
        m_painter->setPen(m_dc.textColour);
        if (advances.isEmpty()) {
            m_painter->drawText(QPointF(x0, y0), text);
        } else {
            double x = x0;
            for (qsizetype i = 0; i < text.size() && x <= stop; ++i) {
                qsizetype n = text.at(i).isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
                m_painter->drawText(QPointF(x, y0), text.mid(i, n));
                for (qsizetype k = 0; k < n && i + k < advances.size(); ++k)
                    x += advances[i + k];
                i += n - 1;
            }
        }
        m_painter->restore();
    }

    // --- bitmaps ------------------------------------------------------------

    void drawImage(const QImage& image, QRectF dest, QRectF source, quint32 rop) {
        if (!m_painter || image.isNull() || source.width() == 0 || source.height() == 0 || m_inPath)
            return;
        const QTransform t = logicalToTarget();
        const QRectF shown = t.mapRect(dest);
        if (!reasonable(shown))
            return;
        const QRectF visible = m_toDevice.mapRect(shown).intersected(m_deviceWindow);
        const double pixels = visible.isEmpty() ? 0 : visible.width() * visible.height();
        if (!affordPieces(EmfCost::image(0, pixels) + clipCost()))
            return;
        applyClip();
        QTransform m =
            QTransform::fromTranslate(-source.left(), -source.top()) *
            QTransform::fromScale(dest.width() / source.width(), dest.height() / source.height()) *
            QTransform::fromTranslate(dest.left(), dest.top()) * t;
        m_painter->save();
        m_painter->setTransform(m, true);
        m_painter->setRenderHint(QPainter::SmoothPixmapTransform, m_dc.halftone);
        switch (rop) {
        case 0x008800C6: // source and destination
            m_painter->setCompositionMode(QPainter::CompositionMode_Multiply);
            break;
        case 0x00EE0086: // source or destination
            m_painter->setCompositionMode(QPainter::CompositionMode_Lighten);
            break;
        case 0x00660046: // source xor destination
            m_painter->setCompositionMode(QPainter::CompositionMode_Difference);
            break;
        default:
            break;
        }
        m_painter->drawImage(source, image, source);
        m_painter->restore();
    }

    // A record's bitmap, decoded only when what decoding it costs can be afforded.
    QImage bitmap(const EmfBytes& r, quint32 offBmi, quint32 cbBmi, quint32 offBits,
                  quint32 cbBits) {
        const double pixels = double(EmfDib::pixelCount(r, offBmi, cbBmi));
        if (m_painter && !affordPieces(EmfCost::image(pixels, 0)))
            return {};
        return EmfDib::decode(r, offBmi, cbBmi, offBits, cbBits);
    }

    void fillRop(QRectF dest, quint32 rop) {
        QPainterPath p;
        p.addRect(dest);
        QBrush saved = m_dc.brush;
        if (rop == 0x00000042)
            m_dc.brush = QBrush(Qt::black);
        else if (rop == 0x00FF0062)
            m_dc.brush = QBrush(Qt::white);
        else if (rop != 0x00F00021 && rop != 0x005A0049)
            return; // other raster operations on the destination alone are not drawn
        shape(p, true, false);
        m_dc.brush = saved;
    }

    Outcome bitBlt(const EmfBytes& r, bool stretch) {
        auto x = r.i32(24), y = r.i32(28), cx = r.i32(32), cy = r.i32(36);
        auto rop = r.u32(40);
        auto xs = r.i32(44), ys = r.i32(48);
        auto offBmi = r.u32(84), cbBmi = r.u32(88), offBits = r.u32(92), cbBits = r.u32(96);
        if (!x || !y || !cx || !cy || !rop || !xs || !ys || !offBmi || !cbBmi || !offBits ||
            !cbBits)
            return Outcome::Damaged;
        QRectF dest(*x, *y, *cx, *cy);
        if (*cbBmi == 0) {
            fillRop(dest.normalized(), *rop);
            return Outcome::Played;
        }
        double sw = *cx, sh = *cy;
        if (stretch) {
            auto cxs = r.i32(100), cys = r.i32(104);
            if (!cxs || !cys)
                return Outcome::Damaged;
            sw = *cxs;
            sh = *cys;
        }
        QImage image = bitmap(r, *offBmi, *cbBmi, *offBits, *cbBits);
        if (image.isNull())
            return Outcome::Damaged;
        drawImage(image, dest, QRectF(*xs, *ys, sw, sh), *rop);
        return Outcome::Played;
    }

    Outcome stretchDiBits(const EmfBytes& r) {
        auto x = r.i32(24), y = r.i32(28), xs = r.i32(32), ys = r.i32(36), cxs = r.i32(40),
             cys = r.i32(44);
        auto offBmi = r.u32(48), cbBmi = r.u32(52), offBits = r.u32(56), cbBits = r.u32(60);
        auto rop = r.u32(68);
        auto cx = r.i32(72), cy = r.i32(76);
        if (!x || !y || !xs || !ys || !cxs || !cys || !offBmi || !cbBmi || !offBits || !cbBits ||
            !rop || !cx || !cy)
            return Outcome::Damaged;
        if (*cbBmi == 0) {
            fillRop(QRectF(*x, *y, *cx, *cy).normalized(), *rop);
            return Outcome::Played;
        }
        QImage image = bitmap(r, *offBmi, *cbBmi, *offBits, *cbBits);
        if (image.isNull())
            return Outcome::Damaged;
        // The source rectangle of a bottom-up bitmap is measured from its bottom row.
        double top =
            EmfDib::isBottomUp(r, *offBmi) ? double(image.height()) - *ys - double(*cys) : *ys;
        drawImage(image, QRectF(*x, *y, *cx, *cy), QRectF(*xs, top, *cxs, *cys), *rop);
        return Outcome::Played;
    }

    Outcome setDiBitsToDevice(const EmfBytes& r) {
        auto x = r.i32(24), y = r.i32(28), xs = r.i32(32), ys = r.i32(36), cxs = r.i32(40),
             cys = r.i32(44);
        auto offBmi = r.u32(48), cbBmi = r.u32(52), offBits = r.u32(56), cbBits = r.u32(60);
        if (!x || !y || !xs || !ys || !cxs || !cys || !offBmi || !cbBmi || !offBits || !cbBits)
            return Outcome::Damaged;
        QImage image = bitmap(r, *offBmi, *cbBmi, *offBits, *cbBits);
        if (image.isNull())
            return Outcome::Damaged;
        double top =
            EmfDib::isBottomUp(r, *offBmi) ? double(image.height()) - *ys - double(*cys) : *ys;
        drawImage(image, QRectF(*x, *y, *cxs, *cys), QRectF(*xs, top, *cxs, *cys), 0x00CC0020);
        return Outcome::Played;
    }

    // --- clipping -----------------------------------------------------------

    void combineClip(const QPainterPath& region, quint32 mode) {
        // Only drawing needs the clip. Combining costs about the size of the shapes
        // for each operation: one here (three for the exclusive or), and one when
        // the painter takes the result.
        if (!m_painter)
            return;
        QPainterPath current = m_dc.clip ? *m_dc.clip : m_everything;
        const int operations = mode == 3 ? 4 : mode >= 1 && mode <= 4 ? 2 : 1;
        const qsizetype elements = current.elementCount() + region.elementCount();
        if (!afford(operations * EmfCost::clipCombine(elements), 0))
            return;
        switch (mode) {
        case 1:
            m_dc.clip = current.intersected(region);
            break;
        case 2:
            m_dc.clip = current.united(region);
            break;
        case 3:
            m_dc.clip = current.united(region).subtracted(current.intersected(region));
            break;
        case 4:
            m_dc.clip = current.subtracted(region);
            break;
        default:
            m_dc.clip = region;
        }
        clipChanged();
    }

    Outcome clipRect(const EmfBytes& r, bool intersect) {
        auto box = rectL(r, 8);
        if (!box)
            return Outcome::Damaged;
        if (!m_painter)
            return Outcome::Played;
        QPainterPath p;
        p.addRect(*box);
        QPainterPath mapped = logicalToTarget().map(p);
        const qsizetype elements = m_dc.clip ? m_dc.clip->elementCount() : 0;
        if (!afford(2 * EmfCost::clipCombine(elements + mapped.elementCount()), 0))
            return Outcome::Played;
        if (intersect)
            m_dc.clip = m_dc.clip ? m_dc.clip->intersected(mapped) : mapped;
        else
            m_dc.clip = (m_dc.clip ? *m_dc.clip : m_everything).subtracted(mapped);
        clipChanged();
        return Outcome::Played;
    }

    // A region (RGNDATA) at `at` of `cb` bytes: a 32-byte header whose count of
    // rectangles sits at 8, then the rectangles, right and bottom edges excluded.
    // More rectangles than any real drawing uses are refused.
    // Only drawing needs the shape (an empty one otherwise, or when joining the
    // rectangles is refused). They are joined in pairs, then pairs of pairs, so the
    // work grows as their number times its logarithm, whatever their order.
    std::optional<QPainterPath> region(const EmfBytes& r, qint64 at, quint32 cb) {
        constexpr quint32 maxRectangles = 10000;
        auto count = r.u32(at + 8);
        if (!count || *count > maxRectangles || qint64(*count) * 16 + 32 > qint64(cb) ||
            !r.holds(at + 32, qint64(*count) * 16))
            return std::nullopt;
        if (!m_painter || !afford(16.0 * *count, 0))
            return QPainterPath();
        QList<QRegion> parts;
        parts.reserve(*count);
        for (quint32 i = 0; i < *count; ++i) {
            const qint64 p = at + 32 + qint64(i) * 16;
            // Edges beyond any page are brought in (in 64 bits, so that no
            // difference of two overflows) before they become a rectangle.
            auto edge = [&](qint64 offset) {
                constexpr qint64 limit = qint64(coordinateLimit);
                return std::clamp<qint64>(*r.i32(offset), -limit, limit);
            };
            const qint64 left = edge(p), top = edge(p + 4), right = edge(p + 8),
                         bottom = edge(p + 12);
            if (right > left && bottom > top)
                parts.append(QRect(int(left), int(top), int(right - left), int(bottom - top)));
        }
        while (parts.size() > 1) {
            QList<QRegion> joined;
            joined.reserve(parts.size() / 2 + 1);
            for (qsizetype i = 0; i + 1 < parts.size(); i += 2)
                joined.append(parts[i].united(parts[i + 1]));
            if (parts.size() % 2 != 0)
                joined.append(parts.last());
            parts = std::move(joined);
        }
        QPainterPath path;
        if (!parts.isEmpty())
            path.addRegion(parts.first());
        return path;
    }

    Outcome extSelectClipRgn(const EmfBytes& r) {
        auto size = r.u32(8), mode = r.u32(12);
        if (!size || !mode)
            return Outcome::Damaged;
        if (*mode == 5 && *size == 0) {
            m_dc.clip.reset();
            clipChanged();
            return Outcome::Played;
        }
        // Clip regions are in device pixels of the reference device.
        auto rgn = region(r, 16, *size);
        if (!rgn)
            return Outcome::Damaged;
        if (m_refused)
            return Outcome::Played;
        combineClip(m_toTarget.map(*rgn), *mode);
        return Outcome::Played;
    }

    // FILLRGN (with a brush of the table) and PAINTRGN (with the current brush),
    // their regions in logical units.
    Outcome fillRegion(const EmfBytes& r, bool ownBrush) {
        auto size = r.u32(24);
        if (!size)
            return Outcome::Damaged;
        QBrush brush = m_dc.brush;
        if (ownBrush) {
            auto index = r.u32(28);
            if (!index)
                return Outcome::Damaged;
            auto found = m_objects.constFind(*index);
            if (found == m_objects.constEnd() || !std::holds_alternative<QBrush>(*found))
                return Outcome::Skipped;
            brush = std::get<QBrush>(*found);
        }
        auto rgn = region(r, ownBrush ? 32 : 28, *size);
        if (!rgn)
            return Outcome::Damaged;
        if (m_refused)
            return Outcome::Played;
        std::swap(brush, m_dc.brush);
        shape(*rgn, true, false);
        std::swap(brush, m_dc.brush);
        return Outcome::Played;
    }

    // --- state --------------------------------------------------------------

    Outcome restoreDc(const EmfBytes& r) {
        auto level = r.i32(8);
        if (!level)
            return Outcome::Damaged;
        qsizetype depth = m_saved.size();
        qsizetype keep = *level < 0 ? depth + *level : qsizetype(*level) - 1;
        if (keep < 0 || keep >= depth)
            return Outcome::Skipped;
        m_dc = m_saved[keep];
        m_saved.resize(keep);
        return Outcome::Played;
    }

    std::optional<QTransform> xform(const EmfBytes& r, qint64 at) const {
        float v[6];
        for (int i = 0; i < 6; ++i) {
            auto f = r.f32(at + 4 * i);
            if (!f || !isSane(*f))
                return std::nullopt;
            v[i] = *f;
        }
        return QTransform(v[0], v[1], v[2], v[3], v[4], v[5]);
    }

    void setMapMode(quint32 mode) {
        if (mode < MmText || mode > MmAnisotropic)
            return;
        if (mode == MmIsotropic && m_dc.mapMode != MmIsotropic) {
            // Starts as the low metric mode does.
            QSizeF s = fixedScale(MmLoMetric);
            m_dc.windowExt = QSizeF(1, 1);
            m_dc.viewportExt = s;
        }
        if (mode != MmIsotropic && mode != MmAnisotropic && mode != MmText) {
            m_dc.windowExt = QSizeF(1, 1);
            m_dc.viewportExt = fixedScale(mode);
        }
        if (mode == MmText) {
            m_dc.windowExt = QSizeF(1, 1);
            m_dc.viewportExt = QSizeF(1, 1);
        }
        m_dc.mapMode = mode;
    }

    bool extentsFree() const {
        return m_dc.mapMode == MmIsotropic || m_dc.mapMode == MmAnisotropic;
    }

    Outcome step(quint32 type, const EmfBytes& r) {
        switch (type) {
        case T::Header:
        case T::Eof:
            return Outcome::Played;
        case T::SetWindowExtEx:
        case T::SetViewportExtEx: {
            auto s = sizeL(r, 8);
            if (!s)
                return Outcome::Damaged;
            if (!extentsFree() || s->width() == 0 || s->height() == 0)
                return Outcome::Skipped;
            (type == T::SetWindowExtEx ? m_dc.windowExt : m_dc.viewportExt) = *s;
            return Outcome::Played;
        }
        case T::SetWindowOrgEx:
        case T::SetViewportOrgEx: {
            auto p = pointL(r, 8);
            if (!p)
                return Outcome::Damaged;
            (type == T::SetWindowOrgEx ? m_dc.windowOrg : m_dc.viewportOrg) = *p;
            return Outcome::Played;
        }
        case T::ScaleViewportExtEx:
        case T::ScaleWindowExtEx: {
            auto xn = r.i32(8), xd = r.i32(12), yn = r.i32(16), yd = r.i32(20);
            if (!xn || !xd || !yn || !yd)
                return Outcome::Damaged;
            if (!extentsFree() || *xd == 0 || *yd == 0 || *xn == 0 || *yn == 0)
                return Outcome::Skipped;
            QSizeF& ext = type == T::ScaleWindowExtEx ? m_dc.windowExt : m_dc.viewportExt;
            ext = QSizeF(ext.width() * *xn / *xd, ext.height() * *yn / *yd);
            return Outcome::Played;
        }
        case T::SetMapMode: {
            auto mode = r.u32(8);
            if (!mode)
                return Outcome::Damaged;
            setMapMode(*mode);
            return Outcome::Played;
        }
        case T::SetBkMode:
        case T::SetPolyFillMode:
        case T::SetTextAlign:
        case T::SetArcDirection:
        case T::SetStretchBltMode: {
            auto v = r.u32(8);
            if (!v)
                return Outcome::Damaged;
            if (type == T::SetStretchBltMode)
                m_dc.halftone = *v == 4;
            else if (type == T::SetBkMode)
                m_dc.bkMode = *v;
            else if (type == T::SetPolyFillMode)
                m_dc.polyFillMode = *v;
            else if (type == T::SetTextAlign)
                m_dc.textAlign = *v;
            else
                m_dc.clockwiseArcs = *v == 2;
            return Outcome::Played;
        }
        case T::SetTextColor:
        case T::SetBkColor: {
            auto c = r.u32(8);
            if (!c)
                return Outcome::Damaged;
            (type == T::SetTextColor ? m_dc.textColour : m_dc.bkColour) = fromColorRef(*c);
            return Outcome::Played;
        }
        case T::MoveToEx: {
            auto p = pointL(r, 8);
            if (!p)
                return Outcome::Damaged;
            m_dc.current = *p;
            if (m_inPath)
                m_path.moveTo(logicalToTarget().map(*p));
            return Outcome::Played;
        }
        case T::LineTo: {
            auto p = pointL(r, 8);
            if (!p)
                return Outcome::Damaged;
            lineTo(*p);
            return Outcome::Played;
        }
        case T::SaveDc:
            if (m_saved.size() >= maxSavedStates)
                return Outcome::Skipped;
            m_saved.append(m_dc);
            return Outcome::Played;
        case T::RestoreDc:
            return restoreDc(r);
        case T::SetWorldTransform:
        case T::ModifyWorldTransform: {
            auto x = xform(r, 8);
            if (!x)
                return Outcome::Damaged;
            if (type == T::SetWorldTransform) {
                m_dc.world = *x;
                return Outcome::Played;
            }
            auto mode = r.u32(32);
            if (!mode)
                return Outcome::Damaged;
            switch (*mode) {
            case 1:
                m_dc.world = QTransform();
                break;
            case 2:
                m_dc.world = *x * m_dc.world;
                break;
            case 3:
                m_dc.world = m_dc.world * *x;
                break;
            case 4:
                m_dc.world = *x;
                break;
            default:
                return Outcome::Skipped;
            }
            return Outcome::Played;
        }
        case T::SelectObject:
            return selectObject(r);
        case T::CreatePen:
        case T::ExtCreatePen:
        case T::CreateBrushIndirect:
        case T::CreateMonoBrush:
        case T::CreateDibPatternBrushPt:
        case T::ExtCreateFontIndirectW:
            return createObject(type, r);
        case T::DeleteObject: {
            auto index = r.u32(8);
            if (!index)
                return Outcome::Damaged;
            m_objects.remove(*index);
            return Outcome::Played;
        }
        case T::Rectangle:
        case T::Ellipse:
        case T::RoundRect: {
            auto box = rectL(r, 8);
            if (!box)
                return Outcome::Damaged;
            QPainterPath p;
            if (type == T::Rectangle) {
                p.addRect(*box);
            } else if (type == T::Ellipse) {
                p.addEllipse(*box);
            } else {
                auto corner = sizeL(r, 24);
                if (!corner)
                    return Outcome::Damaged;
                p.addRoundedRect(*box, std::fabs(corner->width()) / 2,
                                 std::fabs(corner->height()) / 2);
            }
            shape(p, true, true);
            return Outcome::Played;
        }
        case T::Arc:
        case T::Chord:
        case T::Pie:
        case T::ArcTo:
            return arc(r, type);
        case T::Polygon:
        case T::Polygon16:
            return poly(r, type == T::Polygon16, true, false);
        case T::Polyline:
        case T::Polyline16:
            return poly(r, type == T::Polyline16, false, false);
        case T::PolyBezier:
        case T::PolyBezier16:
            return poly(r, type == T::PolyBezier16, false, true);
        case T::PolylineTo:
        case T::PolylineTo16:
            return polyTo(r, type == T::PolylineTo16, false);
        case T::PolyBezierTo:
        case T::PolyBezierTo16:
            return polyTo(r, type == T::PolyBezierTo16, true);
        case T::PolyPolygon:
        case T::PolyPolygon16:
            return polyPoly(r, type == T::PolyPolygon16, true);
        case T::PolyPolyline:
        case T::PolyPolyline16:
            return polyPoly(r, type == T::PolyPolyline16, false);
        case T::BeginPath:
            m_inPath = true;
            m_path = QPainterPath();
            return Outcome::Played;
        case T::EndPath:
            m_inPath = false;
            return Outcome::Played;
        case T::AbortPath:
            m_inPath = false;
            m_path = QPainterPath();
            return Outcome::Played;
        case T::CloseFigure:
            if (m_inPath)
                m_path.closeSubpath();
            return Outcome::Played;
        case T::FillPath:
        case T::StrokePath:
        case T::StrokeAndFillPath:
            if (m_inPath)
                return Outcome::Skipped;
            paint(m_path, type != T::StrokePath, type != T::FillPath);
            m_path = QPainterPath();
            return Outcome::Played;
        case T::FlattenPath:
        case T::WidenPath:
            return Outcome::Skipped;
        case T::SelectClipPath: {
            auto mode = r.u32(8);
            if (!mode)
                return Outcome::Damaged;
            QPainterPath p = m_path;
            m_path = QPainterPath();
            if (!m_painter || !afford(EmfCost::clipCombine(p.elementCount()), 0))
                return Outcome::Played;
            p.setFillRule(fillRule());
            combineClip(p.simplified(), *mode);
            return Outcome::Played;
        }
        case T::IntersectClipRect:
            return clipRect(r, true);
        case T::ExcludeClipRect:
            return clipRect(r, false);
        case T::OffsetClipRgn: {
            auto p = pointL(r, 8);
            if (!p)
                return Outcome::Damaged;
            if (m_dc.clip) {
                const QTransform t = logicalToTarget();
                QPointF d = t.map(*p) - t.map(QPointF(0, 0));
                m_dc.clip->translate(d);
                clipChanged();
            }
            return Outcome::Played;
        }
        case T::ExtSelectClipRgn:
            return extSelectClipRgn(r);
        case T::FillRgn:
        case T::PaintRgn:
            return fillRegion(r, type == T::FillRgn);
        case T::SetPixelV: {
            auto p = pointL(r, 8);
            auto c = r.u32(16);
            if (!p || !c)
                return Outcome::Damaged;
            QPainterPath dot;
            dot.addRect(QRectF(*p, QSizeF(1, 1)));
            QBrush saved = m_dc.brush;
            m_dc.brush = QBrush(fromColorRef(*c));
            shape(dot, true, false);
            m_dc.brush = saved;
            return Outcome::Played;
        }
        case T::ExtTextOutA:
        case T::ExtTextOutW:
            return extTextOut(r, type == T::ExtTextOutW);
        case T::SmallTextOut:
            return smallTextOut(r);
        case T::BitBlt:
        case T::StretchBlt:
            return bitBlt(r, type == T::StretchBlt);
        case T::StretchDiBits:
            return stretchDiBits(r);
        case T::SetDiBitsToDevice:
            return setDiBitsToDevice(r);
        default:
            return Outcome::Skipped;
        }
    }

    const EmfDocument& m_doc;
    QPainter* m_painter;
    QRectF m_target;
    QList<EmfText>* m_texts;
    QSizeF m_pxPerMm;
    QTransform m_toTarget;
    QPainterPath m_everything;
    Dc m_dc;
    QList<Dc> m_saved;
    QHash<quint32, GdiObject> m_objects;
    bool m_inPath = false;
    QPainterPath m_path;
    quint64 m_clipSerials = 0;
    quint64 m_appliedClip = ~quint64(0); // the clip the painter has (none yet)
    EmfPlayer::Statistics m_stats;
    // What drawing may cost (see measureDevice).
    QTransform m_toDevice;
    QRectF m_window;       // the visible part of the target, in target coordinates
    QRectF m_deviceWindow; // the same in device pixels
    double m_deviceScale = 1;
    double m_shapeAllowance = 0;
    double m_pieceAllowance = 0;
    double m_shapesSpent = 0;
    double m_piecesSpent = 0;
    bool m_refused = false; // the record being played was refused
};

} // namespace

QRectF EmfPlayer::pictureRect() const {
    const EmfHeader& h = m_document.header();
    QRectF frame = h.frameInDevicePixels();
    if (frame.width() > 0 && frame.height() > 0 && isSane(frame.width()) && isSane(frame.height()))
        return frame;
    QRectF bounds = QRectF(QPointF(h.bounds.left(), h.bounds.top()),
                           QPointF(h.bounds.right(), h.bounds.bottom()));
    if (bounds.width() > 0 && bounds.height() > 0)
        return bounds;
    if (h.devicePx.width() > 0 && h.devicePx.height() > 0)
        return QRectF(QPointF(0, 0), QSizeF(h.devicePx));
    return QRectF(0, 0, 1, 1);
}

EmfPlayer::Statistics EmfPlayer::play(QPainter& painter, const QRectF& target) const {
    if (m_document.isEmpty() || !target.isValid())
        return {};
    return Replay(m_document, &painter, target, nullptr).run();
}

QList<EmfText> EmfPlayer::texts() const {
    QList<EmfText> texts;
    if (m_document.isEmpty())
        return texts;
    Replay(m_document, nullptr, pictureRect(), &texts).run();
    return texts;
}
