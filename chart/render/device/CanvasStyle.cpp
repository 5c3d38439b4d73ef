/*
 * Turns the canvas's pen settings into a Qt pen, and follows a dash pattern's position along a
 * path so that the next line drawn can continue it.
 */
#include "device/CanvasStyle.h"

Qt::PenStyle ToQtStyle(TPenStyle s) {
    switch (s) {
    case psDash:
        return Qt::DashLine;
    case psDot:
        return Qt::DotLine;
    case psDashDot:
        return Qt::DashDotLine;
    case psDashDotDot:
        return Qt::DashDotDotLine;
    case psClear:
        return Qt::NoPen;
    // Any other style, psSolid included, draws solid.
    default:
        return Qt::SolidLine;
    }
}

QPen PainterPen(const TCanvasPen& canvasPen) {
    QPen pen(ToQColor(canvasPen.color));
    pen.setStyle(ToQtStyle(canvasPen.style));
    pen.setWidth(canvasPen.Thin() ? 1 : canvasPen.width);
    switch (canvasPen.endStyle) {
    case esRound:
        pen.setCapStyle(Qt::RoundCap);
        pen.setJoinStyle(Qt::RoundJoin);
        break;
    case esSquare:
        pen.setCapStyle(Qt::SquareCap);
        pen.setJoinStyle(Qt::BevelJoin);
        break;
    case esFlat:
        pen.setCapStyle(Qt::FlatCap);
        pen.setJoinStyle(Qt::MiterJoin);
        break;
    }
    return pen;
}

int DashAfterPath(std::span<const TPoint> points, bool closed) {
    const std::size_t n = points.size();
    // Fewer than two points make no line, so the pattern stays at its start.
    if (n < 2)
        return 0;
    int dash = 0;
    // A closed path also walks the segment back to the first point: with three points, 0–1, 1–2
    // and 2–0.
    for (std::size_t i = 0; i < (closed ? n : n - 1); ++i)
        dash = DashAfter(dash, LineSteps(points[i], points[(i + 1) % n]));
    return dash;
}
