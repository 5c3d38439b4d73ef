/*
 * Tests the widget that shows a TDBChart: changes are drawn later and merged into one paint, an
 * unchanged chart is shown by copying its buffered image, a resize redraws at the new size, mouse
 * events reach the chart's listeners while side buttons and the wheel do nothing, and the widget
 * takes no focus. ChartWidgetFixture builds one shown widget and zeroes its counters after the
 * first paint, so each test counts only what it causes. Draws are counted through
 * OnBeforeDrawChart and paints through an event filter, so a paint that only copies the image
 * shows up as a paint with no draw. The FormFixture tests use the chart widgets inside the main
 * window instead.
 */
#include "ChartWidget.h"
#include "ChartSettings.h"
#include "FormFixture.h"
#include "LineSeries.h"
#include "Patience.h"
#include "frame/DBChart.h"

#include <QEvent>
#include <QWheelEvent>

namespace {

// Counts the paint events a widget receives.
class PaintCounter : public QObject {
public:
    int paints = 0;
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint)
            ++paints;
        // Returning false lets the widget still handle every event, so counting never stops a
        // paint.
        return false;
    }
};

struct MouseLog : TChartEventListener {
    std::vector<std::string> seen;
    void ChartEvent(const TChartEvent& event) override {
        // Only mouse events are logged, as "event button x,y" plus " shift"; the tests read press
        // as 0, release as 1 and move as 2, and the left button as 0 and the right as 1.
        if (const auto* e = dynamic_cast<const TChartMouseEvent*>(&event))
            seen.push_back(std::to_string(int(e->Event)) + " " + std::to_string(e->Button) + " " +
                           std::to_string(e->X) + "," + std::to_string(e->Y) +
                           (e->Shift & ssShift ? " shift" : ""));
    }
};

// DBChart1 in a widget of its own, shown, with the first paint done.
struct ChartWidgetFixture : ::testing::Test {
    TDBChart chart;
    std::unique_ptr<TChartWidget> widget;
    PaintCounter counter;
    // Counts real draws of the chart, as opposed to paints, which may only copy the buffered
    // image.
    int draws = 0;

    void SetUp() override {
        ApplyDBChart1Settings(chart);
        chart.OnBeforeDrawChart = [this] { ++draws; };
        widget = std::make_unique<TChartWidget>(chart, nullptr);
        widget->resize(494, 304);
        widget->installEventFilter(&counter);
        widget->show();
        // No paint arrives before the window is exposed, so the first-draw check below could not
        // hold without this wait.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(widget.get(), Patience::GenerousMs));
        Settle();
        // Showing must cost exactly one draw; both counters then restart at 0 for the test.
        ASSERT_EQ(draws, 1);
        draws = 0;
        counter.paints = 0;
    }
    void TearDown() override { widget.reset(); }
    // Lets the event loop deliver what is pending.
    static void Settle() {
        // Five rounds of processing with 10 ms waits, about 50 ms in all, give deferred updates
        // time to run and their paints time to arrive.
        for (int i = 0; i < 5; ++i) {
            QCoreApplication::processEvents();
            QTest::qWait(10);
        }
    }
};

} // namespace

TEST_F(ChartWidgetFixture, ManyChangesLeadToOnePaint) {
    // Four property changes and an explicit Invalidate must merge into a single deferred draw and
    // a single paint.
    chart.SetColor(clYellow);
    chart.Title().SetCaption("Another title");
    chart.BackWall().SetColor(clLime);
    chart.SetChart3DPercent(30);
    chart.Invalidate();
    EXPECT_EQ(draws, 0); // nothing is drawn at once
    Settle();
    EXPECT_EQ(draws, 1);
    EXPECT_EQ(counter.paints, 1);
    // (5, 150) lies just inside the border on the left edge, where the chart's colour shows: white
    // before, yellow after SetColor.
    EXPECT_EQ(widget->grab().toImage().pixelColor(5, 150), QColor(Qt::yellow));
}

TEST_F(ChartWidgetFixture, APaintSchedulesNoOtherPaint) {
    // The caption changes in the middle of a draw; that change must not queue a second draw or
    // paint.
    chart.OnBeforeDrawSeries = [this] { chart.Title().SetCaption("Changed while painting"); };
    chart.SetColor(clYellow);
    Settle();
    EXPECT_EQ(draws, 1);
    EXPECT_EQ(counter.paints, 1);
}

TEST_F(ChartWidgetFixture, AnUncoveredChartIsCopiedNotDrawn) {
    // repaint() forces a paint with nothing changed: the widget gets one paint event, but the
    // chart is not drawn again and its buffered image is copied instead.
    widget->repaint();
    EXPECT_EQ(counter.paints, 1);
    EXPECT_EQ(draws, 0);
    const QImage shown = widget->grab().toImage();
    EXPECT_EQ(shown.pixelColor(0, 0), QColor(Qt::black)); // the border
    EXPECT_EQ(shown.pixelColor(5, 150), QColor(Qt::white));
}

TEST_F(ChartWidgetFixture, AResizeDrawsAtTheNewSize) {
    // Both attributes tell Qt that the widget covers its whole area itself, so no background is
    // cleared under the copied image.
    EXPECT_TRUE(widget->testAttribute(Qt::WA_OpaquePaintEvent));
    EXPECT_TRUE(widget->testAttribute(Qt::WA_NoSystemBackground));
    chart.SetAxisVisible(false); // the axes would take room from the plotting rectangle
    widget->resize(600, 400);
    Settle();
    EXPECT_EQ(chart.Width(), 600);
    EXPECT_EQ(chart.Height(), 400);
    EXPECT_EQ(draws, 1);
    // The canvas buffer follows the widget's size too, and the plot's left edge moves to 1 + 18 =
    // 19.
    EXPECT_EQ(chart.Canvas().Buffer().size(), QSize(600, 400));
    // Percent margins grew with the size: 3 % of 600 is 18.
    EXPECT_EQ(chart.PlotRect().left, 1 + 18);
}

TEST_F(ChartWidgetFixture, MouseEventsReachTheChartsListeners) {
    MouseLog log;
    chart.AddListener(log);
    // Only the press carries Shift, so only the first entry ends in " shift"; the right button
    // logs as 1.
    QTest::mousePress(widget.get(), Qt::RightButton, Qt::ShiftModifier, QPoint(30, 40));
    QTest::mouseRelease(widget.get(), Qt::RightButton, {}, QPoint(31, 41));
    ASSERT_EQ(log.seen.size(), 2u);
    EXPECT_EQ(log.seen[0], "0 1 30,40 shift");
    EXPECT_EQ(log.seen[1], "1 1 31,41");
    chart.RemoveListener(log);
}

// Side buttons are not the chart's: their presses and releases reach no listener, so a
// side-button drag zooms nothing and its release leaves a left-button drag going on.
TEST_F(ChartWidgetFixture, SideButtonsDoNotActOnTheChart) {
    TLineSeries series;
    chart.AddSeries(series);
    Settle();
    MouseLog log;
    chart.AddListener(log);
    // Each side button is pressed at (30, 40) and released at (200, 180), a span that a left drag
    // would turn into a zoom rectangle.
    for (const Qt::MouseButton side : {Qt::BackButton, Qt::ForwardButton, Qt::ExtraButton3}) {
        QTest::mousePress(widget.get(), side, {}, QPoint(30, 40));
        QTest::mouseRelease(widget.get(), side, {}, QPoint(200, 180));
    }
    EXPECT_TRUE(log.seen.empty());
    QTest::mousePress(widget.get(), Qt::LeftButton, {}, QPoint(100, 100));
    QTest::mouseMove(widget.get(), QPoint(200, 180));
    // A Back press and release in the middle of a left drag must not end it, so the zoom stays
    // active until the left button is released.
    QTest::mousePress(widget.get(), Qt::BackButton, {}, QPoint(120, 120));
    QTest::mouseRelease(widget.get(), Qt::BackButton, {}, QPoint(120, 120));
    EXPECT_TRUE(chart.Zoom().Active());
    QTest::mouseRelease(widget.get(), Qt::LeftButton, {}, QPoint(110, 105));
    EXPECT_FALSE(chart.Zoom().Active());
    chart.RemoveListener(log);
    chart.RemoveSeries(series);
}

// The chart keeps the mouse while a button is held, even over the grid beside it.
TEST_F(FormFixture, WhileAButtonIsHeldTheChartKeepsTheMouse) {
    form->PageControl1->setCurrentIndex(1);
    auto* widget = form->PageControl1->widget(1)->findChild<TChartWidget*>("DBChart1");
    ASSERT_NE(widget, nullptr);
    ChartWidgetFixture::Settle();
    // 60 pixels right of the widget's edge, in widget coordinates; the next check makes sure that
    // a widget other than the chart lies there.
    const QPoint beside(widget->width() + 60, 40);
    ASSERT_NE(widget->window()->childAt(widget->mapTo(widget->window(), beside)), widget);
    MouseLog log;
    form->TabSheet2->DBChart1.AddListener(log);
    QTest::mousePress(widget, Qt::LeftButton, {}, QPoint(100, 100));
    QTest::mouseMove(widget, beside);
    QTest::mouseRelease(widget, Qt::LeftButton, {}, beside);
    form->TabSheet2->DBChart1.RemoveListener(log);
    const std::string at = std::to_string(beside.x()) + "," + std::to_string(beside.y());
    // Press, move and release are all logged: the move (2) and the release (1) are reported at the
    // point beside the chart, because the chart keeps the mouse.
    ASSERT_EQ(log.seen.size(), 3u);
    EXPECT_EQ(log.seen[1], "2 0 " + at);
    EXPECT_EQ(log.seen[2], "1 0 " + at);
    EXPECT_FALSE(form->TabSheet2->DBChart1.Zoom().Active());
}

// A drag shows its rectangle by copying the chart's image again; the chart draws nothing.
TEST_F(ChartWidgetFixture, TheZoomRectangleIsShownWithoutDrawingTheChart) {
    TLineSeries series;
    chart.AddSeries(series);
    Settle();
    draws = 0;
    counter.paints = 0;
    // The chart with its series as it looks before any drag.
    const QImage before = widget->grab().toImage();
    QTest::mousePress(widget.get(), Qt::LeftButton, {}, QPoint(100, 100));
    QTest::mouseMove(widget.get(), QPoint(200, 180));
    Settle();
    EXPECT_EQ(draws, 0);
    EXPECT_GE(counter.paints, 1);
    const QImage during = widget->grab().toImage();
    // (150, 100) lies on the top edge of the rectangle from (100, 100) to (200, 180) and changes,
    // while (150, 140) lies inside it and does not, so only an outline is drawn over the copied
    // image.
    EXPECT_NE(during.pixel(150, 100), before.pixel(150, 100));
    EXPECT_EQ(during.pixel(150, 140), before.pixel(150, 140));
    QTest::mouseRelease(widget.get(), Qt::LeftButton, {}, QPoint(110, 105)); // too small: no zoom
    Settle();
    EXPECT_EQ(draws, 0);
    // Ending the drag restores the exact pixels of before without a draw.
    EXPECT_EQ(widget->grab().toImage(), before);
    chart.RemoveSeries(series);
}

TEST_F(FormFixture, ChartsTakeNoFocusAndIgnoreTheWheel) {
    form->PageControl1->setCurrentIndex(1);
    auto* widget = form->PageControl1->widget(1)->findChild<TChartWidget*>("DBChart1");
    ASSERT_NE(widget, nullptr);
    ChartWidgetFixture::Settle();
    QWidget* focused = QApplication::focusWidget();
    // Baseline, so that only the wheel's invalidations are measured.
    const int invalidates = form->TabSheet2->DBChart1.InvalidateCount();

    // Clicks with either button must leave the focus where it was.
    QTest::mouseClick(widget, Qt::LeftButton, {}, QPoint(200, 150));
    QTest::mouseClick(widget, Qt::RightButton, {}, QPoint(200, 150));
    EXPECT_EQ(widget->focusPolicy(), Qt::NoFocus);
    EXPECT_FALSE(widget->hasFocus());
    EXPECT_EQ(QApplication::focusWidget(), focused);

    const QPointF at(200, 150);
    // A vertical angle delta of -120, one notch of the wheel turned backward, sent straight to the
    // widget.
    QWheelEvent wheel(at, widget->mapToGlobal(at), {}, {0, -120}, Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(widget, &wheel);
    ChartWidgetFixture::Settle();
    // No invalidation, no zoom, and the page control did not turn to another page.
    EXPECT_EQ(form->TabSheet2->DBChart1.InvalidateCount(), invalidates);
    EXPECT_FALSE(form->TabSheet2->DBChart1.Zoomed());
    EXPECT_EQ(form->PageControl1->currentIndex(), 1);
}

TEST_F(FormFixture, EachChartPageShowsItsChartAtTheWidgetsSize) {
    struct Case {
        const char* name;
        int page;
        TDBChart* chart;
    };
    // Page index and chart for each named widget; pages 1 to 3 hold one chart each.
    const Case cases[] = {{"DBChart1", 1, &form->TabSheet2->DBChart1},
                          {"DBChart2", 2, &form->TabSheet3->DBChart2},
                          {"DBChart3", 3, &form->TabSheet4->DBChart3}};
    for (const Case& c : cases) {
        form->PageControl1->setCurrentIndex(c.page);
        auto* widget = form->PageControl1->widget(c.page)->findChild<TChartWidget*>(
            QString::fromLatin1(c.name));
        ASSERT_NE(widget, nullptr) << c.name;
        EXPECT_EQ(&widget->Chart(), c.chart);
        int draws = 0;
        // Installed after the page switch, so what is counted is the draw that Settle lets the
        // newly shown page make.
        c.chart->OnBeforeDrawChart = [&] { ++draws; };
        ChartWidgetFixture::Settle();
        EXPECT_EQ(draws, 1) << c.name;
        EXPECT_EQ(c.chart->Width(), widget->width()) << c.name;
        EXPECT_EQ(c.chart->Height(), widget->height()) << c.name;
        EXPECT_FALSE(c.chart->Canvas().ImageOutOfDate()) << c.name;
    }
    // Spot checks of the settings the charts were given: the first line of DBChart1's title and
    // DBChart3's flat view.
    EXPECT_EQ(form->TabSheet2->DBChart1.Title().Text().front(),
              " Vreme reagovanja na promenu vizuelnog sadržaja");
    EXPECT_FALSE(form->TabSheet4->DBChart3.View3D());
}
