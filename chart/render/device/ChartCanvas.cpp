/*
 * Carries out the canvas's drawing calls by handing each primitive, with the style in force, to
 * the current device, which is the built-in raster device unless SetDevice chose another.
 * Rectangles are put into left-top-right-bottom order and skipped when empty. Pen, brush and font
 * selection turn chart colours into plain RGB, forcing black or white in monochrome mode. For thin
 * pens the canvas keeps a dash position: LineTo carries it on across connected segments and MoveTo
 * resets it. Clips are counted, so RestoreState can remove exactly the clips made after SaveState.
 */
#include "device/ChartCanvas.h"

#include "ColorOps.h"

#include <QFontMetrics>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <optional>

// Starts from the defaults of a fresh paint; device_ already points at raster_ through its member
// initializer.
TChartCanvas::TChartCanvas() {
    ResetCanvas();
}

TChartCanvas::~TChartCanvas() = default;

// --- Attributes ---------------------------------------------------------------------------

void TChartCanvas::SelectPen(const TChartPen& pen, TColor color) {
    // An invisible pen only switches the style to clear. Colour, width and the other fields keep
    // their earlier values, so a later SetPenStyle brings them back as they were.
    if (!pen.Visible()) {
        style_.pen.style = psClear;
        return;
    }
    // In monochrome mode every pen draws black whatever colour is asked for. Otherwise Resolve
    // turns the chart colour into plain RGB and drops the top byte.
    style_.pen.color = monochrome_ ? clBlack : Resolve(color);
    style_.pen.width = pen.Width();
    style_.pen.style = pen.Style();
    style_.pen.mode = pen.Mode();
    style_.pen.smallDots = pen.SmallDots();
    style_.pen.endStyle = pen.EndStyle();
}

void TChartCanvas::SelectBrush(const TChartBrush& brush, TColor color, TColor backColor) {
    // Monochrome brushes always fill white, while pens and text go black.
    style_.brush.color = monochrome_ ? clWhite : Resolve(color);
    style_.brush.style = brush.Style();
    // clNone as the back colour selects transparent mode and leaves the stored back colour
    // untouched. Any other colour makes the back opaque in that colour, which the dash gaps of the
    // painter device and the text cell in DrawText use.
    if (backColor == clNone) {
        style_.backMode = cbmTransparent;
    } else {
        style_.backMode = cbmOpaque;
        style_.backColor = Resolve(backColor);
    }
}

void TChartCanvas::DarkenBrush(TColor color, int amount) {
    // A solid brush takes the darkened colour itself; with any other brush style the back colour
    // is darkened instead.
    const TColor darker = Darken(Resolve(color), amount);
    if (style_.brush.style == bsSolid)
        style_.brush.color = darker;
    else
        style_.backColor = darker;
}

void TChartCanvas::SelectFont(const TChartFont& font) {
    // The zoom is a percentage: a 10-point font at zoom 150 becomes RoundToInt(10 * 150 * 0.01) =
    // 15 points.
    fontSize_ = font.Size();
    if (fontZoom_ != 100)
        fontSize_ = RoundToInt(fontSize_ * fontZoom_ * 0.01);
    font_ = QFont(QString::fromStdString(font.Name()));
    // Points become pixels at 96 per inch, so 15 points give MulDiv(15, 96, 72) = 20 pixels. The
    // floor of 1 keeps a zero or tiny size a valid font.
    font_.setPixelSize(std::max(1, MulDiv(fontSize_, 96, 72)));
    const TFontStyles style = font.Style();
    font_.setBold(style & fsBold);
    font_.setItalic(style & fsItalic);
    font_.setUnderline(style & fsUnderline);
    font_.setStrikeOut(style & fsStrikeOut);
    // Letter spacing is set only for a nonzero inter-character size, and then in absolute pixels.
    if (font.InterCharSize() != 0)
        font_.setLetterSpacing(QFont::AbsoluteSpacing, font.InterCharSize());
    fontColor_ = monochrome_ ? clBlack : Resolve(font.Color());
    // The chart font is kept by address so DrawText and the text measures can reach its shadow; it
    // must stay alive while the canvas may use it.
    currentFont_ = &font;
}

// Copies the current face and style and changes only the pixel size, using the same
// points-to-pixels rule; the font zoom is not applied to this size.
QFont TChartCanvas::FontOfSize(int pointSize) const {
    QFont f = font_;
    f.setPixelSize(std::max(1, MulDiv(pointSize, 96, 72)));
    return f;
}

// Leaves the font zoom, monochrome flag, device, clips, pen position and dash position as they
// are.
void TChartCanvas::ResetCanvas() {
    style_.pen = TCanvasPen{};
    style_.brush = TCanvasBrush{};
    fontSize_ = DefaultFontSize;
    font_ = QFont(QString::fromLatin1(DefaultFontName));
    font_.setPixelSize(MulDiv(fontSize_, 96, 72));
    fontColor_ = clBlack;
    currentFont_ = nullptr;
    style_.backColor = clWhite;
    style_.backMode = cbmTransparent;
    textAlign_ = taLeft | taTop;
}

void TChartCanvas::SetDevice(TCanvasDevice* device) {
    // Clips live on the device, so the old device's clips are dropped before the switch. The new
    // device is then cleared as well, so that clipDepth_ of 0 matches a device with no clip.
    ResetClip();
    device_ = device ? device : &raster_;
    device_->ClearClip();
}

// --- Lines ----------------------------------------------------------------------------------

void TChartCanvas::MoveTo(int x, int y) {
    penPos_ = {x, y};
    // A move starts a new connected line, so the dash pattern restarts from its beginning.
    dashPos_ = 0;
}

void TChartCanvas::LineTo(int x, int y) {
    const TPoint to{x, y};
    // With a clear pen nothing is drawn, but the pen position still moves to the end point.
    if (PenDraws()) {
        device_->Line(penPos_, to, style_, dashPos_);
        // Only thin pens carry the dash phase on. A line from (0,0) to (10,4) takes LineSteps = 10
        // pixels, so a dash position of 20 becomes 30, kept below DashCycle.
        if (ThinPen())
            dashPos_ = DashAfter(dashPos_, LineSteps(penPos_, to));
    }
    penPos_ = to;
}

void TChartCanvas::Line(int x0, int y0, int x1, int y1) {
    MoveTo(x0, y0);
    LineTo(x1, y1);
}

void TChartCanvas::Polyline(std::span<const TPoint> points) {
    // An empty span changes nothing. A single point draws nothing but still becomes the pen
    // position.
    if (points.empty())
        return;
    if (PenDraws() && points.size() >= 2) {
        // The device starts the pattern afresh at the first point, so the stored dash position is
        // replaced by where the pattern ends, not added to.
        device_->Polyline(points, style_);
        if (ThinPen())
            dashPos_ = DashAfterPath(points, false);
    }
    penPos_ = points.back();
}

// --- Filled shapes --------------------------------------------------------------------------

void TChartCanvas::Polygon(std::span<const TPoint> points) {
    // Fewer than two points draw nothing. The polygon reaches the device even with a clear pen,
    // because the brush may still fill it, and the pen position does not move.
    if (points.size() < 2)
        return;
    device_->Polygon(points, style_);
    // After a thin outline the dash position is where the pattern ends on the closed ring, counted
    // from the first point.
    if (PenDraws() && ThinPen())
        dashPos_ = DashAfterPath(points, true);
}

void TChartCanvas::FillRect(const TRect& rect) {
    // OrderedRect accepts the corners in either order; an empty result draws nothing.
    const TRect r = OrderedRect(rect);
    if (!r.IsEmpty())
        device_->FillRect(r, style_);
}

void TChartCanvas::FillSolidRect(const TRect& rect, TColor color) {
    // The colour is passed on as given, without Resolve, so callers pass plain RGB.
    const TRect r = OrderedRect(rect);
    if (!r.IsEmpty())
        device_->SolidRect(r, color);
}

void TChartCanvas::Rectangle(const TRect& rect) {
    const TRect r = OrderedRect(rect);
    if (r.IsEmpty())
        return;
    device_->Rectangle(r, style_);
    // The dash position follows the ring the device outlines: along the edges through the last
    // covered column and row, then back to the top-left. For (0,0,10,5) the corners are (0,0),
    // (9,0), (9,4) and (0,4).
    if (PenDraws() && ThinPen()) {
        const std::array<TPoint, 5> ring{TPoint{r.left, r.top}, TPoint{r.right - 1, r.top},
                                         TPoint{r.right - 1, r.bottom - 1},
                                         TPoint{r.left, r.bottom - 1}, TPoint{r.left, r.top}};
        dashPos_ = DashAfterPath(ring, false);
    }
}

void TChartCanvas::RoundRect(const TRect& rect, int cornerWidth, int cornerHeight) {
    const TRect r = OrderedRect(rect);
    if (!r.IsEmpty())
        device_->RoundRect(r, cornerWidth, cornerHeight, style_);
}

void TChartCanvas::Ellipse(const TRect& rect) {
    const TRect r = OrderedRect(rect);
    if (!r.IsEmpty())
        device_->Ellipse(r, style_);
}

// Drawn as a one-by-one solid rectangle, so the pixel goes to whichever device is in force and
// obeys its clip.
void TChartCanvas::SetPixel(int x, int y, TColor color) {
    device_->SolidRect({x, y, x + 1, y + 1}, Resolve(color));
}

TColor TChartCanvas::GetPixel(int x, int y) const {
    // Reads the raster surface whatever device is in force, and splits the stored ARGB value into
    // its red, green and blue bytes; alpha is dropped.
    const std::uint32_t argb = raster_.Surface().Pixel(x, y);
    return RGBColor(int(argb >> 16 & 0xFF), int(argb >> 8 & 0xFF), int(argb & 0xFF));
}

void TChartCanvas::BevelFrame(TRect& r, TColor topLeft, int width, TColor bottomRight) {
    // Forces a solid one-pixel pen over the pen in use. Afterwards the pen colour is left as the
    // bottom-right colour.
    style_.pen.style = psSolid;
    style_.pen.width = 1;
    style_.pen.smallDots = false;
    // Moves right and bottom onto the last covered column and row, so that each ring is drawn
    // through inclusive corners.
    r.right -= 1;
    r.bottom -= 1;
    for (int i = 0; i < width; ++i) {
        style_.pen.color = Resolve(topLeft);
        const std::array<TPoint, 3> upper{TPoint{r.left, r.bottom}, TPoint{r.left, r.top},
                                          TPoint{r.right, r.top}};
        // Each line stops before its end point, so the top-right pixel is left to the lower part.
        // The lower part runs on to left - 1 so that its bottom row reaches the left column.
        Polyline(upper);
        style_.pen.color = Resolve(bottomRight);
        const std::array<TPoint, 3> lower{TPoint{r.right, r.top}, TPoint{r.right, r.bottom},
                                          TPoint{r.left - 1, r.bottom}};
        Polyline(lower);
        r.left += 1;
        r.top += 1;
        r.right -= 1;
        r.bottom -= 1;
    }
    // Undoes the first shrink, so the caller gets the inside of the rings back in exclusive form.
    // For (0,0,100,50) and width 2 the result is (2,2,98,48).
    r.right += 1;
    r.bottom += 1;
}

// --- Text -----------------------------------------------------------------------------------

void TChartCanvas::DrawText(int x, int y, const std::string& text, double degrees, int pointSize) {
    // Empty text draws nothing, not even its opaque cell.
    if (text.empty())
        return;
    // A positive pointSize replaces the current size; zero keeps the current font.
    const QFont font = pointSize > 0 ? FontOfSize(pointSize) : font_;
    const QFontMetrics fm(font);
    const QString s = QString::fromUtf8(text.data(), qsizetype(text.size()));
    const int width = fm.horizontalAdvance(s);
    const int ascent = fm.ascent();
    const int descent = fm.descent();

    // dx places the left edge relative to the reference point. Right-aligned text of width 41
    // starts at -41, and centred text at -20.
    int dx = 0;
    switch (textAlign_ & taHorizontalMask) {
    case taRight:
        dx = -width;
        break;
    case taCenter:
        dx = -(width / 2);
        break;
    default:
        break;
    }
    // baseline is how far the baseline lies below the reference point: 0 for baseline alignment,
    // minus the descent for bottom alignment.
    int baseline = ascent; // top alignment
    if ((textAlign_ & taVerticalMask) == taBaseline)
        baseline = 0;
    else if ((textAlign_ & taVerticalMask) == taBottom)
        baseline = -descent;

    // With an opaque back, a cell as wide as the text's advance and as tall as ascent plus descent
    // is painted behind the text in the back colour.
    std::optional<TCanvasDevice::TextBox> cell;
    if (style_.backMode == cbmOpaque)
        cell = TCanvasDevice::TextBox{QRectF(dx, baseline - ascent, width, ascent + descent),
                                      ToQColor(style_.backColor)};
    int tx = dx;
    int ty = baseline;
    const TChartShadow* shadow = currentFont_ ? currentFont_->ShadowIfAny() : nullptr;
    if (shadow && (shadow->HorizSize() != 0 || shadow->VertSize() != 0)) {
        // The shadow sits to the right and below for positive sizes; for negative ones the text
        // moves instead, so the shadow stays at the reference point.
        const int h = shadow->HorizSize();
        const int v = shadow->VertSize();
        // The shadow is drawn first and takes the cell, so the cell lies under both. The text then
        // draws without the cell so it cannot cover the shadow. With sizes (-3, 2), the shadow
        // goes at (tx, ty + 2) and the text at (tx + 3, ty).
        device_->Text(QPointF(x, y), degrees, QPointF(tx + std::max(h, 0), ty + std::max(v, 0)),
                      font, s, ToQColor(Resolve(shadow->Color())), cell);
        cell.reset();
        tx += std::max(-h, 0);
        ty += std::max(-v, 0);
    }
    device_->Text(QPointF(x, y), degrees, QPointF(tx, ty), font, s, ToQColor(fontColor_), cell);
}

void TChartCanvas::TextOut(int x, int y, const std::string& text) {
    DrawText(x, y, text, 0, 0);
}

void TChartCanvas::RotatedTextOut(int x, int y, const std::string& text, double degrees) {
    // Angles above 360 lose whole turns; negative angles pass through unchanged.
    while (degrees > 360)
        degrees -= 360;
    // The brush stays clear after this call.
    style_.brush.style = bsClear;
    DrawText(x, y, text, degrees, 0);
}

int TChartCanvas::TextPixelWidth(const std::string& text) const {
    // Measured with the current font, not a pointSize font that DrawText might use. A shadow
    // widens the result by its horizontal size in either direction.
    const QFontMetrics fm(font_);
    int w = fm.horizontalAdvance(QString::fromUtf8(text.data(), qsizetype(text.size())));
    if (const TChartShadow* shadow = currentFont_ ? currentFont_->ShadowIfAny() : nullptr)
        w += std::abs(shadow->HorizSize());
    return w;
}

int TChartCanvas::TextPixelHeight(const std::string&) const {
    // The string is not consulted: the height is the font's line height plus the vertical shadow
    // size, the same for any text.
    const QFontMetrics fm(font_);
    int h = fm.height();
    if (const TChartShadow* shadow = currentFont_ ? currentFont_->ShadowIfAny() : nullptr)
        h += std::abs(shadow->VertSize());
    return h;
}

// --- Clipping -------------------------------------------------------------------------------

void TChartCanvas::ResetClip() {
    device_->ClearClip();
    // Drops every clip on the device together with the count.
    clipDepth_ = 0;
}

void TChartCanvas::ClipToRect(const TRect& rect) {
    device_->ClipToRect(OrderedRect(rect));
    // Each clip raises the count, so RestoreState knows how many clips to remove.
    ++clipDepth_;
}

void TChartCanvas::ClipToPolygon(std::span<const TPoint> points) {
    device_->ClipToPolygon(points);
    ++clipDepth_;
}

void TChartCanvas::RemoveClip() {
    device_->RemoveClip();
    // The count never drops below zero, but the call still reaches the device, which lifts any
    // clip when none was pushed.
    clipDepth_ = std::max(clipDepth_ - 1, 0);
}

TChartCanvas::State TChartCanvas::SaveState() const {
    // Back colour, back mode, text alignment, pen position and dash position are not part of the
    // saved state.
    return {style_.pen, style_.brush, font_, fontSize_, fontColor_, currentFont_, ClipDepth()};
}

void TChartCanvas::RestoreState(const State& state) {
    style_.pen = state.pen;
    style_.brush = state.brush;
    font_ = state.font;
    fontSize_ = state.fontSize;
    fontColor_ = state.fontColor;
    currentFont_ = state.currentFont;
    // Clips are removed one at a time down to the saved depth, so clips made before the save stay.
    // If fewer clips stand than were saved, nothing is added back.
    while (ClipDepth() > state.clipDepth)
        RemoveClip();
}
