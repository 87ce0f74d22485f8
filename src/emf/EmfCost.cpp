#include "emf/EmfCost.h"

#include <algorithm>
#include <cmath>

namespace {

// Pixels of a solid fill or of a pen's sweep that cost one unit; images cost more a pixel.
constexpr double pixelsPerUnit = 256;
constexpr double imagePixelsPerUnit = 64;
constexpr double sourcePixelsPerUnit = 1024;
// Glyphs up to this em come from Qt's glyph cache.
constexpr double cachedGlyphEm = 64;

// The cells the rasterizer walks for one edge: none but its end for a horizontal
// edge, a quarter of the rows of a vertical one, else the columns and the rows
// it crosses.
double edge(QPointF a, QPointF b) {
    const double dx = std::fabs(b.x() - a.x()), dy = std::fabs(b.y() - a.y());
    if (dy == 0)
        return 1;
    if (dx == 0)
        return 1 + dy / 4;
    return 1 + dx + dy;
}

// The edges of `path` (curves by their control polygons) and its points.
struct Walk {
    double edges = 0;
    double points = 0;
    double visibleLength = 0; // each edge's length, at most the window's width plus height
};

Walk walk(const QPainterPath& path, const QRectF& window) {
    Walk w;
    const double longest = window.width() + window.height();
    QPointF last;
    for (int i = 0; i < path.elementCount(); ++i) {
        const QPainterPath::Element e = path.elementAt(i);
        const QPointF p(e.x, e.y);
        if (!e.isMoveTo()) {
            w.edges += edge(last, p);
            w.visibleLength += std::min(QLineF(last, p).length(), longest);
        }
        w.points += 1;
        last = p;
    }
    return w;
}

double visibleArea(const QRectF& box, const QRectF& window) {
    const QRectF inside = box.intersected(window);
    return inside.isEmpty() ? 0 : inside.width() * inside.height();
}

bool within(const QRectF& box, const QRectF& window) {
    return box.left() >= window.left() && box.right() <= window.right() &&
           box.top() >= window.top() && box.bottom() <= window.bottom();
}

QList<QPolygonF> flattened(const QPainterPath& path) {
    constexpr double fineness = 4; // Qt flattens to half a unit
    QList<QPolygonF> figures = path.toSubpathPolygons(QTransform::fromScale(fineness, fineness));
    for (QPolygonF& figure : figures) {
        for (QPointF& p : figure)
            p /= fineness;
    }
    return figures;
}

// One side of the window, for cutting a polygon one side at a time.
struct Side {
    int axis;     // 0: x, 1: y
    double limit; // the coordinate of the side
    bool below;   // inside is where the coordinate is at most the limit
    bool inside(QPointF p) const {
        const double v = axis == 0 ? p.x() : p.y();
        return below ? v <= limit : v >= limit;
    }
    QPointF crossing(QPointF a, QPointF b) const {
        const double va = axis == 0 ? a.x() : a.y();
        const double vb = axis == 0 ? b.x() : b.y();
        QPointF p = a + (b - a) * ((limit - va) / (vb - va));
        (axis == 0 ? p.rx() : p.ry()) = limit; // exactly on the side
        return p;
    }
};

// Cuts a closed polygon to a convex window one side at a time. Inside the
// window every point keeps the number of times the outline winds around it, so
// both fill rules fill the same pixels there.
QPolygonF cutPolygon(QPolygonF polygon, const QRectF& window) {
    const Side sides[] = {{0, window.left(), false},
                          {0, window.right(), true},
                          {1, window.top(), false},
                          {1, window.bottom(), true}};
    if (polygon.size() > 1 && polygon.isClosed())
        polygon.removeLast();
    for (const Side& side : sides) {
        if (polygon.isEmpty())
            break;
        QPolygonF out;
        out.reserve(polygon.size() + 4);
        QPointF previous = polygon.last();
        bool previousInside = side.inside(previous);
        for (const QPointF& p : std::as_const(polygon)) {
            const bool in = side.inside(p);
            if (in != previousInside)
                out.append(side.crossing(previous, p));
            if (in)
                out.append(p);
            previous = p;
            previousInside = in;
        }
        polygon = std::move(out);
    }
    return polygon;
}

// The part of the segment a→b inside `window` as parameters along it, or false
// when none of it is inside.
bool clipSegment(QPointF a, QPointF b, const QRectF& window, double& t0, double& t1) {
    t0 = 0;
    t1 = 1;
    const double dx = b.x() - a.x(), dy = b.y() - a.y();
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {a.x() - window.left(), window.right() - a.x(), a.y() - window.top(),
                         window.bottom() - a.y()};
    for (int i = 0; i < 4; ++i) {
        if (p[i] == 0) {
            if (q[i] < 0)
                return false;
            continue;
        }
        const double r = q[i] / p[i];
        if (p[i] < 0)
            t0 = std::max(t0, r);
        else
            t1 = std::min(t1, r);
        if (t0 > t1)
            return false;
    }
    return true;
}

} // namespace

EmfCost::Cost EmfCost::fill(const QPainterPath& path, const QRectF& window) {
    const Walk w = walk(path, window);
    return Cost{w.edges + w.points, visibleArea(path.controlPointRect(), window) / pixelsPerUnit};
}

EmfCost::Cost EmfCost::stroke(const QPainterPath& path, double width, bool dashed,
                              const QRectF& window) {
    const Walk w = walk(path, window);
    const double half = width / 2 + 1;
    const QRectF box = path.controlPointRect().adjusted(-half, -half, half, half);
    const double swept = std::min(visibleArea(box, window), w.visibleLength * (width + 2));
    const double outline = 2 * w.edges + w.points * (2 * width + 8);
    return Cost{(dashed ? 2 : 1) * outline, swept / pixelsPerUnit};
}

double EmfCost::thinStroke(const QPainterPath& path, const QRectF& window) {
    const Walk w = walk(path, window);
    return w.points + w.visibleLength / 16;
}

double EmfCost::text(qsizetype glyphs, double emPixels, const QRectF& window) {
    const double em = std::max(emPixels, 0.0);
    const double covered = std::min(em * em / 2, window.width() * window.height());
    const double outline =
        em <= cachedGlyphEm ? 10 + em / 4 : (150 + em / 2) * (1 + window.height() / 3000);
    return double(glyphs) * (outline + covered / pixelsPerUnit);
}

double EmfCost::image(double sourcePixels, double visiblePixels) {
    return sourcePixels / sourcePixelsPerUnit + visiblePixels / imagePixelsPerUnit;
}

double EmfCost::clipCombine(qsizetype elements) {
    return 8 * double(elements);
}

QPainterPath EmfCost::cutForFill(const QPainterPath& path, const QRectF& window) {
    if (within(path.controlPointRect(), window))
        return path;
    QPainterPath cut;
    cut.setFillRule(path.fillRule());
    const QList<QPolygonF> figures = flattened(path);
    for (const QPolygonF& figure : figures) {
        const QPolygonF inside =
            within(figure.boundingRect(), window) ? figure : cutPolygon(figure, window);
        if (inside.size() >= 3) {
            cut.addPolygon(inside);
            cut.closeSubpath();
        }
    }
    return cut;
}

QList<EmfCost::Run> EmfCost::runsOf(const QPainterPath& path) {
    QList<Run> runs;
    const QList<QPolygonF> figures = flattened(path);
    for (const QPolygonF& figure : figures) {
        if (figure.size() >= 2)
            runs.append(Run{figure, 0, figure.isClosed()});
    }
    return runs;
}

QList<EmfCost::Run> EmfCost::cutForStroke(const QPainterPath& path, const QRectF& window) {
    QList<Run> runs;
    const QList<QPolygonF> figures = flattened(path);
    for (QPolygonF figure : figures) {
        if (figure.size() < 2)
            continue;
        if (within(figure.boundingRect(), window)) {
            runs.append(Run{figure, 0, figure.isClosed()});
            continue;
        }
        // A closed figure starts again at a point outside, so that no run begins or
        // ends with a cap where the figure has a join inside the window.
        if (figure.isClosed()) {
            figure.removeLast();
            const auto outside = std::find_if(figure.cbegin(), figure.cend(),
                                              [&](QPointF p) { return !window.contains(p); });
            std::rotate(figure.begin(), figure.begin() + (outside - figure.cbegin()), figure.end());
            figure.append(figure.first());
        }
        double along = 0;
        Run current;
        auto finish = [&] {
            if (current.points.size() >= 2)
                runs.append(current);
            current = Run{};
        };
        for (qsizetype i = 0; i + 1 < figure.size(); ++i) {
            const QPointF a = figure[i], b = figure[i + 1];
            const double length = QLineF(a, b).length();
            double t0 = 0, t1 = 0;
            if (clipSegment(a, b, window, t0, t1)) {
                if (current.points.isEmpty() || t0 > 0) {
                    finish();
                    current = Run{{a + (b - a) * t0}, along + length * t0, false};
                }
                current.points.append(a + (b - a) * t1);
                if (t1 < 1)
                    finish();
            } else {
                finish();
            }
            along += length;
        }
        finish();
    }
    return runs;
}

QList<EmfCost::Run> EmfCost::split(const QList<Run>& runs, double width, const QTransform& toDevice,
                                   double limit) {
    QList<Run> pieces;
    const double perPoint = 2 * width + 8;
    for (Run run : runs) {
        QPolygonF device = toDevice.map(run.points);
        double total = perPoint;
        for (qsizetype i = 1; i < device.size(); ++i)
            total += 2 * edge(device[i - 1], device[i]) + perPoint;
        if (total <= limit || run.points.size() < 3) {
            pieces.append(run);
            continue;
        }
        if (run.closed) {
            // The join where the figure closes is drawn by the last piece.
            run.points.append(run.points[1]);
            device.append(device[1]);
            run.closed = false;
        }
        Run piece{{run.points.first()}, run.start, false};
        double cost = perPoint, along = run.start;
        for (qsizetype i = 1; i < run.points.size(); ++i) {
            const double step = 2 * edge(device[i - 1], device[i]) + perPoint;
            const double length = QLineF(run.points[i - 1], run.points[i]).length();
            if (cost + step > limit && piece.points.size() >= 2) {
                pieces.append(piece);
                // The next piece starts with the last line of this one.
                const QPointF back = piece.points.last();
                const QPointF before = piece.points[piece.points.size() - 2];
                const double lastLength = QLineF(before, back).length();
                piece = Run{{before, back}, along - lastLength, false};
                cost = 2 * edge(device[i - 2], device[i - 1]) + 2 * perPoint;
            }
            piece.points.append(run.points[i]);
            cost += step;
            along += length;
        }
        if (piece.points.size() >= 2)
            pieces.append(piece);
    }
    return pieces;
}
