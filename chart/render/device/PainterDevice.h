#pragma once

#include "device/CanvasDevice.h"

#include <QPainter>
#include <QPainterPath>
#include <QPen>

#include <optional>
#include <vector>

// Records a canvas's drawing as vector operations on a painter (an SVG or PDF generator, a
// printer, or an image drawn at a larger scale): lines as paths with their pen, areas filled
// with their colour, gradients as gradients, text as text in its font. The pixel rules become
// geometry: a one-pixel line runs through its pixels' centres, a shape covers its pixels'
// squares. Hatched brushes fill nothing here. The clip is applied to the geometry itself, not
// left to the painter, because some vector painters write no clip at all: what reaches the
// painter is only what the clip lets through.
class TPainterDevice : public TCanvasDevice {
public:
    explicit TPainterDevice(QPainter& painter) : painter_(painter) {}

    void Line(TPoint from, TPoint to, const TCanvasStyle& style, int dashStart) override;
    void Polyline(std::span<const TPoint> points, const TCanvasStyle& style) override;
    void Polygon(std::span<const TPoint> points, const TCanvasStyle& style) override;
    void Rectangle(const TRect& r, const TCanvasStyle& style) override;
    void RoundRect(const TRect& r, int cornerWidth, int cornerHeight,
                   const TCanvasStyle& style) override;
    void Ellipse(const TRect& r, const TCanvasStyle& style) override;
    void FillRect(const TRect& r, const TCanvasStyle& style) override;
    void SolidRect(const TRect& r, TColor color) override;
    void Bands(const TRect& r, TGradientDirection direction, const TBandColors& colors) override;
    void Text(QPointF reference, double degrees, QPointF origin, const QFont& font,
              const QString& text, const QColor& color,
              const std::optional<TextBox>& background) override;

    void ClipToRect(const TRect& r) override;
    void ClipToPolygon(std::span<const TPoint> points) override;
    void RemoveClip() override;
    void ClearClip() override;

protected:
    QPainter& Painter() { return painter_; }

private:
    struct Clip {
        QPainterPath area;
        QRectF bounds;
        bool isRect = false;
    };
    enum class Overlap { None, Inside, Partly };

    // The canvas's primitives as geometry: the line through points (closed: back to the first)
    // with the style's pen, a thin dashed one dashStart pixels into its pattern.
    void CanvasLine(std::span<const TPoint> points, bool closed, const TCanvasStyle& style,
                    int dashStart);
    // A closed shape filled with a solid brush and outlined with the pen. thinArea is the
    // outline for a one-pixel pen (through pixel centres), wideArea the one for wider pens and
    // for a fill alone.
    void Shape(const QPainterPath& thinArea, const QPainterPath& wideArea,
               const TCanvasStyle& style);

    // An open or closed line through the points.
    void Stroke(std::span<const QPointF> points, bool closed, const QPen& pen);
    // The area filled with a solid colour (a transparent one fills nothing), then outlined
    // when outline is set.
    void Fill(const QPainterPath& area, const QColor& color, const QPen* outline);
    void FillGradient(const QRectF& r, const QGradient& gradient);
    void ClipTo(const QPainterPath& area);

    // How a shape with these bounds stands to the clip in force.
    Overlap Against(const QRectF& bounds) const;
    void SetClip(std::optional<Clip> clip);
    // The line cut to a rectangular clip, each piece drawn with the dash pattern carried on.
    void StrokeCutToRect(std::span<const QPointF> points, bool closed, const QPen& pen);
    // The outline the pen makes, cut to the clip and filled.
    void StrokeCutToArea(std::span<const QPointF> points, bool closed, const QPen& pen);

    QPainter& painter_;
    std::optional<Clip> clip_;
    // For each clip standing, the clip in force before it.
    std::vector<std::optional<Clip>> outer_;
};
