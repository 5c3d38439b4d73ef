#pragma once

#include "device/CanvasDevice.h"
#include "device/RasterSurface.h"

#include <QPolygon>
#include <QRegion>

#include <optional>
#include <vector>

// The screen's device: the canvas's primitives as pixels on its raster surface. One-pixel lines
// and solid fills are written straight into the image by the pixel rules, the rest is left to
// the painter on the image; a draw call walks only the rows and steps it can write.
class TRasterDevice final : public TCanvasDevice {
public:
    TRasterSurface& Surface() { return surface_; }
    const TRasterSurface& Surface() const { return surface_; }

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

private:
    void ThinLine(TPoint from, TPoint to, const TCanvasStyle& style, int dashStart);
    // A line with a wide pen; a dashed one starts `dashStart` pixels into its pattern.
    void WideLine(TPoint from, TPoint to, const TCanvasStyle& style, double dashStart = 0);
    // Whether a dashed wide pen would stroke a piece of the outline through points (closed: back
    // to the first) longer than the painter dashes; such outlines are drawn by WidePieces.
    static bool LongDashedWideLines(std::span<const TPoint> points, bool closed,
                                    const TCanvasPen& pen);
    void WidePieces(std::span<const TPoint> points, bool closed, const TCanvasStyle& style);
    // The inside of Polygon, with the brush; scratch_ already holds the points.
    void FillPolygon(std::span<const TPoint> points, const TCanvasStyle& style);
    void PreparePainterFill(QPainter& p, const TCanvasStyle& style);
    void PreparePainterStroke(QPainter& p, const TCanvasStyle& style);
    // r cut to the box outside which nothing is ever written.
    TRect WritablePart(const TRect& r) const;
    // The clip in force intersected with region; the one before is kept for RemoveClip.
    void ApplyClip(const QRegion& region);

    TRasterSurface surface_;
    QPolygon scratch_;
    // For each clip standing, the clip in force before it (nullopt: there was none).
    std::vector<std::optional<QRegion>> outerClips_;
};
