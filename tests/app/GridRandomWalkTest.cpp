// A seeded random walk of keys and clicks over the grids and navigators, with error boxes and
// questions answered as a person would. Nothing may crash, and afterwards every grid shows
// exactly the points of its series.
#include "ResultViewsFixture.h"

#include <QTabBar>
#include <random>
#include <sstream>

namespace {

// Parametrised by the seed, so a failing walk can be replayed; steps keeps a readable entry for
// each action, for the failure message.
struct GridRandomWalk : ResultViews, ::testing::WithParamInterface<unsigned> {
    std::mt19937 random;
    std::vector<std::string> steps;

    // Uniform over 0 … n-1; n must be at least 1.
    int Pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); }

    struct GridOnPage {
        TDBGrid* grid;
        int page;
    };
    // DBGrid1 is on page index 1; DBGrid2 and DBGrid3 are both on page 3.
    std::vector<GridOnPage> Grids() {
        return {{form->TabSheet2->DBGrid1, 1},
                {form->TabSheet4->DBGrid2, 3},
                {form->TabSheet4->DBGrid3, 3}};
    }

    void Log(const std::string& step) { steps.push_back(step); }

    // Keys go where the focus is; when that is no grid nor one of its editors, a grid on the
    // shown page takes the focus first.
    QWidget* GridFocus() {
        QWidget* focus = QApplication::focusWidget();
        for (const auto& g : Grids())
            if (focus && (focus == g.grid || g.grid->isAncestorOf(focus)))
                return focus;
        // The first visible grid in list order takes the focus; with no grid shown the key is
        // skipped.
        for (const auto& g : Grids())
            if (g.grid->isVisible()) {
                g.grid->setFocus();
                return g.grid;
            }
        return nullptr;
    }

    void PressKey() {
        static const std::vector<std::pair<Qt::Key, Qt::KeyboardModifiers>> keys{
            {Qt::Key_Return, {}},  {Qt::Key_Escape, {}},    {Qt::Key_Tab, {}},
            {Qt::Key_Backtab, {}}, {Qt::Key_Up, {}},        {Qt::Key_Down, {}},
            {Qt::Key_Left, {}},    {Qt::Key_Right, {}},     {Qt::Key_Insert, {}},
            {Qt::Key_F2, {}},      {Qt::Key_Backspace, {}}, {Qt::Key_Delete, Qt::ControlModifier}};
        QWidget* target = GridFocus();
        if (!target)
            return;
        // Half of the keys are characters: digits, the decimal point, minus, and the letters x and
        // a, which the grids refuse as numbers; the other half are editing and navigation keys.
        if (Pick(2) == 0) {
            // Pick(14) matches the 14 characters, so the terminating null is never chosen.
            const char c = "0123456789.-xa"[Pick(14)];
            Log(std::string("type ") + c);
            QTest::keyClick(target, c);
        } else {
            const auto& [key, modifiers] = keys[std::size_t(Pick(int(keys.size())))];
            Log("key " + QKeySequence(key | modifiers).toString().toStdString());
            QTest::keyClick(target, key, modifiers);
        }
    }

    void ClickCell() {
        const GridOnPage g = Grids()[std::size_t(Pick(3))];
        // Only visible grids with rows are clicked; a cell whose visual rectangle is empty is
        // skipped as well.
        if (!g.grid->isVisible() || g.grid->model()->rowCount() == 0)
            return;
        const QModelIndex cell = g.grid->model()->index(Pick(g.grid->model()->rowCount()),
                                                        Pick(g.grid->model()->columnCount()));
        const QRect box = g.grid->visualRect(cell);
        if (box.isEmpty())
            return;
        Log("click " + g.grid->objectName().toStdString() + " " + std::to_string(cell.row()) + "," +
            std::to_string(cell.column()));
        QTest::mouseClick(g.grid->viewport(), Qt::LeftButton, {}, box.center());
    }

    void ClickNavigator() {
        TDBNavigator* navigator =
            Pick(2) ? form->TabSheet2->DBNavigator1 : form->TabSheet4->DBNavigatorKalib;
        // Any button from the first up to nbCancel, on either navigator; hidden buttons are
        // skipped.
        QToolButton* button = navigator->Button(TNavigateBtn(Pick(nbCancel + 1)));
        if (!button || !button->isVisible())
            return;
        Log("navigator " + navigator->objectName().toStdString() + " " +
            button->toolTip().toStdString());
        QTest::mouseClick(button, Qt::LeftButton);
    }

    void Step() {
        // Out of 20: one page switch, one recorded result, three cell clicks, two navigator clicks
        // and thirteen keys.
        switch (Pick(20)) {
        case 0:
            Log("page");
            form->PageControl1->setCurrentIndex(Pick(4));
            break;
        case 1:
            Log("result");
            // Results from 100 to 499 ms.
            Record({double(100 + Pick(400))});
            break;
        case 2:
        case 3:
        case 4:
            ClickCell();
            break;
        case 5:
        case 6:
            ClickNavigator();
            break;
        default:
            PressKey();
        }
        // Sets the answer to any question that the next step asks; processing events then lets
        // boxes and deferred updates run.
        answer = Pick(2) == 0;
        QCoreApplication::processEvents();
    }

    // As the grids show numbers: the locale's general format, without grouping.
    static std::string Shown(double value) {
        QLocale locale;
        locale.setNumberOptions(QLocale::OmitGroupSeparator);
        // General format with 15 significant digits and no grouping, so for example 1234.5 shows
        // without a thousands separator.
        return locale.toString(value, 'g', 15).toStdString();
    }

    void ExpectGridShowsSeries(TDBGrid* grid, const TChartSeries& series) {
        SCOPED_TRACE(grid->objectName().toStdString());
        // Row counts must match before the cells are compared, or rows past the series would be
        // read.
        ASSERT_EQ(grid->model()->rowCount(), series.PointCount());
        for (int i = 0; i < series.PointCount(); ++i) {
            EXPECT_EQ(Cell(grid, i, 0).toStdString(), Shown(series.XValues().ValueAt(i)))
                << "row " << i;
            EXPECT_EQ(Cell(grid, i, 1).toStdString(), Shown(series.YValues().ValueAt(i)))
                << "row " << i;
        }
    }

    std::string Trace() const {
        std::ostringstream out;
        out << "seed " << GetParam() << ", " << steps.size() << " steps; the last ones:";
        // Only the last 40 steps, numbered by their place in the whole walk: after 1000 steps that
        // is 960 to 999.
        for (std::size_t i = steps.size() > 40 ? steps.size() - 40 : 0; i < steps.size(); ++i)
            out << "\n  " << i << ": " << steps[i];
        return out.str();
    }
};

} // namespace

TEST_P(GridRandomWalk, SurvivesAndLeavesEveryGridShowingItsSeries) {
    random.seed(GetParam());
    AnswerErrorsInAModalBox();
    // Series1 gets (1, 10), (2, 20) and (3, 30); closing and opening its dataset makes DBGrid2
    // list them.
    for (double x : {1.0, 2.0, 3.0})
        form->TabSheet2->Series1.AddPoint(x, x * 10);
    form->TabSheet2->SeriesDataSet2.Close();
    form->TabSheet2->SeriesDataSet2.Open();
    Record({200, 210, 220});
    Grid();
    for (int i = 0; i < 1000; ++i)
        Step();

    // Whatever is still being edited is dropped.
    for (TDataSet* dataSet : {static_cast<TDataSet*>(&Results()),
                              static_cast<TDataSet*>(&form->TabSheet2->SeriesDataSet2)})
        dataSet->Cancel();
    // Lets the grids follow the cancelled edits before they are read.
    QCoreApplication::processEvents();
    ExpectGridShowsSeries(form->TabSheet2->DBGrid1, form->TabSheet2->Series0);
    // DBGrid1 and DBGrid3 both show Series0, and DBGrid2 shows Series1.
    ExpectGridShowsSeries(form->TabSheet4->DBGrid3, form->TabSheet2->Series0);
    ExpectGridShowsSeries(form->TabSheet4->DBGrid2, form->TabSheet2->Series1);
    // The trace is added once, only on failure, after all comparisons have run.
    if (HasFailure())
        ADD_FAILURE() << Trace();
}

INSTANTIATE_TEST_SUITE_P(Seeds, GridRandomWalk, ::testing::Values(1u, 2u, 3u));
