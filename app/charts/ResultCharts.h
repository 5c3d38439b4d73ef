#pragma once

#include "BarSeries.h"
#include "LineSeries.h"
#include "frame/DBChart.h"
#include "tools/AxisLinesTool.h"

// The data side of the three charts: what a page sets on its chart and series when it is made.
// How the charts look comes with their panel. The series join their chart in the order given,
// after the chart's settings, so that they pick their colours from its palette.
void SetUpResultsChart(TDBChart& chart, TLineSeries& series0, TLineSeries& series1,
                       TLineSeries& series2);
void SetUpHistogramChart(TDBChart& chart, TBarSeries& histogram, TAxisLinesTool& markers);
void SetUpCalibrationChart(TDBChart& chart, TLineSeries& queryPerformance, TLineSeries& rdtsc,
                           TLineSeries& series3);
