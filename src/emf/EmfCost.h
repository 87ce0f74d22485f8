#pragma once

#include <QList>
#include <QPainterPath>
#include <QPolygonF>
#include <QRectF>
#include <QTransform>

// What drawing a shape costs the painter, estimated before it is drawn, and the
// cutting of shapes down to the part that can show. A painter call cannot be
// interrupted once made, so the player weighs each call first and refuses those
// a page could not afford (see EmfPlayer).
//
// Costs are in units of about a third of a microsecond of Qt's raster engine
// on the development machine: the cells an antialiased outline's edges walk
// through (an edge costs the width plus the height it spans, a vertical one a
// quarter of its height, a horizontal one next to nothing), a wide pen's joins,
// the pixels a fill, a glyph or an image covers, and the glyphs of a text. Every
// coordinate is in device pixels; `window` is the visible part of the device.
namespace EmfCost {

// The cost of one painter call: its outline, whose work grows faster than its
// length when it is drawn in one call (the rasterizer starts its bands again when
// they overflow), and the rest, which grows as the pixels covered do.
struct Cost {
    double outline = 0;
    double area = 0;
    double total() const { return outline + area; }
};

// Filling `path`: its edges (curves by their control polygons, which bound them)
// and the pixels of its bounding box that lie inside `window`.
Cost fill(const QPainterPath& path, const QRectF& window);
// Stroking `path` with a pen `width` pixels wide: the outline's two sides and a
// join or cap at every point, and the pixels the pen sweeps inside `window`. A
// dashed pen's outline costs twice as much for the ends of its dashes.
Cost stroke(const QPainterPath& path, double width, bool dashed, const QRectF& window);
// Stroking with a pen of one pixel or less, which Qt draws pixel by pixel, each
// line cut to the device: a point's work plus the visible length of each line.
double thinStroke(const QPainterPath& path, const QRectF& window);
// Drawing `glyphs` characters with an em of `emPixels`. Up to 64 pixels Qt
// draws glyphs from a cache; larger ones are filled as outlines, which costs
// far more, more on a taller device, and as much again as the glyph covers.
double text(qsizetype glyphs, double emPixels, const QRectF& window);
// Decoding an image of `sourcePixels` pixels and drawing it over `visiblePixels`.
double image(double sourcePixels, double visiblePixels);
// One operation combining clip shapes of `elements` elements in all.
double clipCombine(qsizetype elements);

// `path` without what lies outside `window`, for filling: every closed figure is
// cut to the window (flattened first), so the part inside fills exactly the same
// pixels with either fill rule. A path inside the window comes back unchanged.
QPainterPath cutForFill(const QPainterPath& path, const QRectF& window);

// A run of a stroked figure, flattened; `start` is the length along the figure at
// which the run begins (for keeping dashes in step).
struct Run {
    QPolygonF points;
    double start = 0;
    bool closed = false; // a whole closed figure, its last point the first
};
// The figures of `path` as runs, curves flattened to within an eighth of a pixel.
QList<Run> runsOf(const QPainterPath& path);
// The runs of `path` that lie inside `window`. A pen of width w reaches at most w
// from its centre line (miter joins are limited to twice the half width), so a
// window grown by more than that around the visible area cuts nothing that shows.
QList<Run> cutForStroke(const QPainterPath& path, const QRectF& window);
// The runs split so that stroking one, with a pen `width` device pixels wide,
// costs about `limit` at most (points mapped to the device by `toDevice`). A long
// run is cut at its points into pieces that share a line, so every join is
// drawn whole by one of them.
QList<Run> split(const QList<Run>& runs, double width, const QTransform& toDevice, double limit);

} // namespace EmfCost
