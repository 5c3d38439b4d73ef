/*
 * Builds the reaction-time page and runs its trial. TReactionPage lays out the start and reset
 * buttons, the coloured panel, the results memo and two text lines. It is also the TrialScreen
 * that TReactionTrial calls back to show waiting, the stimulus and its timers. Responses come from
 * mouse presses on the panel or from the response key caught by an application-wide event filter.
 * Both read the counter first and go through Respond, which shows the result and reports it
 * through OnResult or OnFalseStart. Full-screen mode moves the panel into a TFullScreenView, and
 * UsePresenter rebinds the frame presenter whenever the panel's native window changes.
 */
#include "ReactionPage.h"

#include "Anchors.h"
#include "Button.h"
#include "FigureTexts.h"
#include "FullScreenView.h"
#include "Guarded.h"
#include "LatencyStamps.h"
#include "Memo.h"
#include "NumberText.h"
#include "PageParts.h"
#include "Panel.h"
#include "PressArrival.h"
#include "ReactionTexts.h"
#include "WindowTimer.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QScrollBar>

using namespace PageParts;

namespace {

QFont MemoFont() {
    QFont f(QStringLiteral("Courier New"));
    f.setPixelSize(13);
    f.setStyleHint(QFont::Monospace);
    return f;
}

CalibrationFiguresLine CalibrationFigures(const store::Session& session) {
    CalibrationFiguresLine line;
    // Calibration settings are read from the session header, and each row gives one counter time
    // and one cycle-based time for DeviationsOf.
    const double sleep = store::SettingValue(session.header, QStringLiteral("sleep")).toDouble();
    line.clockMhz = store::SettingValue(session.header, QStringLiteral("clock_mhz")).toDouble();
    std::vector<double> queryPerformance, cycles;
    for (const store::SessionRow& row : session.rows) {
        queryPerformance.push_back(row.ms);
        cycles.push_back(row.cyclesMs);
    }
    line.deviations = DeviationsOf(sleep, queryPerformance, cycles);
    return line;
}

} // namespace

TReactionPage::TReactionPage(platform::Services services, ProcessorClock& processorClock,
                             TWindowTimer& rTimer, QWidget* parent)
    : QWidget(parent), services_(services), rTimer_(rTimer) {
    resize(DesignSize);
    auto* anchors = new AnchorLayout(this, DesignSize);

    KreniButton = CreateButton("KreniButton", tr("Kr&eni"), this);
    anchors->Place(KreniButton, QRect(16, 338, 75, 25), akLeft | akBottom);
    ConnectClick(KreniButton, services_.errors, [this] { KreniButtonClick(); });

    RPanel = new TPanel(this);
    RPanel->setObjectName(QStringLiteral("RPanel"));
    RPanel->SetColor(clRed);
    RPanel->SetCaption(ReactionTexts::Idle());
    anchors->Place(RPanel, QRect(16, 16, 518, 288), akLeft | akTop | akRight | akBottom);
    RPanel->OnMouseDown = [this](Qt::MouseButton b, Qt::KeyboardModifiers s, QPoint p) {
        RPanelMouseDown(b, s, p);
    };

    ResetButton = CreateButton("ResetButton", tr("&Reset"), this);
    anchors->Place(ResetButton, QRect(461, 338, 75, 25), akRight | akBottom);
    ConnectClick(ResetButton, services_.errors, [this] { ResetButtonClick(); });

    Memo1 = new TMemo(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setFont(MemoFont());
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Memo1->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    Memo1->setTabChangesFocus(true);
    Memo1->setPlainText(tr("Rezultati merenja:"));
    Memo1->setAccessibleName(QStringLiteral("Memo1"));
    anchors->Place(Memo1, QRect(557, 16, 237, 345), akTop | akRight | akBottom);

    AccuracyLine = CreateLabel("AccuracyLine", QString(), this);
    AccuracyLine->setAlignment(Qt::AlignCenter);
    anchors->Place(AccuracyLine, QRect(16, 306, 518, 14), akLeft | akRight | akBottom);

    FiguresText = CreateLabel("FiguresText", QString(), this);
    FiguresText->setAlignment(Qt::AlignCenter);
    FiguresText->setWordWrap(true);
    anchors->Place(FiguresText, QRect(97, 322, 358, 41), akLeft | akRight | akBottom);

    SetTabOrder({KreniButton, ResetButton, Memo1});

    // The page itself is the trial's screen, so every call the trial makes to show something lands
    // in the methods further down this file.
    trial_ = std::make_unique<TReactionTrial>(services_, processorClock,
                                              static_cast<TrialScreen&>(*this));
    WaitTimer = new TWindowTimer(TReactionTrial::ClockMeasurementMs, this);
    WaitTimer->OnTimer = [this] {
        // One wait at a time: the trial asks for the next part itself.
        WaitTimer->SetEnabled(false);
        Guarded(services_.errors, [this] { trial_->WaitElapsed(); });
    };
    // The response key is followed from the start, so that one held since before a trial is
    // known as held.
    responseKey_.Use(ReadResponseSetting(services_.settings));
    // This filter sees events for every object in the application. eventFilter narrows them to the
    // page's own two windows.
    qApp->installEventFilter(this);

    fullScreen_ = new TFullScreenView(this);
    fullScreen_->OnKey = [this](int key) {
        Guarded(services_.errors, [this, key] { FullScreenKey(key); });
    };
}

TReactionPage::~TReactionPage() {
    // Removed here so that the application never calls into a destroyed page.
    qApp->removeEventFilter(this);
}

void TReactionPage::KreniButtonClick() {
    // MayStartTrial is an optional veto. When it is unset, a trial may always start.
    if (MayStartTrial && !MayStartTrial())
        return;
    // Read again at each start, so a changed response setting takes effect from the next trial.
    responseKey_.Use(ReadResponseSetting(services_.settings));
    RPanel->SetDetail({});
    if (fullScreenAlways_ ||
        services_.settings.Value(platform::SettingKeys::FullScreen) == QLatin1String("1"))
        fullScreen_->Enter(RPanel);
    // During the trial the page sees keys before the window's access keys do: the filter
    // installed last runs first.
    qApp->removeEventFilter(this);
    // Removing and reinstalling moves this filter to the front of the application's filters for
    // the whole trial.
    qApp->installEventFilter(this);
    // Called after Enter, so the presenter is bound to the native window the panel is shown in
    // now.
    UsePresenter();
    trial_->Start();
    // After Start, TrialRunning is true, so the pointer is hidden in full screen.
    UpdatePointer();
}

void TReactionPage::RTimerTimer() {
    trial_->Tick();
}

void TReactionPage::RPanelMouseDown(Qt::MouseButton, Qt::KeyboardModifiers, QPoint) {
    // The stop count first: everything else happens after it.
    TrialResponse response;
    response.stopCount = services_.counter.Counter();
    // A mouse press that the response setting does not take is ignored. The count was already
    // read, so an accepted press loses no time to this check.
    if (!responseKey_.Setting().Takes(ResponseDevice::Mouse))
        return;
    response.device = ResponseDevice::Mouse;
    response.eventStamp = RPanel->PressTimestamp();
    response.arrivedCount = PressArrival::Last(ResponseDevice::Mouse);
    Respond(response);
}

// stopCount comes from eventFilter, read before any of its checks.
void TReactionPage::ResponseKeyDown(std::int64_t stopCount, std::uint64_t timestamp) {
    TrialResponse response;
    response.stopCount = stopCount;
    response.device = ResponseDevice::Key;
    response.eventStamp = timestamp;
    response.arrivedCount = PressArrival::Last(ResponseDevice::Key);
    Respond(response);
}

bool TReactionPage::TrialRunning() const {
    const TReactionTrial::State state = trial_->CurrentState();
    // Only Waiting and Stimulus count as running. Any other state leaves the pointer shown and
    // keys passing.
    return state == TReactionTrial::State::Waiting || state == TReactionTrial::State::Stimulus;
}

bool TReactionPage::OwnWindow(const QObject* object) const {
    return object == window() || object == fullScreen_;
}

bool TReactionPage::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    // Deactivation of the page's window or of the full-screen window is reported to responseKey_
    // and never consumed.
    if (type == QEvent::WindowDeactivate && OwnWindow(watched)) {
        responseKey_.Lost();
        return false;
    }
    if (type != QEvent::KeyPress && type != QEvent::KeyRelease)
        return false;
    // As the first step of a response, before anything else is looked at.
    const std::int64_t stopCount = services_.counter.Counter();
    auto* widget = qobject_cast<QWidget*>(watched);
    // Keys meant for any other top-level window pass through untouched.
    if (!widget || !OwnWindow(widget->window()))
        return false;
    // A key goes to the focus widget and then, unhandled, to its parents: seen once.
    if (QWidget* focus = QApplication::focusWidget(); focus && widget != focus)
        return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    const bool running = TrialRunning();
    // Pass lets the key reach its widget. Any other fate consumes it, and Answer also records a
    // response with the count taken above.
    const ResponseKey::Fate fate =
        type == QEvent::KeyPress ? responseKey_.Pressed(key->key(), key->isAutoRepeat(), running)
                                 : responseKey_.Released(key->key(), key->isAutoRepeat(), running);
    if (fate == ResponseKey::Fate::Answer)
        Guarded(services_.errors, [&] { ResponseKeyDown(stopCount, key->timestamp()); });
    return fate != ResponseKey::Fate::Pass;
}

void TReactionPage::Respond(const TrialResponse& response) {
    const std::optional<TrialResult> result = trial_->Press(response);
    // An empty result means the trial did not take the press, so nothing is shown.
    if (!result)
        return;
    if (result->kind == TrialResult::Kind::FalseStart) {
        AppendMemoLine(ReactionTexts::TooEarly());
        ResetButtonClick();
        // result->ms is passed on as it stands here and is not dereferenced, unlike in the path
        // below.
        if (OnFalseStart)
            OnFalseStart(result->ms, result->device);
        return;
    }
    // Dereferenced only past the false-start branch. The text rounds the time to whole
    // milliseconds.
    const double ms = *result->ms;
    const QString text = FormatFixed(ms, 0);
    AppendMemoLine(ReactionTexts::ResultLine(text));
    const QString accuracy = AccuracyText(result->accuracy);
    // On the whole screen the panel is all there is: the result and its accuracy are on it, in
    // texts that fit its large font.
    if (fullScreen_->Showing()) {
        RPanel->SetCaption(ReactionTexts::ResultLine(text));
        RPanel->SetDetail(accuracy);
    } else {
        RPanel->SetCaption(ReactionTexts::ResultCaption(text));
    }
    RPanel->SetColor(clBtnFace);
    AccuracyLine->setText(accuracy);
    UpdatePointer();
    if (OnResult)
        OnResult(ms, result->onset, result->uncertaintyMs, result->device);
    // Written last, after OnResult, because WriteResponse also clears the stamps collected for
    // this trial.
    LatencyStamps::WriteResponse(ms, result->uncertaintyMs);
}

void TReactionPage::ResetButtonClick() {
    trial_->Reset();
    RPanel->SetColor(clRed);
    KreniButton->SetEnabled(true);
    RPanel->SetCaption(ReactionTexts::Idle());
    RPanel->SetDetail({});
    UpdatePointer();
}

void TReactionPage::LeaveFullScreen() {
    if (!fullScreen_->Showing())
        return;
    // A running trial is reset first, so it does not go on while its panel moves back to the page.
    if (TrialRunning())
        ResetButtonClick();
    fullScreen_->unsetCursor();
    fullScreen_->Leave();
    // The detail line is shown only in full screen, so it is cleared on the way back.
    RPanel->SetDetail({});
}

void TReactionPage::UpdatePointer() {
    if (!fullScreen_->Showing())
        return;
    if (TrialRunning())
        fullScreen_->setCursor(Qt::BlankCursor);
    else
        fullScreen_->unsetCursor();
}

void TReactionPage::FullScreenKey(int key) {
    // The buttons stay on the page: their access keys act here as there.
    if (key == Qt::Key_Escape)
        LeaveFullScreen();
    else if (key == Qt::Key_E && KreniButton->isEnabled())
        KreniButtonClick();
    else if (key == Qt::Key_R)
        ResetButtonClick();
}

void TReactionPage::AppendMemoLine(const QString& line) {
    Memo1->appendPlainText(line);
    // Scrolls to the end so the newest line stays in view.
    Memo1->verticalScrollBar()->setValue(Memo1->verticalScrollBar()->maximum());
}

void TReactionPage::RefuseTrials(bool refused) {
    // Lifting the refusal during a trial does not re-enable the start button. It becomes enabled
    // only while the trial is idle.
    KreniButton->SetEnabled(!refused && trial_->CurrentState() == TReactionTrial::State::Idle);
}

void TReactionPage::ShowFigures(const store::Session& session) {
    // Only a calibration session with a non-empty uid shows calibration figures. Every other
    // session, the empty one included, shows reaction figures.
    if (!session.header.uid.isEmpty() && session.header.kind == store::SessionKind::Calibration) {
        FiguresText->setText(CalibrationFiguresText(CalibrationFigures(session)));
        return;
    }
    ReactionFiguresLine line;
    std::vector<double> times;
    times.reserve(session.rows.size());
    for (const store::SessionRow& row : session.rows) {
        // False starts are counted, but their times stay out of the figures, the anticipations and
        // the lapses.
        if (row.kind == store::RowKind::FalseStart)
            ++line.falseStarts;
        else
            times.push_back(row.ms);
    }
    runningFigures_.Set(times);
    line.figures = runningFigures_.Figures();
    // The limits are read from the settings each time, so a changed limit shows at the next call.
    line.limits = FigureLimitsOf(services_.settings);
    line.anticipations = runningFigures_.CountBelow(line.limits.anticipationMs);
    line.lapses = runningFigures_.CountFrom(line.limits.lapseMs);
    FiguresText->setText(ReactionFiguresText(line));
}

void TReactionPage::ShowWaiting() {
    RPanel->SetColor(clYellow);
    RPanel->SetCaption(ReactionTexts::Waiting());
    KreniButton->SetEnabled(false);
    // The subject sees the yellow panel before the wait's time runs.
    RPanel->PaintNow();
}

void TReactionPage::StartWait(std::uint32_t ms) {
    WaitTimer->SetInterval(int(ms));
    WaitTimer->SetEnabled(true);
}

void TReactionPage::StopWait() {
    WaitTimer->SetEnabled(false);
}

void TReactionPage::SetArmed(bool armed) {
    rTimer_.SetEnabled(armed);
}

void TReactionPage::PrepareStimulus() {
    RPanel->PrepareLook(clLime, ReactionTexts::Stimulus());
}

std::uint32_t TReactionPage::PresentStimulus() {
    KreniButton->SetEnabled(false);
    // The value from PresentLook is returned to the trial unchanged.
    return RPanel->PresentLook(clLime, ReactionTexts::Stimulus());
}

void TReactionPage::PaintStimulus() {
    KreniButton->SetEnabled(false);
    RPanel->SetColor(clLime);
    RPanel->SetCaption(ReactionTexts::Stimulus());
    // The measured time runs until the subject sees green: the frame goes to the window system
    // now, as the tick's last step, rather than at a later repaint request.
    RPanel->PaintNow();
}

// Binds a presenter to the panel's current native window, at most once per window.
void TReactionPage::UsePresenter() {
    if (!services_.presenters.Available())
        return;
    // The panel moves between the page and the whole screen: the presenter follows the window
    // that shows it.
    const auto window = std::uintptr_t(RPanel->winId());
    // A failed ForWindow is not retried for the same window, because presenterTried_ and
    // presenterWindow_ are already set.
    if (presenterTried_ && window == presenterWindow_)
        return;
    presenterTried_ = true;
    presenterWindow_ = window;
    // Panel and trial are detached before presenter_ is replaced, so neither keeps the old
    // presenter's pointer. If ForWindow fails, both stay detached and the panel is painted
    // directly.
    RPanel->PresentThrough(nullptr);
    trial_->UsePresenter(nullptr);
    presenter_ = services_.presenters.ForWindow(window);
    if (!presenter_)
        return;
    presenter_->OnComplete = [this](const platform::FrameCompletion& c) {
        if (trial_->FrameCompleted(c))
            RPanel->FrameShown();
    };
    RPanel->PresentThrough(presenter_.get());
    trial_->UsePresenter(presenter_.get());
    // The first of two blanks the frame period is measured between before the first stimulus.
    presenter_->NotifyNextBlank();
}
