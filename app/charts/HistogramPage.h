#pragma once

#include "BarSeries.h"
#include "ChartWidget.h"
#include "Platform.h"
#include "RememberedFile.h"
#include "SeriesDataSet.h"
#include "frame/DBChart.h"
#include "tools/AxisLinesTool.h"

#include <QWidget>
#include <functional>
#include <memory>

class QLabel;
class TButton;
class TSpinEdit;

// Page 3: the histogram of the results over 0 … 1000 ms, read record by record from the
// results (`results`, over Series0, which the results page keeps).
class THistogramPage : public QWidget {
    Q_OBJECT
public:
    // Made inside `parent`, so that its widgets take the window's font from the start.
    THistogramPage(platform::Services services, TSeriesDataSet& results, QWidget* parent);
    ~THistogramPage() override;

    QLabel* Label1 = nullptr;
    // Names the histogram's marker lines, under the chart.
    QLabel* HistogramMarkersText = nullptr;
    TButton* Button5 = nullptr;
    TButton* Button6 = nullptr;
    TButton* Button7 = nullptr;
    TSpinEdit* HistoSpinEdit = nullptr;

    // The median and quartile lines over the bars; before the chart, which keeps a reference
    // to it. The chart's window goes before the chart.
    TAxisLinesTool HistogramMarkers;
    TDBChart DBChart2;
    TBarSeries SeriesHistogram;
    std::unique_ptr<TChartWidget> DBChart2Widget;

    // Make, print and save the histogram.
    void Button5Click();
    void Button6Click();
    void Button7Click();
    void HistoSpinEditChange();

    // Before the results are read: posts what is typed into a grid (raising when the grid
    // refuses it).
    std::function<void()> SettleEdits;

private:
    // The median and quartile lines over bars of `width` ms, and the line naming them.
    void MarkHistogram(int width);

    platform::Services services_;
    TSeriesDataSet& results_;
    RememberedFile pictureFile_;
};
