// Colour bands: the two-colour gradient fill the gradient drawing is built on, laid out by the
// canvas and, along a line, by its device.

#include "device/ChartCanvas.h"

#include "ColorOps.h"
#include "device/BandColors.h"
#include "device/RasterDevice.h"

#include <algorithm>
#include <cstdint>
#include <utility>

// Vertical directions stack the bands from the bottom edge up, horizontal ones from the right
// edge leftward, so the first colour lands on the bottom (or right) edge. At most 256 bands.
void TChartCanvas::GradientBands(TRect rect, TColor color1, TColor color2,
                                 TGradientDirection direction, int balance) {
    const TRect r = OrderedRect(rect);
    if (r.IsEmpty())
        return;
    switch (direction) {
    case gdBottomTop:
    case gdRightLeft:
    case gdFromCenter:
    case gdFromTopLeft:
    case gdFromBottomLeft:
        std::swap(color1, color2);
        break;
    default:
        break;
    }
    const TBandColors colors(Resolve(color1), Resolve(color2), balance);

    switch (direction) {
    case gdTopBottom:
    case gdBottomTop:
    case gdLeftRight:
    case gdRightLeft:
    case gdDiagonalUp:
    case gdDiagonalDown:
        device_->Bands(r, direction, colors);
        return;
    case gdFromCenter: {
        // One-pixel frames stepping in from the edges toward the middle.
        const int steps = std::min(std::min(r.Width(), r.Height()) / 2 + 1, 256);
        if (steps - 1 <= 0)
            return;
        for (int k = 0; k < steps; ++k) {
            const TRect f{r.left + k, r.top + k, r.right - k, r.bottom - k};
            if (f.IsEmpty())
                break;
            const TColor c = colors.At(k, steps);
            FillSolidRect({f.left, f.top, f.right, f.top + 1}, c);
            FillSolidRect({f.left, f.bottom - 1, f.right, f.bottom}, c);
            FillSolidRect({f.left, f.top, f.left + 1, f.bottom}, c);
            FillSolidRect({f.right - 1, f.top, f.right, f.bottom}, c);
        }
        return;
    }
    case gdFromTopLeft:
    case gdFromBottomLeft: {
        // Shrinking rectangles anchored at the corner: a staircase toward it.
        const int n = std::min(std::max(r.Width(), r.Height()), 256);
        if (n - 1 <= 0)
            return;
        for (int k = 0; k < n; ++k) {
            const int w = BandShare(r.Width(), n - k, n);
            const int h = BandShare(r.Height(), n - k, n);
            const TColor c = colors.At(k, n);
            if (direction == gdFromTopLeft)
                FillSolidRect({r.left, r.top, r.left + w, r.top + h}, c);
            else
                FillSolidRect({r.left, r.bottom - h, r.left + w, r.bottom}, c);
        }
        return;
    }
    case gdRadial:
        // Drawn by the gradient fill, which knows the centre offsets.
        return;
    }
}

void TRasterDevice::Bands(const TRect& r, TGradientDirection direction, const TBandColors& colors) {
    switch (direction) {
    case gdTopBottom:
    case gdBottomTop: {
        const int extent = r.Height();
        const int n = std::min(extent, 256);
        if (n - 1 <= 0)
            return;
        for (int k = 0; k < n; ++k)
            SolidRect({r.left, r.bottom - BandShare(extent, k + 1, n), r.right,
                       r.bottom - BandShare(extent, k, n)},
                      colors.At(k, n));
        return;
    }
    case gdLeftRight:
    case gdRightLeft: {
        const int extent = r.Width();
        const int n = std::min(extent, 256);
        if (n - 1 <= 0)
            return;
        for (int k = 0; k < n; ++k)
            SolidRect({r.right - BandShare(extent, k + 1, n), r.top,
                       r.right - BandShare(extent, k, n), r.bottom},
                      colors.At(k, n));
        return;
    }
    case gdDiagonalUp:
    case gdDiagonalDown: {
        // One-pixel diagonals across the rectangle.
        const int span = r.Width() + r.Height() - 1;
        const int n = std::min(span, 255);
        if (n - 1 <= 0 || !surface_.HasTarget())
            return;
        surface_.Painter();
        const TRect visible = WritablePart(r);
        for (int y = visible.top; y < visible.bottom; ++y)
            for (int x = visible.left; x < visible.right; ++x) {
                const int diag = direction == gdDiagonalUp ? (x - r.left) + (r.bottom - 1 - y)
                                                           : (x - r.left) + (y - r.top);
                const TColor c = colors.At(
                    int(static_cast<long long>(diag) * (n - 1) / std::max(span - 1, 1)), n);
                surface_.FillSpan(y, x, x + 1, ToArgb(c));
            }
        return;
    }
    default:
        return;
    }
}
