#pragma once

#include "ChartColor.h"
#include "ChartGeometry.h"

#include <cmath>
#include <cstdint>

// Colour of band k of n running from one colour to another: linear at balance 50, otherwise
// bent toward one end.
class TBandColors {
public:
    TBandColors(TColor c1, TColor c2, int balance) : base_(ToRgb(c1)), balance_(balance) {
        const Rgb end = ToRgb(c2);
        delta_ = {end.r - base_.r, end.g - base_.g, end.b - base_.b};
    }
    TColor At(int k, int n) const {
        if (balance_ == 50) {
            const int d = n - 1;
            return RGBColor(base_.r + delta_.r * k / d, base_.g + delta_.g * k / d,
                            base_.b + delta_.b * k / d);
        }
        const double f = std::pow(double(k + 1) / n, 0.015 * balance_ + 0.5);
        return RGBColor(base_.r + RoundToInt(delta_.r * f), base_.g + RoundToInt(delta_.g * f),
                        base_.b + RoundToInt(delta_.b * f));
    }

private:
    struct Rgb {
        int r = 0, g = 0, b = 0;
    };
    static Rgb ToRgb(TColor c) { return {RedOf(c), GreenOf(c), BlueOf(c)}; }

    Rgb base_;
    Rgb delta_;
    int balance_;
};

// extent × k ÷ n, truncated, without overflow for rectangles millions of pixels across.
inline int BandShare(int extent, int k, int n) {
    return int(std::int64_t(extent) * k / n);
}
