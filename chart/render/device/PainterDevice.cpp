/*
 * Draws the canvas's primitives as vector paths through a QPainter, reproducing the raster pixel
 * rules in geometry. One-pixel lines run through pixel centres and stop half a pixel short, while
 * wide pens and fills use the points as given. Each shape becomes a path or polyline, and Stroke,
 * Fill or FillGradient tests its bounds against the clip in force. A shape wholly inside is drawn
 * directly, one wholly outside is skipped, and one partly inside is cut to the clip. The clip is
 * kept as a path with cached bounds and a flag for a plain rectangle; ClipTo pushes the previous
 * clip on outer_, so RemoveClip can pop back to it.
 */
#include "device/PainterDevice.h"

#include "device/SegmentCut.h"

#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainterPathStroker>
#include <QPolygonF>
#include <QTransform>

#include <algorithm>
#include <array>
#include <cmath>

namespace {

QPainterPath LinePath(std::span<const QPointF> points, bool closed) {
    // Outline source for StrokeCutToArea; an empty span gives an empty path.
    QPainterPath path;
    if (points.empty())
        return path;
    path.moveTo(points[0]);
    for (std::size_t i = 1; i < points.size(); ++i)
        path.lineTo(points[i]);
    if (closed)
        path.closeSubpath();
    return path;
}

QRectF PointBounds(std::span<const QPointF> points) {
    // Starts from the first point, so at least one point is needed; Stroke calls it only with two
    // or more.
    double left = points[0].x(), right = left, top = points[0].y(), bottom = top;
    for (const QPointF& p : points) {
        left = std::min(left, p.x());
        right = std::max(right, p.x());
        top = std::min(top, p.y());
        bottom = std::max(bottom, p.y());
    }
    return QRectF(QPointF(left, top), QPointF(right, bottom));
}

// How far a pen reaches beyond the line it strokes.
double Reach(const QPen& pen) {
    // A margin rather than an exact extent: the width, at least 1, is doubled for mitre joints,
    // whose spikes can stick out past half the width. A 3-pixel mitred pen reaches 6 on every
    // side.
    return std::max(pen.widthF(), 1.0) * (pen.joinStyle() == Qt::MiterJoin ? 2.0 : 1.0);
}

// Whether the path is just an upright rectangle.
bool IsRect(const QPainterPath& path) {
    // A rectangle path has four corners, plus an optional closing element. Every element must be a
    // line point sitting on an edge column and an edge row of the bounding box, that is, on one of
    // its corners.
    const int n = path.elementCount();
    if (n != 4 && n != 5)
        return false;
    const QRectF b = path.boundingRect();
    for (int i = 0; i < n; ++i) {
        const QPainterPath::Element e = path.elementAt(i);
        if (e.isCurveTo() || (e.x != b.left() && e.x != b.right()) ||
            (e.y != b.top() && e.y != b.bottom()))
            return false;
    }
    return true;
}

// The pen a line is stroked with: a one-pixel one square at the ends and joints as the pixels
// are, dashed by the same runs as the raster lines; a wider one as the painter strokes it on
// the raster.
QPen StrokePen(const TCanvasPen& canvasPen) {
    // Wide pens keep the same stroke the painter draws on the raster.
    if (!canvasPen.Thin())
        return PainterPen(canvasPen);
    QPen pen(ToQColor(canvasPen.color));
    pen.setWidthF(1);
    // Flat caps and mitre joints keep a one-pixel line within the square pixels it covers, with no
    // rounded bulge at ends or bends.
    pen.setCapStyle(Qt::FlatCap);
    pen.setJoinStyle(Qt::MiterJoin);
    const TDashPattern dash = DashFor(canvasPen);
    // Qt measures dash runs in pen widths; at width 1 those are pixels, so the runs match the
    // raster dashes. Styles without a pattern stay solid.
    if (dash.count > 0) {
        QList<qreal> runs;
        for (int i = 0; i < dash.count; ++i)
            runs << dash.runs[std::size_t(i)];
        pen.setDashPattern(runs);
    }
    return pen;
}

// A one-pixel line runs through the centres of its pixels, from the near edge of the first to
// the near edge of the last, which it does not cover; wider lines are centred on the points as
// the painter strokes them on the raster.
std::vector<QPointF> LinePoints(std::span<const TPoint> points, bool closed, bool thin) {
    const double centre = thin ? 0.5 : 0;
    std::vector<QPointF> line(points.size());
    for (std::size_t i = 0; i < points.size(); ++i)
        line[i] = QPointF(points[i].x + centre, points[i].y + centre);
    // Open thin lines are pulled back half a pixel at each end along their major axis, so the
    // first pixel is covered from its near edge and the last is not. From (0,0) to (4,0) the line
    // runs from x 0 to 4 instead of 0.5 to 4.5. Closed rings keep their centred corners.
    if (thin && !closed && line.size() >= 2) {
        const auto halfStep = [](QPointF from, QPointF to) {
            const QPointF d = to - from;
            const double major = std::max(std::abs(d.x()), std::abs(d.y()));
            // Coincident points give no step, so zero-length ends stay put.
            return major == 0 ? QPointF() : d * (0.5 / major);
        };
        const std::size_t n = line.size();
        line[0] -= halfStep(line[0], line[1]);
        line[n - 1] -= halfStep(line[n - 2], line[n - 1]);
    }
    return line;
}

// Rectangle edges map straight onto pixel edges: (2,3,6,5) becomes x 2 to 6 and y 3 to 5, 4 wide
// and 2 tall.
QRectF PixelRect(const TRect& r) {
    return QRectF(r.left, r.top, r.Width(), r.Height());
}

QPainterPath RectPath(const QRectF& r) {
    QPainterPath path;
    path.addRect(r);
    return path;
}

} // namespace

// --- The canvas's primitives ----------------------------------------------------------------

void TPainterDevice::CanvasLine(std::span<const TPoint> points, bool closed,
                                const TCanvasStyle& style, int dashStart) {
    // A clear pen or fewer than two points draws nothing.
    if (!style.pen.Draws() || points.size() < 2)
        return;
    const bool thin = style.pen.Thin();
    const std::vector<QPointF> line = LinePoints(points, closed, thin);
    QPen pen = StrokePen(style.pen);
    // The dash offset carries on the canvas's dash position, counted in pen widths, which for a
    // one-pixel pen are pixels.
    if (thin && pen.style() == Qt::CustomDashLine) {
        pen.setDashOffset(dashStart);
        // In opaque back mode a solid stroke in the back colour is laid down first, so the gaps
        // between dashes show the back colour.
        if (style.backMode == cbmOpaque) {
            QPen gaps = pen;
            gaps.setStyle(Qt::SolidLine);
            gaps.setColor(ToQColor(style.backColor));
            Stroke(line, closed, gaps);
        }
    }
    Stroke(line, closed, pen);
}

void TPainterDevice::Shape(const QPainterPath& thinArea, const QPainterPath& wideArea,
                           const TCanvasStyle& style) {
    // A thin outline strokes through pixel centres, so it uses the area shifted half a pixel. With
    // no pen or a wide one, the unshifted area is filled and stroked.
    const bool draws = style.pen.Draws();
    const QPen pen = StrokePen(style.pen);
    const QPen* outline = draws ? &pen : nullptr;
    // Only a solid brush fills; with other brush styles the inside stays unpainted, and with no
    // pen either nothing is drawn.
    const bool fills = style.brush.style == bsSolid;
    const QColor fill = fills ? ToQColor(style.brush.color) : QColor(Qt::transparent);
    if (outline || fills)
        Fill(draws && style.pen.Thin() ? thinArea : wideArea, fill, outline);
}

void TPainterDevice::Line(TPoint from, TPoint to, const TCanvasStyle& style, int dashStart) {
    // A zero-length line draws nothing.
    if (from == to)
        return;
    const std::array<TPoint, 2> line{from, to};
    CanvasLine(line, false, style, dashStart);
}

void TPainterDevice::Polyline(std::span<const TPoint> points, const TCanvasStyle& style) {
    // Polylines start their dash pattern afresh, matching the canvas, which recomputes the
    // position afterwards.
    CanvasLine(points, false, style, 0);
}

void TPainterDevice::Polygon(std::span<const TPoint> points, const TCanvasStyle& style) {
    // Two points enclose no area, so they are drawn as a closed line out and back.
    if (points.size() == 2) {
        CanvasLine(points, true, style, 0);
        return;
    }
    const auto area = [&](double centre) {
        QPolygonF ring(qsizetype(points.size()));
        for (std::size_t i = 0; i < points.size(); ++i)
            ring[qsizetype(i)] = QPointF(points[i].x + centre, points[i].y + centre);
        QPainterPath path;
        // Odd-even filling leaves regions that are crossed an even number of times, such as the
        // overlap of a self-crossing polygon, unfilled.
        path.setFillRule(Qt::OddEvenFill);
        path.addPolygon(ring);
        path.closeSubpath();
        return path;
    };
    Shape(area(0.5), area(0), style);
}

void TPainterDevice::Rectangle(const TRect& r, const TCanvasStyle& style) {
    // A thin pen outlines the centres of the outer pixels, width - 1 by height - 1, and the same
    // path bounds the fill.
    if (style.pen.Draws() && style.pen.Thin()) {
        const QPainterPath area =
            RectPath(QRectF(r.left + 0.5, r.top + 0.5, r.Width() - 1, r.Height() - 1));
        Shape(area, area, style);
        return;
    }
    // Otherwise the fill covers the full pixel rectangle, and a wide outline is centred on the
    // ring of last covered pixels.
    FillRect(r, style);
    const std::array<TPoint, 4> ring{TPoint{r.left, r.top}, TPoint{r.right - 1, r.top},
                                     TPoint{r.right - 1, r.bottom - 1},
                                     TPoint{r.left, r.bottom - 1}};
    CanvasLine(ring, true, style, 0);
}

void TPainterDevice::RoundRect(const TRect& r, int cornerWidth, int cornerHeight,
                               const TCanvasStyle& style) {
    // The corner width and height are full diameters, halved here into radii.
    const auto area = [&](double centre) {
        QPainterPath path;
        path.addRoundedRect(QRectF(r.left + centre, r.top + centre, r.Width() - 1, r.Height() - 1),
                            cornerWidth / 2.0, cornerHeight / 2.0);
        return path;
    };
    Shape(area(0.5), area(0), style);
}

void TPainterDevice::Ellipse(const TRect& r, const TCanvasStyle& style) {
    const auto area = [&](double centre) {
        QPainterPath path;
        path.addEllipse(QRectF(r.left + centre, r.top + centre, r.Width() - 1, r.Height() - 1));
        return path;
    };
    Shape(area(0.5), area(0), style);
}

void TPainterDevice::FillRect(const TRect& r, const TCanvasStyle& style) {
    // Only a solid brush paints anything.
    if (style.brush.style == bsSolid)
        Fill(RectPath(PixelRect(r)), ToQColor(style.brush.color), nullptr);
}

void TPainterDevice::SolidRect(const TRect& r, TColor color) {
    if (!r.IsEmpty())
        Fill(RectPath(PixelRect(r)), ToQColor(color), nullptr);
}

// The bands along a line become one smooth gradient through the same colours.
void TPainterDevice::Bands(const TRect& r, TGradientDirection direction,
                           const TBandColors& colors) {
    // The gradient runs from the edge where the first band lies: bottom for vertical, right for
    // horizontal, a left corner for diagonals. The diagonal end point's projection reaches the
    // opposite corner; for a 10 by 6 rectangle it sits 8 right and 8 up.
    const double w = r.Width();
    const double h = r.Height();
    QLinearGradient g;
    int n = 0;
    switch (direction) {
    case gdTopBottom:
    case gdBottomTop:
        g = QLinearGradient(r.left, r.bottom, r.left, r.top);
        n = std::min(r.Height(), 256);
        break;
    case gdLeftRight:
    case gdRightLeft:
        g = QLinearGradient(r.right, r.top, r.left, r.top);
        n = std::min(r.Width(), 256);
        break;
    case gdDiagonalUp:
        g = QLinearGradient(r.left, r.bottom, r.left + (w + h) / 2, r.bottom - (w + h) / 2);
        n = std::min(r.Width() + r.Height() - 1, 255);
        break;
    case gdDiagonalDown:
        g = QLinearGradient(r.left, r.top, r.left + (w + h) / 2, r.top + (w + h) / 2);
        n = std::min(r.Width() + r.Height() - 1, 255);
        break;
    default:
        break;
    }
    // n is the band count the raster would use. Fewer than two bands, or a direction with no
    // gradient line, draws nothing.
    if (n < 2)
        return;
    // Enough stops to follow a balance that bends the colours toward one end.
    constexpr int Stops = 16;
    // Seventeen stops sample the band colours: stop i takes band (n-1)*i/16, so with 256 bands
    // stop 8 is band 127 and the last stop is band 255.
    for (int i = 0; i <= Stops; ++i) {
        const TColor c = colors.At((n - 1) * i / Stops, n);
        g.setColorAt(double(i) / Stops, ToQColor(c));
    }
    FillGradient(PixelRect(r), g);
}

void TPainterDevice::ClipToRect(const TRect& r) {
    // An empty rectangle becomes an empty path, so the resulting clip holds nothing and every
    // later shape tests as wholly outside.
    ClipTo(r.IsEmpty() ? QPainterPath() : RectPath(PixelRect(r)));
}

void TPainterDevice::ClipToPolygon(std::span<const TPoint> points) {
    // The clip holds a pixel when its corner is inside the outline: as geometry, the outline
    // half a pixel down and right.
    QPolygonF ring(qsizetype(points.size()));
    for (std::size_t i = 0; i < points.size(); ++i)
        ring[qsizetype(i)] = QPointF(points[i].x + 0.5, points[i].y + 0.5);
    QPainterPath area;
    area.setFillRule(Qt::OddEvenFill);
    area.addPolygon(ring);
    area.closeSubpath();
    ClipTo(area);
}

// --- Geometry -------------------------------------------------------------------------------

TPainterDevice::Overlap TPainterDevice::Against(const QRectF& bounds) const {
    // Without a clip everything counts as inside. The cached bounds reject first; containment is
    // then tested on the rectangle if the clip is one, or else on the path.
    if (!clip_)
        return Overlap::Inside;
    if (!bounds.intersects(clip_->bounds))
        return Overlap::None;
    if (clip_->isRect ? clip_->bounds.contains(bounds) : clip_->area.contains(bounds))
        return Overlap::Inside;
    return Overlap::Partly;
}

void TPainterDevice::Stroke(std::span<const QPointF> points, bool closed, const QPen& pen) {
    if (points.size() < 2 || pen.style() == Qt::NoPen)
        return;
    // The bounds are widened by the pen's reach, so a stroke whose edge pokes past the clip counts
    // as partly inside.
    const double reach = Reach(pen);
    const QRectF bounds = PointBounds(points).adjusted(-reach, -reach, reach, reach);
    switch (Against(bounds)) {
    case Overlap::None:
        return;
    case Overlap::Inside:
        painter_.setPen(pen);
        painter_.setBrush(Qt::NoBrush);
        if (closed)
            painter_.drawPolygon(points.data(), int(points.size()));
        else
            painter_.drawPolyline(points.data(), int(points.size()));
        return;
    case Overlap::Partly:
        // A rectangle clip with a thin pen is cut segment by segment, so the result is still
        // stroked lines. Otherwise the stroke's outline is intersected with the clip area and
        // filled.
        if (clip_->isRect && pen.widthF() <= 1)
            StrokeCutToRect(points, closed, pen);
        else
            StrokeCutToArea(points, closed, pen);
        return;
    }
}

void TPainterDevice::StrokeCutToRect(std::span<const QPointF> points, bool closed,
                                     const QPen& pen) {
    const QRectF& r = clip_->bounds;
    const std::size_t n = points.size();
    // A closed line has one more segment, from the last point back to the first. run accumulates
    // length along the whole line, so each piece knows where it starts along the uncut line.
    const std::size_t segments = closed ? n : n - 1;
    // Pieces that join are drawn as one line, so their joints look as they would uncut.
    QPolygonF piece;
    double pieceStart = 0;
    double run = 0;
    const auto flush = [&] {
        if (piece.size() >= 2) {
            QPen p = pen;
            // pieceStart is in pixels; dividing by the pen width turns it into Qt's dash units. A
            // piece starting 30 pixels along a one-pixel line adds 30 to the offset.
            if (p.style() != Qt::SolidLine)
                p.setDashOffset(pen.dashOffset() + pieceStart / std::max(pen.widthF(), 1.0));
            painter_.setPen(p);
            painter_.setBrush(Qt::NoBrush);
            painter_.drawPolyline(piece);
        }
        piece.clear();
    };
    for (std::size_t i = 0; i < segments; ++i) {
        const QPointF a = points[i];
        const QPointF b = points[(i + 1) % n];
        const double length = std::hypot(b.x() - a.x(), b.y() - a.y());
        double t0 = 0;
        double t1 = 1;
        if (CutSegmentToRect(a, b, r, t0, t1) && t0 < t1) {
            const QPointF from = a + t0 * (b - a);
            const QPointF to = a + t1 * (b - a);
            // A new piece begins when the segment enters the clip partway or none is pending. A
            // segment that follows one lying wholly inside just extends the current piece.
            if (t0 > 0 || piece.isEmpty()) {
                flush();
                piece << from;
                pieceStart = run + t0 * length;
            }
            piece << to;
            // Leaving the clip partway ends the piece.
            if (t1 < 1)
                flush();
        } else {
            // A segment that misses the clip breaks the line.
            flush();
        }
        run += length;
    }
    flush();
}

void TPainterDevice::StrokeCutToArea(std::span<const QPointF> points, bool closed,
                                     const QPen& pen) {
    // The stroker takes the pen's width, caps, joins and dashes, so the filled outline cut to the
    // clip looks like the stroke.
    QPainterPathStroker stroker(pen);
    const QPainterPath outline = stroker.createStroke(LinePath(points, closed));
    painter_.setPen(Qt::NoPen);
    painter_.setBrush(pen.color());
    painter_.drawPath(outline.intersected(clip_->area));
}

void TPainterDevice::Fill(const QPainterPath& area, const QColor& color, const QPen* outline) {
    const double reach = outline ? Reach(*outline) : 0;
    const Overlap overlap = Against(area.boundingRect().adjusted(-reach, -reach, reach, reach));
    if (overlap == Overlap::None)
        return;
    // A transparent colour means the shape is outlined only.
    const bool fills = color.alpha() != 0;
    if (overlap == Overlap::Inside) {
        painter_.setPen(outline ? *outline : QPen(Qt::NoPen));
        painter_.setBrush(fills ? QBrush(color) : QBrush(Qt::NoBrush));
        painter_.drawPath(area);
        return;
    }
    // Partly inside: the fill is cut to the clip, as a plain rectangle intersection when both are
    // rectangles. Each ring of the area is then stroked through Stroke, which cuts it on its own.
    if (fills) {
        painter_.setPen(Qt::NoPen);
        painter_.setBrush(color);
        if (clip_->isRect && IsRect(area))
            painter_.drawRect(area.boundingRect().intersected(clip_->bounds));
        else
            painter_.drawPath(area.intersected(clip_->area));
    }
    if (outline)
        for (const QPolygonF& ring : area.toSubpathPolygons())
            Stroke(ring, true, *outline);
}

void TPainterDevice::FillGradient(const QRectF& r, const QGradient& gradient) {
    const Overlap overlap = Against(r);
    if (overlap == Overlap::None)
        return;
    painter_.setPen(Qt::NoPen);
    painter_.setBrush(gradient);
    // The gradient keeps its own coordinates, so the cut rectangle shows the same colours it would
    // have uncut.
    if (overlap == Overlap::Inside) {
        painter_.drawRect(r);
    } else if (clip_->isRect) {
        painter_.drawRect(r.intersected(clip_->bounds));
    } else {
        QPainterPath area;
        area.addRect(r);
        painter_.drawPath(area.intersected(clip_->area));
    }
}

void TPainterDevice::Text(QPointF reference, double degrees, QPointF origin, const QFont& font,
                          const QString& text, const QColor& color,
                          const std::optional<TextBox>& background) {
    // Rotation is counter-clockwise on screen, so the angle is negated for y-down coordinates. The
    // origin and box are in the turned frame around the reference point.
    QTransform turn;
    turn.translate(reference.x(), reference.y());
    turn.rotate(-degrees);
    const QFontMetricsF fm(font);
    const QRectF box(origin.x(), origin.y() - fm.ascent(), fm.horizontalAdvance(text),
                     fm.ascent() + fm.descent());
    // Text stays text: one that the clip cuts into is written whole, one wholly outside is left
    // out.
    if (Against(turn.mapRect(box)) == Overlap::None)
        return;
    // save and restore keep the transform, font and pen from leaking into later drawing.
    painter_.save();
    painter_.setTransform(turn, true);
    if (background)
        painter_.fillRect(background->rect, background->color);
    painter_.setFont(font);
    painter_.setPen(color);
    painter_.drawText(origin, text);
    painter_.restore();
}

void TPainterDevice::SetClip(std::optional<Clip> clip) {
    clip_ = std::move(clip);
}

void TPainterDevice::ClipTo(const QPainterPath& area) {
    // The clip in force, possibly none, is pushed first so that RemoveClip returns to exactly it.
    outer_.push_back(clip_);
    Clip next;
    // Two rectangles intersect as rectangles and the result stays flagged as one. Any other pair
    // is intersected as paths, and the result is tested again.
    if (!clip_) {
        next.area = area;
        next.isRect = IsRect(area);
    } else if (clip_->isRect && IsRect(area)) {
        next.area = QPainterPath();
        next.area.addRect(clip_->bounds.intersected(area.boundingRect()));
        next.isRect = true;
    } else {
        next.area = clip_->area.intersected(area);
        next.isRect = IsRect(next.area);
    }
    // The bounds are cached for Against's quick rejection.
    next.bounds = next.area.boundingRect();
    SetClip(std::move(next));
}

void TPainterDevice::RemoveClip() {
    // With nothing pushed, RemoveClip lifts any clip.
    if (outer_.empty()) {
        ClearClip();
        return;
    }
    SetClip(std::move(outer_.back()));
    outer_.pop_back();
}

void TPainterDevice::ClearClip() {
    clip_.reset();
    outer_.clear();
}
