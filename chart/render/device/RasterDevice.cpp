#include "device/RasterDevice.h"

#include "ColorOps.h"
#include "device/LineWalk.h"
#include "device/PolygonClip.h"
#include "device/PolygonSpans.h"
#include "device/SegmentCut.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>

namespace {

Qt::BrushStyle ToQtBrush(TBrushStyle s) {
    switch (s) {
    case bsClear:
        return Qt::NoBrush;
    case bsHorizontal:
        return Qt::HorPattern;
    case bsVertical:
        return Qt::VerPattern;
    case bsFDiagonal:
        return Qt::FDiagPattern;
    case bsBDiagonal:
        return Qt::BDiagPattern;
    case bsCross:
        return Qt::CrossPattern;
    case bsDiagCross:
        return Qt::DiagCrossPattern;
    default:
        return Qt::SolidPattern;
    }
}

TRasterSurface::PixelMode ToPixelMode(TPenMode m) {
    switch (m) {
    case pmXor:
        return TRasterSurface::PixelMode::Xor;
    case pmNotXor:
        return TRasterSurface::PixelMode::NotXor;
    default:
        return TRasterSurface::PixelMode::Copy;
    }
}

void ApplyMode(QPainter& p, TPenMode mode) {
    switch (mode) {
    case pmXor:
        p.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
        break;
    case pmNotXor:
        p.setCompositionMode(QPainter::RasterOp_NotSourceXorDestination);
        break;
    default:
        p.setCompositionMode(QPainter::CompositionMode_SourceOver);
        break;
    }
}

// Lines longer than this are cut to the image before a dashed wide pen strokes them: the
// painter lays out every dash of the whole line, and past some ten thousand repetitions gives up
// and strokes it solid. Shorter lines, all that a chart draws near its image, go as they are.
constexpr std::int64_t LongWideLine = 1 << 14;

// Outlines reaching further than this beyond the image are cut to it first: a region is built
// row by row over the outline's whole height, and from some height on comes out empty.
constexpr int ClipOutlineMargin = 1024;

} // namespace

// --- Painter state --------------------------------------------------------------------------

void TRasterDevice::PreparePainterFill(QPainter& p, const TCanvasStyle& style) {
    p.setPen(Qt::NoPen);
    p.setBrush(QBrush(ToQColor(style.brush.color), ToQtBrush(style.brush.style)));
    p.setBackgroundMode(style.backMode == cbmOpaque ? Qt::OpaqueMode : Qt::TransparentMode);
    p.setBackground(ToQColor(style.backColor));
    ApplyMode(p, style.pen.mode);
}

void TRasterDevice::PreparePainterStroke(QPainter& p, const TCanvasStyle& style) {
    p.setPen(PainterPen(style.pen));
    p.setBrush(Qt::NoBrush);
    p.setBackgroundMode(style.backMode == cbmOpaque ? Qt::OpaqueMode : Qt::TransparentMode);
    p.setBackground(ToQColor(style.backColor));
    ApplyMode(p, style.pen.mode);
}

// --- Lines ----------------------------------------------------------------------------------

void TRasterDevice::Line(TPoint from, TPoint to, const TCanvasStyle& style, int dashStart) {
    if (!surface_.HasTarget())
        return;
    if (style.pen.Thin())
        ThinLine(from, to, style, dashStart);
    else
        WideLine(from, to, style);
}

// One-pixel lines are rasterised here rather than by the painter, so that the start point is
// set and the end point is not, whatever the slope, and connected lines set each joint once.
void TRasterDevice::ThinLine(TPoint from, TPoint to, const TCanvasStyle& style, int dashStart) {
    if (from == to)
        return;
    surface_.Painter(); // keeps the direct pixel writes on the painter's memory
    const TLineWalk line(from.x, from.y, to.x, to.y);
    const TDashPattern dash = DashFor(style.pen);
    const std::uint32_t on = ToArgb(style.pen.color);
    const std::uint32_t off = ToArgb(style.backColor);
    const bool fillGaps = style.backMode == cbmOpaque;
    const TRasterSurface::PixelMode mode = ToPixelMode(style.pen.mode);

    // Only the steps whose pixels can be written are walked; the dash pattern still runs on
    // along the whole line.
    const TRasterSurface::TBox& box = surface_.WritableBox();
    const TLineWalk::TRange range = line.StepsInside(box.left, box.top, box.right, box.bottom);
    if (range.first == range.last)
        return;

    // Bresenham's walk over the steps in range, each pixel through `plot`.
    const auto walk = [&](auto&& plot) {
        const TLineWalk::TStep s = line.At(range.first);
        int x = s.x;
        int y = s.y;
        std::int64_t err = s.err;
        const std::int64_t major2 = 2 * line.Major();
        const std::int64_t minor2 = 2 * line.Minor();
        const int sx = line.StepX();
        const int sy = line.StepY();
        if (line.XMajor()) {
            for (std::int64_t i = range.first; i < range.last; ++i) {
                plot(x, y, i);
                if (err > 0) {
                    y += sy;
                    err -= major2;
                }
                err += minor2;
                x += sx;
            }
        } else {
            for (std::int64_t i = range.first; i < range.last; ++i) {
                plot(x, y, i);
                if (err > 0) {
                    x += sx;
                    err -= major2;
                }
                err += minor2;
                y += sy;
            }
        }
    };

    // A solid run wholly inside the clip, as nearly all chart lines are, skips the per-pixel
    // tests.
    const TLineWalk::TStep a = line.At(range.first);
    const TLineWalk::TStep b = line.At(range.last - 1);
    if (dash.count == 0 && surface_.Covers(std::min(a.x, b.x), std::min(a.y, b.y),
                                           std::max(a.x, b.x), std::max(a.y, b.y))) {
        walk([&](int x, int y, std::int64_t) { surface_.PlotUnchecked(x, y, on, mode); });
        return;
    }
    walk([&](int x, int y, std::int64_t i) {
        if (dash.count == 0)
            surface_.Plot(x, y, on, mode);
        else if (DashIsOn(dash, int((dashStart + i) % DashCycle)))
            surface_.Plot(x, y, on, mode);
        else if (fillGaps)
            surface_.Plot(x, y, off, mode);
    });
}

bool TRasterDevice::LongDashedWideLines(std::span<const TPoint> points, bool closed,
                                        const TCanvasPen& pen) {
    if (pen.Thin() || ToQtStyle(pen.style) == Qt::SolidLine || points.size() < 2)
        return false;
    const std::size_t n = points.size();
    for (std::size_t i = 0; i < (closed ? n : n - 1); ++i)
        if (LineSteps(points[i], points[(i + 1) % n]) > LongWideLine)
            return true;
    return false;
}

void TRasterDevice::WidePieces(std::span<const TPoint> points, bool closed,
                               const TCanvasStyle& style) {
    // Piece by piece, each cut to the image, the pattern running on from piece to piece.
    const std::size_t n = points.size();
    double run = 0;
    for (std::size_t i = 0; i < (closed ? n : n - 1); ++i) {
        const TPoint& a = points[i];
        const TPoint& b = points[(i + 1) % n];
        WideLine(a, b, style, run);
        run += std::hypot(double(b.x) - a.x, double(b.y) - a.y);
    }
}

void TRasterDevice::WideLine(TPoint from, TPoint to, const TCanvasStyle& style, double dashStart) {
    QPainter& p = surface_.Painter();
    PreparePainterStroke(p, style);
    const double dx = double(to.x) - from.x;
    const double dy = double(to.y) - from.y;
    if (p.pen().style() == Qt::SolidLine ||
        (std::max(std::abs(dx), std::abs(dy)) <= double(LongWideLine) && dashStart == 0)) {
        p.drawLine(QPoint(from.x, from.y), QPoint(to.x, to.y));
        return;
    }
    // The part of the line within a margin around the writable box, the pattern shifted by the
    // length cut from the start, so the dashes on the image stay where they were.
    const TRasterSurface::TBox& box = surface_.WritableBox();
    const double margin = 2.0 * style.pen.width + 2;
    const QRectF room(QPointF(box.left - margin, box.top - margin),
                      QPointF(box.right + margin, box.bottom + margin));
    double t0 = 0;
    double t1 = 1;
    if (!CutSegmentToRect(QPointF(from.x, from.y), QPointF(to.x, to.y), room, t0, t1))
        return;
    QPen pen = p.pen();
    pen.setDashOffset(pen.dashOffset() + (dashStart + t0 * std::hypot(dx, dy)) / pen.widthF());
    p.setPen(pen);
    p.drawLine(QLineF(from.x + t0 * dx, from.y + t0 * dy, from.x + t1 * dx, from.y + t1 * dy));
}

void TRasterDevice::Polyline(std::span<const TPoint> points, const TCanvasStyle& style) {
    if (!surface_.HasTarget())
        return;
    if (style.pen.Thin()) {
        const bool dashed = DashFor(style.pen).count > 0;
        int dash = 0;
        for (std::size_t i = 1; i < points.size(); ++i) {
            ThinLine(points[i - 1], points[i], style, dash);
            if (dashed)
                dash = DashAfter(dash, LineSteps(points[i - 1], points[i]));
        }
        return;
    }
    if (LongDashedWideLines(points, false, style.pen)) {
        WidePieces(points, false, style);
        return;
    }
    scratch_.resize(qsizetype(points.size()));
    for (std::size_t i = 0; i < points.size(); ++i)
        scratch_[qsizetype(i)] = QPoint(points[i].x, points[i].y);
    QPainter& p = surface_.Painter();
    PreparePainterStroke(p, style);
    p.drawPolyline(scratch_);
}

// --- Filled shapes --------------------------------------------------------------------------

void TRasterDevice::Polygon(std::span<const TPoint> points, const TCanvasStyle& style) {
    if (!surface_.HasTarget())
        return;
    scratch_.resize(qsizetype(points.size()));
    for (std::size_t i = 0; i < points.size(); ++i)
        scratch_[qsizetype(i)] = QPoint(points[i].x, points[i].y);
    if (style.brush.style != bsClear && points.size() >= 3)
        FillPolygon(points, style);
    if (!style.pen.Draws())
        return;
    if (style.pen.Thin()) {
        const std::size_t n = points.size();
        const bool dashed = DashFor(style.pen).count > 0;
        int dash = 0;
        for (std::size_t i = 0; i < n; ++i) {
            const TPoint& a = points[i];
            const TPoint& b = points[(i + 1) % n];
            ThinLine(a, b, style, dash);
            if (dashed)
                dash = DashAfter(dash, LineSteps(a, b));
        }
    } else if (LongDashedWideLines(points, true, style.pen)) {
        WidePieces(points, true, style);
    } else {
        QPainter& p = surface_.Painter();
        PreparePainterStroke(p, style);
        p.drawPolygon(scratch_, Qt::OddEvenFill);
    }
}

void TRasterDevice::FillPolygon(std::span<const TPoint> points, const TCanvasStyle& style) {
    QPainter& p = surface_.Painter();
    // A solid copy fill of a ribbon or a face is by far the commonest; the painter's general
    // path costs microseconds each, the spans written directly a fraction of that.
    if (style.brush.style == bsSolid && style.pen.mode == pmCopy && surface_.DirectPixels() &&
        FillPolygonSpans(surface_, points, ToArgb(style.brush.color)))
        return;
    PreparePainterFill(p, style);
    p.drawPolygon(scratch_, Qt::OddEvenFill);
}

void TRasterDevice::FillRect(const TRect& r, const TCanvasStyle& style) {
    if (style.brush.style == bsClear || !surface_.HasTarget())
        return;
    QPainter& p = surface_.Painter();
    PreparePainterFill(p, style);
    if (style.brush.style == bsSolid && style.pen.mode == pmCopy)
        p.fillRect(QRect(r.left, r.top, r.Width(), r.Height()), ToQColor(style.brush.color));
    else
        p.drawRect(QRect(r.left, r.top, r.Width(), r.Height()));
}

void TRasterDevice::Rectangle(const TRect& r, const TCanvasStyle& style) {
    if (!surface_.HasTarget())
        return;
    FillRect(r, style);
    if (!style.pen.Draws())
        return;
    if (style.pen.Thin()) {
        const std::array<TPoint, 5> ring{TPoint{r.left, r.top}, TPoint{r.right - 1, r.top},
                                         TPoint{r.right - 1, r.bottom - 1},
                                         TPoint{r.left, r.bottom - 1}, TPoint{r.left, r.top}};
        Polyline(ring, style);
    } else {
        QPainter& p = surface_.Painter();
        PreparePainterStroke(p, style);
        p.drawRect(QRect(r.left, r.top, r.Width() - 1, r.Height() - 1));
    }
}

void TRasterDevice::RoundRect(const TRect& r, int cornerWidth, int cornerHeight,
                              const TCanvasStyle& style) {
    if (!surface_.HasTarget())
        return;
    QPainter& p = surface_.Painter();
    const QRect q(r.left, r.top, r.Width() - 1, r.Height() - 1);
    if (style.brush.style != bsClear) {
        PreparePainterFill(p, style);
        p.drawRoundedRect(q, cornerWidth / 2.0, cornerHeight / 2.0);
    }
    if (style.pen.Draws()) {
        PreparePainterStroke(p, style);
        p.drawRoundedRect(q, cornerWidth / 2.0, cornerHeight / 2.0);
    }
}

void TRasterDevice::Ellipse(const TRect& r, const TCanvasStyle& style) {
    if (!surface_.HasTarget())
        return;
    QPainter& p = surface_.Painter();
    const QRect q(r.left, r.top, r.Width() - 1, r.Height() - 1);
    if (style.brush.style != bsClear) {
        PreparePainterFill(p, style);
        p.drawEllipse(q);
    }
    if (style.pen.Draws()) {
        PreparePainterStroke(p, style);
        p.drawEllipse(q);
    }
}

// The part of r that can be written: a rectangle far larger than the image costs only its rows
// on the image.
TRect TRasterDevice::WritablePart(const TRect& r) const {
    const TRasterSurface::TBox& box = surface_.WritableBox();
    return {std::max(r.left, box.left), std::max(r.top, box.top), std::min(r.right, box.right),
            std::min(r.bottom, box.bottom)};
}

void TRasterDevice::SolidRect(const TRect& rect, TColor color) {
    const TRect r = WritablePart(rect);
    if (r.IsEmpty() || !surface_.HasTarget())
        return;
    surface_.Painter();
    const std::uint32_t argb = ToArgb(color);
    for (int y = r.top; y < r.bottom; ++y)
        surface_.FillSpan(y, r.left, r.right, argb);
}

// --- Text -----------------------------------------------------------------------------------

void TRasterDevice::Text(QPointF reference, double degrees, QPointF origin, const QFont& font,
                         const QString& text, const QColor& color,
                         const std::optional<TextBox>& background) {
    if (!surface_.HasTarget())
        return;
    QPainter& p = surface_.Painter();
    p.save();
    p.setCompositionMode(QPainter::CompositionMode_SourceOver);
    // The text cell is filled below when asked for, never by the painter's own background left
    // over from a hatched fill.
    p.setBackgroundMode(Qt::TransparentMode);
    p.translate(reference.toPoint());
    if (degrees != 0) {
        p.rotate(-degrees);
        p.setRenderHint(QPainter::TextAntialiasing, true);
    }
    if (background)
        p.fillRect(background->rect.toRect(), background->color);
    p.setFont(font);
    p.setPen(color);
    p.drawText(origin.toPoint(), text);
    p.restore();
}

// --- Clipping -------------------------------------------------------------------------------

void TRasterDevice::ApplyClip(const QRegion& region) {
    std::optional<QRegion> current;
    if (surface_.HasClip())
        current = surface_.Clip();
    outerClips_.push_back(current);
    surface_.SetClip(current ? current->intersected(region) : region);
}

void TRasterDevice::ClipToRect(const TRect& r) {
    ApplyClip(r.IsEmpty() ? QRegion() : QRegion(r.left, r.top, r.Width(), r.Height()));
}

void TRasterDevice::ClipToPolygon(std::span<const TPoint> points) {
    const int left = -ClipOutlineMargin;
    const int top = -ClipOutlineMargin;
    const int right = surface_.Width() + ClipOutlineMargin;
    const int bottom = surface_.Height() + ClipOutlineMargin;
    const bool reachesFar = std::any_of(points.begin(), points.end(), [&](const TPoint& p) {
        return p.x < left || p.x > right || p.y < top || p.y > bottom;
    });
    std::vector<TPoint> cut;
    if (reachesFar) {
        cut = ClipPolygonToBox(points, left, top, right, bottom);
        points = cut;
    }
    QPolygon poly(qsizetype(points.size()));
    for (std::size_t i = 0; i < points.size(); ++i)
        poly[qsizetype(i)] = QPoint(points[i].x, points[i].y);
    ApplyClip(QRegion(poly, Qt::OddEvenFill));
}

void TRasterDevice::RemoveClip() {
    if (outerClips_.empty()) {
        surface_.ClearClip();
        return;
    }
    if (const std::optional<QRegion>& outer = outerClips_.back())
        surface_.SetClip(*outer);
    else
        surface_.ClearClip();
    outerClips_.pop_back();
}

void TRasterDevice::ClearClip() {
    surface_.ClearClip();
    outerClips_.clear();
}
