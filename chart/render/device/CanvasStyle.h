#pragma once

#include "ChartBrush.h"
#include "ChartColor.h"
#include "ChartGeometry.h"
#include "ChartPen.h"
#include "device/CanvasTypes.h"

#include <QColor>
#include <QPen>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <span>

// The pen, brush and back of the canvas as a primitive is drawn with them. Colours are plain
// RGB.
struct TCanvasPen {
    TColor color = clBlack;
    int width = 1;
    TPenStyle style = psSolid;
    TPenMode mode = pmCopy;
    bool smallDots = false;
    TPenEndStyle endStyle = esRound;

    bool Draws() const { return style != psClear; }
    // One pixel wide: drawn by the pixel rules rather than stroked.
    bool Thin() const { return width <= 1 || smallDots; }
};

struct TCanvasBrush {
    TColor color = clWhite;
    TBrushStyle style = bsSolid;
};

struct TCanvasStyle {
    TCanvasPen pen;
    TCanvasBrush brush;
    TColor backColor = clWhite;
    TCanvasBackMode backMode = cbmTransparent;
};

inline QColor ToQColor(TColor c) {
    return QColor(RedOf(c), GreenOf(c), BlueOf(c));
}

Qt::PenStyle ToQtStyle(TPenStyle s);
// The pen the painter strokes wide lines with: width, dashes, ends and joints.
QPen PainterPen(const TCanvasPen& pen);

// On/off run lengths of the thin dashed pens; the pattern runs on along connected lines.
struct TDashPattern {
    int count = 0;
    std::array<int, 6> runs{};
};
constexpr TDashPattern DashFor(const TCanvasPen& pen) {
    if (pen.smallDots)
        return {2, {1, 1}};
    switch (pen.style) {
    case psDash:
        return {2, {18, 6}};
    case psDot:
        return {2, {3, 3}};
    case psDashDot:
        return {4, {9, 6, 3, 6}};
    case psDashDotDot:
        return {6, {9, 3, 3, 3, 3, 3}};
    default:
        return {};
    }
}
inline bool DashIsOn(const TDashPattern& d, int pos) {
    int total = 0;
    for (int i = 0; i < d.count; ++i)
        total += d.runs[std::size_t(i)];
    pos %= total;
    for (int i = 0; i < d.count; ++i) {
        pos -= d.runs[std::size_t(i)];
        if (pos < 0)
            return i % 2 == 0;
    }
    return true;
}

// A whole number of every pattern's length: dash positions are kept below it, so that lines
// millions of pixels long never overflow the position and keep its phase.
inline constexpr std::int64_t DashCycle = 24 * 4096;

// Pixels of a one-pixel line from a to b: the longer of the two extents.
inline std::int64_t LineSteps(TPoint a, TPoint b) {
    return std::max(std::llabs(std::int64_t(b.x) - a.x), std::llabs(std::int64_t(b.y) - a.y));
}
// Where the dash pattern stands after `steps` pixels from `start`.
inline int DashAfter(int start, std::int64_t steps) {
    return int((start + steps) % DashCycle);
}
// Where the pattern stands at the end of the line through points (closed: back to the first),
// started afresh at the first point.
int DashAfterPath(std::span<const TPoint> points, bool closed);
