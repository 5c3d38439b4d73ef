#pragma once

#include "ChartGradient.h"
#include "device/BandColors.h"
#include "device/CanvasStyle.h"

#include <QColor>
#include <QFont>
#include <QPointF>
#include <QRectF>
#include <QString>

#include <optional>
#include <span>

// Where a canvas's drawing goes: the raster surface of the screen, or a painter that records
// shapes (SVG, PDF, print). The canvas keeps the pen, brush, font, clip count and position and
// hands each primitive here with the style it is drawn in, in pixel coordinates (pixel (x, y)
// is the square from x to x + 1 and y to y + 1); a device lays it out by the canvas's pixel
// rules: a line covers its start point and stops before its end point; a rectangle covers
// columns left..right-1 and rows top..bottom-1; a filled shape is outlined by the pen. Nothing
// outside the clip is drawn.
class TCanvasDevice {
public:
    virtual ~TCanvasDevice() = default;

    // A line with a drawing pen; a thin dashed one starts dashStart pixels into its pattern.
    virtual void Line(TPoint from, TPoint to, const TCanvasStyle& style, int dashStart) = 0;
    // Lines through two or more points with a drawing pen, the pattern started afresh.
    virtual void Polyline(std::span<const TPoint> points, const TCanvasStyle& style) = 0;
    // A closed outline through two or more points, filled with the brush (odd-even) from three.
    virtual void Polygon(std::span<const TPoint> points, const TCanvasStyle& style) = 0;
    // The shapes below take a rectangle that is ordered and not empty.
    virtual void Rectangle(const TRect& r, const TCanvasStyle& style) = 0;
    virtual void RoundRect(const TRect& r, int cornerWidth, int cornerHeight,
                           const TCanvasStyle& style) = 0;
    virtual void Ellipse(const TRect& r, const TCanvasStyle& style) = 0;
    // The brush alone, no outline.
    virtual void FillRect(const TRect& r, const TCanvasStyle& style) = 0;
    // One colour, no pen or raster mode.
    virtual void SolidRect(const TRect& r, TColor color) = 0;
    // Bands along a vertical (gdTopBottom, gdBottomTop), horizontal (gdLeftRight, gdRightLeft)
    // or diagonal (gdDiagonalUp, gdDiagonalDown) direction: colors.At(0, n) on the bottom (or
    // right) edge, or in the lower-left corner going up, the upper-left going down.
    virtual void Bands(const TRect& r, TGradientDirection direction, const TBandColors& colors) = 0;

    struct TextBox {
        QRectF rect;
        QColor color;
    };
    // Text whose baseline starts at origin, in coordinates whose origin is the reference point
    // and which are turned counter-clockwise by degrees; background, when set, is filled first
    // in the same coordinates.
    virtual void Text(QPointF reference, double degrees, QPointF origin, const QFont& font,
                      const QString& text, const QColor& color,
                      const std::optional<TextBox>& background) = 0;

    // Clips nest: each intersects the one in force; RemoveClip puts back the one before it, or
    // lifts every clip when none stands. A polygon clip holds a pixel when the pixel's corner is
    // inside the outline (odd-even).
    virtual void ClipToRect(const TRect& r) = 0;
    virtual void ClipToPolygon(std::span<const TPoint> points) = 0;
    virtual void RemoveClip() = 0;
    virtual void ClearClip() = 0;
};
