/*
 * Configures the results, histogram and calibration charts: each gets its stored settings, then
 * names, titles and colours for its series, then its series in a fixed order, which sets the index
 * each is found under, as Series(0) for the histogram.
 */
#include "ResultCharts.h"

#include "ChartSettings.h"

namespace {

const std::string PercentFormat = "##0.##,%";

// The settings the results and calibration line series share.
void SetUpLineSeries(TLineSeries& series, const char* name, bool percentFormat = true) {
    series.SetName(name);
    series.Marks().SetVisible(false);
    if (percentFormat)
        series.SetPercentFormat(PercentFormat);
}

} // namespace

void SetUpResultsChart(TDBChart& chart, TLineSeries& series0, TLineSeries& series1,
                       TLineSeries& series2) {
    ApplyDBChart1Settings(chart);
    SetUpLineSeries(series0, "Series0");
    // Series0 and Series1 stay out of the legend; only Series2 is listed.
    series0.SetShowInLegend(false);
    SetUpLineSeries(series1, "Series1");
    series1.SetShowInLegend(false);
    SetUpLineSeries(series2, "Series2");
    for (TLineSeries* series : {&series0, &series1, &series2})
        chart.AddSeries(*series);
}

void SetUpHistogramChart(TDBChart& chart, TBarSeries& histogram, TAxisLinesTool& markers) {
    ApplyDBChart2Settings(chart);
    histogram.SetName("SeriesHistogram");
    histogram.SetBarStyle(TBarStyle::bsRectGradient);
    histogram.Gradient().SetStartColor(0xFFF3EA);
    histogram.Gradient().SetMidColor(0xE0E6E9);
    histogram.Marks().SetVisible(false);
    histogram.Marks().SetCallOutLength(8);
    histogram.SetPercentFormat(PercentFormat);
    chart.AddSeries(histogram);
    // The tool is tied to the chart both ways: it learns its chart, and the chart lists it among
    // its tools.
    markers.SetChart(&chart);
    chart.AddTool(markers);
}

void SetUpCalibrationChart(TDBChart& chart, TLineSeries& queryPerformance, TLineSeries& rdtsc,
                           TLineSeries& series3) {
    ApplyDBChart3Settings(chart);
    SetUpLineSeries(queryPerformance, "SeriesQueryPerformance");
    queryPerformance.SetTitle("QueryPerformance");
    queryPerformance.SetSeriesColor(clBlue);
    queryPerformance.LinePen().SetColor(clYellow);
    // The RDTSC series alone keeps its own percent format.
    SetUpLineSeries(rdtsc, "SeriesRDTSC", false);
    rdtsc.SetTitle("RDTSC");
    rdtsc.SetSeriesColor(clRed);
    rdtsc.LinePen().SetColor(RGBColor(0, 255, 64));
    SetUpLineSeries(series3, "Series3");
    series3.SetTitle("CPUcalcms");
    series3.SetSeriesColor(clYellow);
    series3.LinePen().SetColor(clRed);
    for (TLineSeries* series : {&queryPerformance, &rdtsc, &series3})
        chart.AddSeries(*series);
}
