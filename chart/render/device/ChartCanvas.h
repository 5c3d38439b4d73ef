#pragma once

#include "ChartBrush.h"
#include "ChartColor.h"
#include "ChartFont.h"
#include "ChartGeometry.h"
#include "ChartGradient.h"
#include "ChartPen.h"
#include "device/CanvasStyle.h"
#include "device/RasterDevice.h"

#include <QFont>

#include <span>
#include <string>

// The device canvas every chart draws through: the pen, brush and font in use, the back colour
// and mode, text alignment, a current position, and the clips standing. It hands each
// primitive, with the style in force, to its device (its own raster surface, or one that
// records shapes), which lays it out by the device-context pixel rules the charts are laid out
// by: a line covers its start point and stops before its end point; a rectangle covers columns
// left..right-1 and rows top..bottom-1; a filled polygon is outlined by the pen. Text hangs from
// its top-left corner unless the alignment says otherwise.
class TChartCanvas {
public:
    TChartCanvas();
    TChartCanvas(const TChartCanvas&) = delete;
    TChartCanvas& operator=(const TChartCanvas&) = delete;
    virtual ~TChartCanvas();

    // Where drawing goes. Normally set by BeginDrawing; drawing without a target does nothing.
    void SetTarget(QImage* image) { raster_.Surface().Attach(image); }
    const QImage* Target() const { return raster_.Surface().Image(); }

    TRect Bounds() const { return bounds_; }
    bool Monochrome() const { return monochrome_; }
    void SetMonochrome(bool v) { monochrome_ = v; }
    // Draws on the device instead of the raster surface from now on (null: the surface
    // again). The device must outlive its use. The switch lifts every clip.
    void SetDevice(TCanvasDevice* device);
    // Whether the drawing is being recorded as shapes rather than pixels.
    bool Metafiling() const { return device_ != &raster_; }

    // --- Attributes -------------------------------------------------------------------------
    void SelectPen(const TChartPen& pen) { SelectPen(pen, pen.Color()); }
    void SelectPen(const TChartPen& pen, TColor color);
    void SelectBrush(const TChartBrush& brush) { SelectBrush(brush, brush.Color(), clNone); }
    void SelectBrush(const TChartBrush& brush, TColor color, TColor backColor = clNone);
    void DarkenBrush(TColor color, int amount);
    void SelectFont(const TChartFont& font);

    // The pen and brush as they are now; colours are plain RGB.
    TColor PenColor() const { return style_.pen.color; }
    int PenWidth() const { return style_.pen.width; }
    TPenStyle PenStyle() const { return style_.pen.style; }
    TPenMode PenMode() const { return style_.pen.mode; }
    TPenEndStyle PenEndStyle() const { return style_.pen.endStyle; }
    bool PenSmallDots() const { return style_.pen.smallDots; }
    void SetPenColor(TColor c) { style_.pen.color = Resolve(c); }
    void SetPenWidth(int w) { style_.pen.width = w; }
    void SetPenStyle(TPenStyle s) { style_.pen.style = s; }
    void SetPenMode(TPenMode m) { style_.pen.mode = m; }
    void SetPenEndStyle(TPenEndStyle e) { style_.pen.endStyle = e; }
    void SetPenSmallDots(bool v) { style_.pen.smallDots = v; }
    TColor BrushColor() const { return style_.brush.color; }
    TBrushStyle BrushStyle() const { return style_.brush.style; }
    void SetBrushColor(TColor c) { style_.brush.color = Resolve(c); }
    void SetBrushStyle(TBrushStyle s) { style_.brush.style = s; }

    TColor BackColor() const { return style_.backColor; }
    void SetBackColor(TColor c) { style_.backColor = Resolve(c); }
    TCanvasBackMode BackMode() const { return style_.backMode; }
    void SetBackMode(TCanvasBackMode m) { style_.backMode = m; }
    unsigned TextAlign() const { return textAlign_; }
    void SetTextAlign(unsigned align) { textAlign_ = align; }

    // Font in use: the device font, its colour, and the chart font it came from (if any).
    const QFont& Font() const { return font_; }
    int FontSize() const { return fontSize_; }
    TColor FontColor() const { return fontColor_; }
    void SetFontColor(TColor c) { fontColor_ = Resolve(c); }
    const TChartFont* CurrentFont() const { return currentFont_; }
    int FontZoom() const { return fontZoom_; }
    void SetFontZoom(int percent) { fontZoom_ = percent; }

    // --- 2D primitives ----------------------------------------------------------------------
    void MoveTo(int x, int y);
    void LineTo(int x, int y);
    void Line(int x0, int y0, int x1, int y1);
    void HorizLine(int x0, int x1, int y) { Line(x0, y, x1, y); }
    void VertLine(int x, int y0, int y1) { Line(x, y0, x, y1); }
    void Polyline(std::span<const TPoint> points);
    void Polygon(std::span<const TPoint> points);
    void Rectangle(const TRect& r);
    void Rectangle(int left, int top, int right, int bottom) {
        Rectangle({left, top, right, bottom});
    }
    void RoundRect(const TRect& r, int cornerWidth, int cornerHeight);
    void Ellipse(const TRect& r);
    // Fills with the brush, no outline.
    void FillRect(const TRect& r);
    void SetPixel(int x, int y, TColor color);
    TColor GetPixel(int x, int y) const;
    // Raised or sunken frame of `width` one-pixel rings; the caller's rectangle ends inset by
    // `width` on every side.
    void BevelFrame(TRect& r, TColor topLeft, int width, TColor bottomRight);

    // --- Text -------------------------------------------------------------------------------
    void TextOut(int x, int y, const std::string& text);
    // Counter-clockwise by `degrees` around the reference point.
    void RotatedTextOut(int x, int y, const std::string& text, double degrees);
    int TextPixelWidth(const std::string& text) const;
    int TextPixelHeight(const std::string& text) const;
    int TextLineHeight() const { return TextPixelHeight("W"); }

    // --- Colour bands -----------------------------------------------------------------------
    // Fills r with up to 256 bands from color1 to color2 (see GradientBands.cpp for the layout).
    void GradientBands(TRect r, TColor color1, TColor color2, TGradientDirection direction,
                       int balance);

    // --- Clipping ---------------------------------------------------------------------------
    // Each clip intersects the clip in force; RemoveClip puts back the clip that was in force
    // before the latest one still standing, so clips nest. RemoveClip with no clip standing
    // lifts any clip.
    void ClipToRect(const TRect& r);
    void ClipToPolygon(std::span<const TPoint> points);
    void RemoveClip();
    bool HasClip() const { return clipDepth_ > 0; }
    // How many clips stand, not yet removed.
    int ClipDepth() const { return clipDepth_; }

    // --- Saved state ------------------------------------------------------------------------
    // Pen, brush, font and the number of clips standing: what TCanvasStateSaver puts back.
    struct State;
    State SaveState() const;
    // Back to a saved state, removing the clips made since.
    void RestoreState(const State& state);

    // Back to the defaults of a fresh paint: black 1-pixel solid pen, white solid brush,
    // the default font, white transparent background, text at the top-left.
    void ResetCanvas();

protected:
    static TColor Resolve(TColor c) { return ColorToRGB(c) & 0xFFFFFF; }
    void SetBounds(const TRect& r) { bounds_ = r; }
    // Drops the clip and anything remembered for RemoveClip (a fresh paint starts unclipped).
    void ResetClip();

    // Solid rows (no pen, no raster mode), inside the clip.
    void FillSolidRect(const TRect& r, TColor color);
    // Draws text with a font of `pointSize` points instead of the current size (0: current).
    void DrawText(int x, int y, const std::string& text, double degrees, int pointSize);

private:
    bool PenDraws() const { return style_.pen.Draws(); }
    bool ThinPen() const { return style_.pen.Thin(); }
    QFont FontOfSize(int pointSize) const;

    TRasterDevice raster_;
    // Where the primitives go: raster_, or the device set.
    TCanvasDevice* device_ = &raster_;
    TRect bounds_;
    bool monochrome_ = false;

    TCanvasStyle style_;
    unsigned textAlign_ = taLeft | taTop;

    QFont font_;
    int fontSize_ = DefaultFontSize;
    TColor fontColor_ = clBlack;
    const TChartFont* currentFont_ = nullptr;
    int fontZoom_ = 100;

    TPoint penPos_;
    int dashPos_ = 0; // position within a thin pen's dash pattern, run on along connected lines
    int clipDepth_ = 0;
};

struct TChartCanvas::State {
    TCanvasPen pen;
    TCanvasBrush brush;
    QFont font;
    int fontSize = DefaultFontSize;
    TColor fontColor = clBlack;
    const TChartFont* currentFont = nullptr;
    int clipDepth = 0;
};

// Puts the canvas's pen, brush, font and clip back as they were when it was made, however the
// scope ends. Drawing steps use it rather than saving attributes by hand.
class TCanvasStateSaver {
public:
    explicit TCanvasStateSaver(TChartCanvas& canvas)
        : canvas_(canvas), state_(canvas.SaveState()) {}
    TCanvasStateSaver(const TCanvasStateSaver&) = delete;
    TCanvasStateSaver& operator=(const TCanvasStateSaver&) = delete;
    ~TCanvasStateSaver() { canvas_.RestoreState(state_); }

private:
    TChartCanvas& canvas_;
    TChartCanvas::State state_;
};
