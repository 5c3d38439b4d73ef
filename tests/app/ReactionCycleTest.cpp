/*
 * Drives the reaction page through its trial states with the fixture's fake clock, timers,
 * priority and settings, and checks each state against a table of expected panel colour, caption,
 * Start button, RTimer and stimulus flag. The wait runs on WaitTimer: first a one-second processor
 * clock measurement, then a random wait, after which the trial is armed and the next RTimer tick
 * shows the green stimulus. Presses, keys and Reset are sent at each stage to check which ones
 * answer, what reaches the memo and the session rows, and that the thread priority is raised while
 * armed and restored when the trial ends. Paint tests compare the panel, and the window's backing
 * store, with a panel freshly painted in the same colour and caption.
 */
#include "FormFixture.h"
#include "FullScreenView.h"
#include "ReactionTexts.h"
#include "ResponseKey.h"

#include <QFontInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QScreen>

namespace {

// Waiting is the wait before arming, Armed has RTimer running with the stimulus still to come, and
// Stimulus is the green panel.
enum class State { Idle, Waiting, Armed, Stimulus, Result };

struct Expected {
    TColor color;
    QString caption;
    bool kreniEnabled;
    bool timerOn;
    bool stimulus;
};

Expected For(State s) {
    switch (s) {
    case State::Idle:
        return {clRed, ReactionTexts::Idle(), true, false, false};
    case State::Waiting:
        return {clYellow, ReactionTexts::Waiting(), false, false, false};
    case State::Armed:
        return {clYellow, ReactionTexts::Waiting(), false, true, false};
    case State::Stimulus:
        return {clLime, ReactionTexts::Stimulus(), false, true, true};
    case State::Result:
        // The result caption depends on the measured time, so it is left empty and ExpectState
        // skips the caption check.
        return {clBtnFace, {}, false, false, false};
    }
    // Reached only for a value outside the enum.
    return {};
}

} // namespace

class ReactionCycle : public FormFixture {
protected:
    void ExpectState(State s) {
        const Expected e = For(s);
        EXPECT_EQ(form->TabSheet1->RPanel->Color(), e.color);
        if (!e.caption.isEmpty()) {
            EXPECT_EQ(form->TabSheet1->RPanel->Caption(), e.caption);
        }
        EXPECT_EQ(form->TabSheet1->KreniButton->isEnabled(), e.kreniEnabled);
        EXPECT_EQ(form->RTimer->Enabled(), e.timerOn);
        EXPECT_EQ(form->TabSheet1->StimulusShown(), e.stimulus);
    }

    // A panel painted the plain way, beside the form's, for comparison.
    QImage PaintedAfresh(TColor color, const QString& caption) {
        // A plain panel on the same page with the same geometry, so both are painted at the same
        // size and with the same font as the form's panel.
        TPanel plain(form->TabSheet1);
        plain.setGeometry(form->TabSheet1->RPanel->geometry());
        plain.SetColor(color);
        plain.SetCaption(caption);
        return plain.grab().toImage().convertToFormat(QImage::Format_RGB32);
    }

    // The panel's pixels as the window's backing store holds them, which is what a flush shows.
    QImage PanelInWindowStore() {
        const QRect area(form->TabSheet1->RPanel->mapTo(form.get(), QPoint(0, 0)),
                         form->TabSheet1->RPanel->size());
        // Grabbing the window itself, not the widget, reads what was last flushed, so a panel that
        // is only prepared and not yet shown differs from a fresh paint.
        return form->screen()
            ->grabWindow(form->winId())
            .toImage()
            .copy(area)
            .convertToFormat(QImage::Format_RGB32);
    }
};

TEST_F(ReactionCycle, StartsIdleWithFocusOnStartAndTheTimerResolutionRaised) {
    ExpectState(State::Idle);
    EXPECT_EQ(MemoLines(), QStringList{"Rezultati merenja:"});
    EXPECT_EQ(form->PageControl1->currentIndex(), 0);
    EXPECT_EQ(QApplication::focusWidget(), form->TabSheet1->KreniButton);
    // One raise of the timer resolution, with 1, at construction, and one matching end when the
    // form is destroyed.
    EXPECT_EQ(fakes.timerResolution.begun, std::vector<unsigned>{1});
    form.reset();
    EXPECT_EQ(fakes.timerResolution.ended, std::vector<unsigned>{1});
}

TEST_F(ReactionCycle, StartMeasuresTheClockWaitsARandomTimeByTheTimerAndArms) {
    fakes.clock.Set(0x1234'0000'5678);
    form->TabSheet1->KreniButtonClick();
    ExpectState(State::Waiting);
    // The wait is done by the timer, so the fake clock records no sleep.
    EXPECT_TRUE(fakes.clock.sleeps.empty()) << "the window's thread never sleeps";
    std::vector<int> waits;
    // The timer is driven tick by tick, each time advancing the clock by its interval, until it
    // stops. This collects every wait the trial asked for.
    while (form->TabSheet1->WaitTimer->Enabled()) {
        waits.push_back(form->TabSheet1->WaitTimer->Interval());
        fakes.clock.AdvanceMs(waits.back());
        form->TabSheet1->WaitTimer->Tick();
    }
    ExpectState(State::Armed);
    // The generator was reseeded from the low 32 bits of the counter.
    platform::RandomGenerator expected;
    expected.Reseed(0x0000'5678);
    const int drawn = int(expected.Next(4000));
    // A drawn wait of 0 would change how many intervals the loop sees, so the chosen seed must
    // draw more than 0.
    ASSERT_GT(drawn, 0);
    EXPECT_EQ(waits, (std::vector<int>{1000, drawn}))
        << "the processor clock is measured over the first second";
    EXPECT_EQ(fakes.priority.raised, 2) << "for the clock measurement, and again from the arming";
    // The start count is the clock value at Start plus the two waits, 1000 ms and the drawn one,
    // at 1'000'000 counts per millisecond as the expression gives.
    EXPECT_EQ(form->TabSheet1->StartCount(),
              0x1234'0000'5678 + std::int64_t(1000 + drawn) * 1'000'000);
}

TEST_F(ReactionCycle, FullTrialWritesTheTimeToMemoAndPanel) {
    form->TabSheet1->KreniButtonClick();
    Tick();
    ExpectState(State::Stimulus);
    Tick(); // further ticks change nothing
    ExpectState(State::Stimulus);
    // 287.25 ms is shown as 287 in both the memo and the panel.
    fakes.clock.AdvanceMs(287.25);
    Press(Qt::RightButton);
    ExpectState(State::Result);
    EXPECT_EQ(MemoLines().last(), "Vreme reakcije je 287 ms.");
    EXPECT_EQ(form->TabSheet1->RPanel->Caption(),
              "Vreme reakcije je 287 ms. Kliknite na dugme \"Reset\" ili pritisnite taster \"R\" "
              "na tastaturi za novo merenje.");
}

TEST_F(ReactionCycle, ExactHalvesRoundAwayFromZeroInTheTexts) {
    // Both halves round up. 234.5 gives 235 and 235.5 gives 236, where rounding to even would give
    // 234 for the first.
    for (auto [ms, text] : {std::pair{234.5, "235"}, std::pair{235.5, "236"}}) {
        form->TabSheet1->ResetButtonClick();
        RunTrialWithResponseAfter(ms);
        EXPECT_EQ(MemoLines().last(), QString("Vreme reakcije je %1 ms.").arg(text));
    }
}

TEST_F(ReactionCycle, MiddleButtonAndDoubleClickCountOnce) {
    form->TabSheet1->KreniButtonClick();
    Tick();
    fakes.clock.AdvanceMs(300);
    // The double click's first press answers the stimulus; the second one lands on a result and is
    // ignored.
    QTest::mouseDClick(form->TabSheet1->RPanel, Qt::MiddleButton, {}, QPoint(10, 10));
    ExpectState(State::Result);
    // Two memo lines: the heading and the one result.
    EXPECT_EQ(MemoLines().size(), 2) << "the second press of the double click finds a result";
}

TEST_F(ReactionCycle, EarlyPressResetsWithAMemoLineAndASecondPressDoesNothing) {
    form->TabSheet1->KreniButtonClick();
    Press();
    ExpectState(State::Idle);
    EXPECT_EQ(MemoLines().last(), ReactionTexts::TooEarly());
    Press();
    // The early press already reset to Idle, so the second press on the red panel adds no line.
    EXPECT_EQ(MemoLines().size(), 2);
}

TEST_F(ReactionCycle, PressesOnARedPanelOrAResultDoNothing) {
    Press();
    ExpectState(State::Idle);
    RunTrialWithResponseAfter(250);
    const QString caption = form->TabSheet1->RPanel->Caption();
    // A press on the result neither changes the caption nor adds a memo line beyond the heading
    // and the result.
    Press(Qt::RightButton);
    ExpectState(State::Result);
    EXPECT_EQ(form->TabSheet1->RPanel->Caption(), caption);
    EXPECT_EQ(MemoLines().size(), 2);
}

TEST_F(ReactionCycle, PriorityStaysRaisedFromTheArmingToTheEndOfTheTrial) {
    // The priority state before any trial is the normal one that each ending must restore.
    const platform::SchedulingState normal = fakes.priority.state;
    const struct {
        const char* name;
        std::function<void()> end;
    } endings[] = {
        {"press too early", [this] { Press(); }},
        {"response",
         [this, normal] {
             Tick();
             EXPECT_NE(fakes.priority.state, normal) << "still raised while green";
             fakes.clock.AdvanceMs(250);
             Press();
         }},
        {"reset while green",
         [this] {
             Tick();
             form->TabSheet1->ResetButtonClick();
         }},
    };
    for (const auto& ending : endings) {
        SCOPED_TRACE(ending.name);
        // Reset first, so every case starts from Idle and not from where the previous ending left
        // the page.
        form->TabSheet1->ResetButtonClick();
        form->TabSheet1->KreniButtonClick();
        // The wait runs out, so the trial is armed and the priority raised before each ending.
        FinishWait();
        EXPECT_NE(fakes.priority.state, normal) << "raised once armed";
        ending.end();
        EXPECT_EQ(fakes.priority.state, normal);
    }
}

TEST_F(ReactionCycle, ResetFromEveryStateReturnsToIdleWithoutAMemoLine) {
    // reached 0 stops in Waiting, 1 after a tick in Stimulus, and 2 after a press in Result.
    for (int reached = 0; reached < 3; ++reached) {
        form->TabSheet1->KreniButtonClick();
        if (reached >= 1)
            Tick();
        if (reached >= 2)
            Press();
        const int lines = MemoLines().size();
        form->TabSheet1->ResetButtonClick();
        ExpectState(State::Idle);
        // Reset adds no memo line in any of the states.
        EXPECT_EQ(MemoLines().size(), lines);
    }
}

// The window answers during the wait: a press or R takes effect at once, in the clock's first
// second or after it, and the stimulus never comes.
TEST_F(ReactionCycle, APressOrResetDuringTheWaitTakesEffectAtOnce) {
    const struct {
        const char* name;
        bool pastTheClockSecond;
        bool press;
    } cases[] = {{"press in the first second", false, true},
                 {"press in the drawn wait", true, true},
                 {"R in the first second", false, false},
                 {"R in the drawn wait", true, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        form->TabSheet1->ResetButtonClick();
        const int lines = MemoLines().size();
        fakes.clock.Set(0x1234'0000'5678); // a seed that draws a wait of more than 0 ms
        form->TabSheet1->KreniButtonClick();
        if (c.pastTheClockSecond) {
            fakes.clock.AdvanceMs(1000);
            form->TabSheet1->WaitTimer->Tick();
        }
        // Without this, the timer would already have stopped and the press or R would not be
        // tested during the wait.
        ASSERT_TRUE(form->TabSheet1->WaitTimer->Enabled()) << "the wait still runs";
        if (c.press) {
            Press();
            EXPECT_EQ(MemoLines().size(), lines + 1);
            EXPECT_EQ(MemoLines().last(), ReactionTexts::TooEarly());
        } else {
            // The key goes to whatever widget has the focus, as a real key would, and to the form
            // when nothing has it.
            QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : form.get(),
                            Qt::Key_R);
            EXPECT_EQ(MemoLines().size(), lines);
        }
        ExpectState(State::Idle);
        EXPECT_FALSE(form->TabSheet1->WaitTimer->Enabled());
        // A default-constructed fake's state is the normal priority, so the trial's raise has been
        // undone.
        EXPECT_EQ(fakes.priority.state, (platform::FakeThreadPriority{}.state));
        // A late RTimer tick after the reset must not bring up the stimulus.
        form->RTimer->Tick();
        ExpectState(State::Idle);
    }
}

TEST_F(ReactionCycle, KeysStartAndResetWhereTheyAct) {
    // Return on the focused Start button starts a trial.
    QTest::keyClick(form->TabSheet1->KreniButton, Qt::Key_Return);
    ExpectState(State::Waiting);
    EXPECT_NE(QApplication::focusWidget(), form->TabSheet1->ResetButton)
        << "the disabled Start hands the focus to the window, not to its neighbour";
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : form.get(),
                    Qt::Key_E);
    // Only the first start raised the priority, so E with Start disabled started nothing.
    EXPECT_EQ(fakes.priority.raised, 1) << "E does nothing while Start is disabled";
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : form.get(),
                    Qt::Key_R);
    ExpectState(State::Idle);

    form->TabSheet1->KreniButton->setFocus();
    QTest::keyClick(form->TabSheet1->KreniButton, Qt::Key_Space);
    ExpectState(State::Waiting);
    form->TabSheet1->ResetButtonClick();
    // E with Shift still starts a trial once Start is enabled again.
    QTest::keyClick(form.get(), Qt::Key_E, Qt::ShiftModifier);
    ExpectState(State::Waiting);
}

namespace {

// The panel's look and the trial's state at every paint of the panel.
class PaintRecorder : public QObject {
public:
    // One entry per paint of the panel, taken at the moment the paint event arrives.
    struct Frame {
        TColor color;
        QString caption;
        bool stimulus;
        bool kreniEnabled;
    };

    explicit PaintRecorder(TReactionPage& page) : page_(page) {
        page.RPanel->installEventFilter(this);
    }
    std::vector<Frame> frames;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint)
            frames.push_back({page_.RPanel->Color(), page_.RPanel->Caption(), page_.StimulusShown(),
                              page_.KreniButton->isEnabled()});
        // Returning false lets the panel paint as usual; the filter only watches.
        return false;
    }

private:
    TReactionPage& page_;
};

} // namespace

TEST_F(ReactionCycle, TheTickPaintsTheGreenPanelItselfAsItsLastStep) {
    form->TabSheet1->KreniButtonClick();
    PaintRecorder paints(*form->TabSheet1);
    Tick();
    // The frame must come from inside the tick; a repaint left for a later request would add no
    // frame here.
    ASSERT_FALSE(paints.frames.empty()) << "painted within the tick, not at a later request";
    const PaintRecorder::Frame& last = paints.frames.back();
    EXPECT_EQ(last.color, clLime);
    EXPECT_EQ(last.caption, ReactionTexts::Stimulus());
    // The stimulus flag is already set when the green frame is painted, so no frame shows green
    // for a trial still marked as not started.
    EXPECT_TRUE(last.stimulus) << "the state is complete before the frame goes out";
    EXPECT_FALSE(last.kreniEnabled);
}

TEST_F(ReactionCycle, TheGreenPanelPreparedDuringTheWaitLooksAsOnePaintedAfresh) {
    for (const bool resizedBeforeTheTick : {false, true}) {
        SCOPED_TRACE(resizedBeforeTheTick ? "resized before the tick" : "same size");
        form->TabSheet1->ResetButtonClick();
        form->TabSheet1->KreniButtonClick();
        // After Start the panel still looks like a fresh yellow panel, so the green look prepared
        // during the wait is not shown early.
        EXPECT_EQ(form->TabSheet1->RPanel->grab().toImage().convertToFormat(QImage::Format_RGB32),
                  PaintedAfresh(clYellow, ReactionTexts::Waiting()))
            << "the prepared look shows only once the panel takes it";
        if (resizedBeforeTheTick) {
            // Resizing between Start and the tick makes the green look prepared at the old size
            // stale; the tick must still paint at the new size.
            form->resize(form->size() + QSize(40, 30));
            QCoreApplication::processEvents();
        }
        Tick();
        const QImage green = PaintedAfresh(clLime, ReactionTexts::Stimulus());
        EXPECT_EQ(form->TabSheet1->RPanel->grab().toImage().convertToFormat(QImage::Format_RGB32),
                  green);
        // The backing store must hold the same green too, so what the window flushes matches the
        // panel.
        EXPECT_EQ(PanelInWindowStore(), green);
    }
}

TEST_F(ReactionCycle, AWindowExposedWhileArmedShowsTheWaitingPanelAndTheTickStillTheGreen) {
    form->TabSheet1->KreniButtonClick();
    // The window system asks for the window again, as when another window stops covering it.
    QExposeEvent expose(QRegion(form->rect()));
    // An expose during the armed state must repaint the yellow waiting panel, not the prepared
    // green.
    QCoreApplication::sendEvent(form->windowHandle(), &expose);
    EXPECT_EQ(PanelInWindowStore(), PaintedAfresh(clYellow, ReactionTexts::Waiting()));
    Tick();
    EXPECT_EQ(PanelInWindowStore(), PaintedAfresh(clLime, ReactionTexts::Stimulus()));
}

namespace {

// A key event as the window system would deliver it to the focused widget.
void SendKey(QEvent::Type type, bool autoRepeat = false, int key = Qt::Key_Space) {
    QWidget* target = QApplication::focusWidget();
    // A key needs a focused widget to go to; without one the test stops here.
    ASSERT_NE(target, nullptr);
    QKeyEvent event(type, key, Qt::NoModifier,
                    key == Qt::Key_Space ? QStringLiteral(" ") : QString(), autoRepeat);
    QApplication::sendEvent(target, &event);
}

} // namespace

// Space answers wherever the focus is, Reset's included (where it used to click Reset and lose
// the reaction), and never reaches a button while a trial runs; the settings say which device
// answers.
TEST_F(ReactionCycle, TheResponseKeyAnswersLikeAPressAndNeverClicksAButton) {
    using platform::ResponseChoice;
    // Green: the tick, and 240 ms.
    enum Step { Start, Green, Down, Up, Repeat, Mouse };
    // Each case gives the response setting, the steps, the state at the end, the row kind added
    // (or none) and the device recorded.
    const struct {
        const char* name;
        ResponseChoice choice;
        std::vector<Step> steps;
        State state;
        std::optional<store::RowKind> row;
        store::Device device;
    } cases[] = {
        {"Space on the green",
         ResponseChoice::MouseOrKey,
         {Start, Green, Down, Up},
         State::Result,
         store::RowKind::Measured,
         store::Device::Key},
        {"Space on the yellow",
         ResponseChoice::MouseOrKey,
         {Start, Down, Up},
         State::Idle,
         store::RowKind::FalseStart,
         store::Device::Key},
        {"held from before: repeats, marked or not",
         ResponseChoice::Key,
         {Down, Start, Green, Repeat, Down, Up},
         State::Stimulus,
         std::nullopt,
         store::Device::None},
        {"held from before, let go and pressed",
         ResponseChoice::Key,
         {Down, Start, Green, Up, Down},
         State::Result,
         store::RowKind::Measured,
         store::Device::Key},
        {"Space where only the mouse answers",
         ResponseChoice::Mouse,
         {Start, Green, Down, Up, Mouse},
         State::Result,
         store::RowKind::Measured,
         store::Device::Mouse},
        {"a press where only a key answers",
         ResponseChoice::Key,
         {Start, Green, Mouse, Down},
         State::Result,
         store::RowKind::Measured,
         store::Device::Key},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        form->TabSheet1->ResetButtonClick();
        WriteResponseSetting(fakes.settings, {c.choice, Qt::Key_Space});
        // The rows before the case are counted, so each case checks only the row it adds.
        const std::size_t rowsBefore = form->CurrentSession().rows.size();
        // The focus is put on Reset, so a Space that reached a button would click Reset and lose
        // the answer.
        form->TabSheet1->ResetButton->setFocus();
        for (const Step s : c.steps) {
            switch (s) {
            case Start:
                form->TabSheet1->KreniButtonClick();
                break;
            case Green:
                Tick();
                // The green tick is followed by 240 ms, the time each measured row must hold.
                fakes.clock.AdvanceMs(240);
                break;
            case Down:
                SendKey(QEvent::KeyPress);
                break;
            case Up:
                SendKey(QEvent::KeyRelease);
                break;
            case Repeat:
                // An auto-repeat press of a key held since before Start does not answer, and nor
                // does a second press while it is still held, so the trial stays on the stimulus
                // with no row.
                SendKey(QEvent::KeyPress, true);
                break;
            case Mouse:
                QTest::mousePress(form->TabSheet1->RPanel, Qt::LeftButton, {}, QPoint(50, 50));
                break;
            }
        }
        ExpectState(c.state);
        const auto& rows = form->CurrentSession().rows;
        // A case with no row expects the count unchanged.
        ASSERT_EQ(rows.size(), rowsBefore + (c.row ? 1 : 0));
        if (!c.row)
            continue;
        EXPECT_EQ(rows.back().kind, *c.row);
        EXPECT_EQ(rows.back().device, c.device);
        // A measured row holds the 240 ms; a false start instead leaves the too-early line in the
        // memo.
        if (*c.row == store::RowKind::Measured)
            EXPECT_EQ(rows.back().ms, 240);
        else
            EXPECT_EQ(MemoLines().back(), ReactionTexts::TooEarly());
    }
}

// On the whole screen the panel is alone in a window of its own: the pointer hidden while the
// trial runs, the result and its accuracy on the panel, the access keys and Space acting there,
// and Escape back to the page with the panel where it was.
TEST_F(ReactionCycle, AFullScreenTrialShowsThePanelAloneAndEscapeLeaves) {
    TReactionPage& page = *form->TabSheet1;
    TPanel* panel = page.RPanel;
    const QRect home = panel->geometry();
    const QFont homeFont = panel->font();
    fakes.settings.SetValue(platform::SettingKeys::FullScreen, QStringLiteral("1"));
    page.KreniButtonClick();
    // With the full-screen setting on, Start moves the panel into its own full-screen view.
    TFullScreenView* view = page.FullScreen();
    ASSERT_TRUE(view->Showing());
    EXPECT_EQ(panel->window(), view);
    EXPECT_EQ(panel->geometry(), view->rect());
    // The panel's font in the view is more than one and a half times the size it has on the page.
    EXPECT_GT(QFontInfo(panel->font()).pixelSize(), QFontInfo(homeFont).pixelSize() * 3 / 2);
    EXPECT_EQ(view->cursor().shape(), Qt::BlankCursor);
    ExpectState(State::Waiting);

    Tick();
    fakes.clock.AdvanceMs(230);
    // Keys go to the focused widget, so the view must be the active window before Space is sent.
    ASSERT_TRUE(QTest::qWaitForWindowActive(view, Patience::GenerousMs));
    SendKey(QEvent::KeyPress);
    SendKey(QEvent::KeyRelease);
    EXPECT_EQ(form->CurrentSession().rows.back().ms, 230);
    EXPECT_EQ(panel->Caption(), ReactionTexts::ResultLine(QStringLiteral("230")));
    EXPECT_EQ(panel->Detail(), page.AccuracyLine->text());
    // The pointer is hidden only while the trial runs; it shows again on the result.
    EXPECT_NE(view->cursor().shape(), Qt::BlankCursor);

    // R and E act on the whole screen as on the page; Escape leaves a trial under way.
    SendKey(QEvent::KeyPress, false, Qt::Key_R);
    ExpectState(State::Idle);
    // R clears the accuracy detail along with the result.
    EXPECT_TRUE(panel->Detail().isEmpty());
    SendKey(QEvent::KeyPress, false, Qt::Key_E);
    ExpectState(State::Waiting);
    SendKey(QEvent::KeyPress, false, Qt::Key_Escape);
    ExpectState(State::Idle);
    EXPECT_FALSE(view->Showing());
    EXPECT_FALSE(view->isVisible());
    EXPECT_EQ(panel->parentWidget(), &page);
    // Leaving puts the panel back on the page with the geometry and font it had before.
    EXPECT_EQ(panel->geometry(), home);
    EXPECT_EQ(panel->font(), homeFont);

    // Without the setting, a trial stays on the page.
    fakes.settings.SetValue(platform::SettingKeys::FullScreen, QString());
    // An empty setting turns the full screen off, so the next Start stays on the page.
    page.KreniButtonClick();
    EXPECT_FALSE(view->Showing());
}
