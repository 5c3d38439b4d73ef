#include "HistogramPage.h"

#include "Anchors.h"
#include "Button.h"
#include "ChartPictures.h"
#include "DataErrors.h"
#include "Guarded.h"
#include "NumberText.h"
#include "PageParts.h"
#include "ResultCharts.h"
#include "SessionFigures.h"
#include "ShownText.h"
#include "SpinEdit.h"
#include <QLabel>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <stdexcept>

namespace {

constexpr int HistogramRange = 1000; // ms

int IntegerDivide(int dividend, int divisor) {
    if (divisor == 0)
        throw std::domain_error("Division by zero");
    return dividend / divisor;
}

// The number of groups as typed; a text that is no integer is a conversion error.
int GroupCount(const TSpinEdit& spin) {
    if (const std::optional<int> n = spin.IntegerValue())
        return *n;
    throw EConvertError("'" + ShownText(spin.text().toStdString()) +
                        "' is not a valid integer value");
}

// The bar a result in milliseconds falls into: its whole milliseconds (an exact half to the
// even neighbour) div the group width. None for a result of 0 and for one outside the bars:
// the bars end at bars × width, and a result beyond them (or a negative one past the first
// group) has no bar to be counted in.
std::optional<int> BarOf(double result, int width, int bars) {
    const double ms = std::nearbyint(result);
    if (!(std::fabs(ms) <= std::numeric_limits<std::int32_t>::max()) || ms == 0)
        return std::nullopt;
    const int bar = static_cast<std::int32_t>(ms) / width;
    if (bar < 0 || bar >= bars)
        return std::nullopt;
    return bar;
}

} // namespace

using namespace PageParts;

THistogramPage::THistogramPage(platform::Services services, TSeriesDataSet& results,
                               QWidget* parent)
    : QWidget(parent), services_(services), results_(results) {
    resize(DesignSize);
    SetUpHistogramChart(DBChart2, SeriesHistogram, HistogramMarkers);

    auto* anchors = new AnchorLayout(this, DesignSize);
    DBChart2Widget = CreateChartWidget(DBChart2, "DBChart2", this);
    anchors->Place(DBChart2Widget.get(), QRect(16, 16, 774, 305),
                   akLeft | akTop | akRight | akBottom);
    Label1 = CreateLabel("Label1", tr("Broj grupa rezultata:"), this);
    anchors->Place(Label1, QRect(248, 341, 98, 14), akLeft | akBottom);
    HistogramMarkersText = CreateLabel("HistogramMarkersText", QString(), this);
    anchors->Place(HistogramMarkersText, QRect(16, 322, 774, 13), akLeft | akRight | akBottom);
    Button5 = CreateButton("Button5", tr("Napravi histogram"), this);
    anchors->Place(Button5, QRect(448, 336, 113, 25), akLeft | akBottom);
    ConnectClick(Button5, services_.errors, [this] { Button5Click(); });
    Button6 = CreateButton("Button6", tr("Odštampaj histogram"), this);
    anchors->Place(Button6, QRect(677, 336, 113, 25), akRight | akBottom);
    ConnectClick(Button6, services_.errors, [this] { Button6Click(); });
    Button7 = CreateButton("Button7", tr("Snimi histogram"), this);
    anchors->Place(Button7, QRect(16, 336, 113, 25), akLeft | akBottom);
    ConnectClick(Button7, services_.errors, [this] { Button7Click(); });
    HistoSpinEdit = CreateSpinEdit(services_, "HistoSpinEdit", 10, this);
    anchors->Place(HistoSpinEdit, QRect(352, 337, 49, 23), akLeft | akBottom);
    HistoSpinEdit->OnChange = [this] { HistoSpinEditChange(); };
    SetTabOrder({DBChart2Widget.get(), Button5, Button6, Button7, HistoSpinEdit});
}

THistogramPage::~THistogramPage() = default;

void THistogramPage::Button5Click() {
    if (SettleEdits)
        SettleEdits();
    results_.First();
    TChartSeries& histogram = DBChart2.Series(0);
    histogram.RemoveAllPoints();

    const int groups = GroupCount(*HistoSpinEdit);
    const int width = IntegerDivide(HistogramRange, groups);
    const int bars = IntegerDivide(HistogramRange, width);
    // Each bar stands at the upper end of its group.
    for (int i = 1; i <= bars; ++i)
        histogram.AddPoint(double(i * width), 0, {}, DefaultPointColor);

    // Record by record, so that the views on the results follow; an empty table still reads
    // one (empty) record.
    TChartValueList& counts = histogram.YValues();
    const TField& y = results_.FieldByName("Y");
    do {
        if (const std::optional<int> bar = BarOf(y.AsFloat(), width, bars))
            counts.SetValueAt(*bar, counts.ValueAt(*bar) + 1);
        results_.Next();
    } while (!results_.Eof());
    MarkHistogram(width);
}

void THistogramPage::HistoSpinEditChange() {
    DBChart2.Series(0).RemoveAllPoints();
    HistogramMarkers.SetLines({});
    HistogramMarkersText->clear();
}

void THistogramPage::MarkHistogram(int width) {
    std::vector<double> sorted;
    const TChartSeries& results = *results_.Series();
    for (int i = 0; i < results.PointCount(); ++i)
        sorted.push_back(results.YValues().ValueAt(i));
    std::sort(sorted.begin(), sorted.end());
    if (sorted.empty()) {
        HistogramMarkers.SetLines({});
        HistogramMarkersText->clear();
        return;
    }
    // The quartiles by the "exclusive" method, as Python's statistics.quantiles has it.
    const store::Quartiles q = store::ComputeQuartiles(sorted);
    // Each bar stands at the upper end of its group, so a time t lies half a width past t on
    // the axis: a group's bounds fall on the edges of its bar's slot.
    const double shift = width / 2.0;
    HistogramMarkers.SetLines({{q.first + shift, clBlue, psDash, 1},
                               {q.median + shift, clRed, psSolid, 2},
                               {q.third + shift, clBlue, psDash, 1}});
    HistogramMarkersText->setText(
        tr("Medijana %1 ms (crvena linija), prvi i treći kvartil %2 i %3 ms (plave "
           "isprekidane linije)")
            .arg(FormatFixed(q.median, 0), FormatFixed(q.first, 0), FormatFixed(q.third, 0)));
}

void THistogramPage::Button7Click() {
    if (SettleEdits)
        SettleEdits();
    SaveChartPicture(services_, DBChart2, pictureFile_, tr("histogram.png"));
}

void THistogramPage::Button6Click() {
    if (SettleEdits)
        SettleEdits();
    PrintChartPicture(services_, DBChart2, tr("Tavulin - histogram"));
}
