// The handlers of one reaction trial: each hands over to the trial, and shows what it says.
#include "Button.h"
#include "Guarded.h"
#include "LatencyStamps.h"
#include "MainForm.h"
#include "NumberText.h"
#include "Panel.h"
#include "PressArrival.h"
#include "ReactionTexts.h"
#include "WindowTimer.h"

#include <QLabel>
#include <cmath>

void TMainForm::KreniButtonClick() {
    if (CalibrationRunning()) {
        RefuseTrialDuringCalibration();
        return;
    }
    UsePresenter();
    trial_->Start();
}

void TMainForm::RTimerTimer() {
    trial_->Tick();
}

void TMainForm::RPanelMouseDown(Qt::MouseButton, Qt::KeyboardModifiers, QPoint) {
    // The stop count first: everything else happens after it.
    TrialResponse response;
    response.stopCount = services_.counter.Counter();
    response.device = ResponseDevice::Mouse;
    response.eventStamp = RPanel->PressTimestamp();
    response.arrivedCount = PressArrival::Last(ResponseDevice::Mouse);
    const std::optional<TrialResult> result = trial_->Press(response);
    if (!result)
        return;
    if (result->kind == TrialResult::Kind::FalseStart) {
        AppendMemoLine(ReactionTexts::TooEarly());
        ResetButtonClick();
        RecordFalseStart(result->ms);
        return;
    }
    const double ms = *result->ms;
    const QString text = FormatFixed(ms, 0);
    AppendMemoLine(ReactionTexts::ResultLine(text));
    RPanel->SetCaption(ReactionTexts::ResultCaption(text));
    RPanel->SetColor(clBtnFace);
    AccuracyLine->setText(AccuracyText(result->accuracy));
    RecordResult(ms, result->onset, result->uncertaintyMs);
    LatencyStamps::WriteResponse(ms, result->uncertaintyMs);
}

void TMainForm::ResetButtonClick() {
    trial_->Reset();
    RPanel->SetColor(clRed);
    KreniButton->SetEnabled(true);
    RPanel->SetCaption(ReactionTexts::Idle());
}

void TMainForm::ShowWaiting() {
    RPanel->SetColor(clYellow);
    RPanel->SetCaption(ReactionTexts::Waiting());
    KreniButton->SetEnabled(false);
    // The subject sees the yellow panel before the wait's time runs.
    RPanel->PaintNow();
}

void TMainForm::StartWait(std::uint32_t ms) {
    WaitTimer->SetInterval(int(ms));
    WaitTimer->SetEnabled(true);
}

void TMainForm::StopWait() {
    WaitTimer->SetEnabled(false);
}

void TMainForm::SetArmed(bool armed) {
    RTimer->SetEnabled(armed);
}

void TMainForm::PrepareStimulus() {
    RPanel->PrepareLook(clLime, ReactionTexts::Stimulus());
}

std::uint32_t TMainForm::PresentStimulus() {
    KreniButton->SetEnabled(false);
    return RPanel->PresentLook(clLime, ReactionTexts::Stimulus());
}

void TMainForm::PaintStimulus() {
    KreniButton->SetEnabled(false);
    RPanel->SetColor(clLime);
    RPanel->SetCaption(ReactionTexts::Stimulus());
    // The measured time runs until the subject sees green: the frame goes to the window system
    // now, as the tick's last step, rather than at a later repaint request.
    RPanel->PaintNow();
}

void TMainForm::UsePresenter() {
    if (presenterTried_ || !services_.presenters.Available())
        return;
    presenterTried_ = true;
    presenter_ = services_.presenters.ForWindow(std::uintptr_t(RPanel->winId()));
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

void TMainForm::RecordResult(double milliseconds, store::Onset onset, double uncertaintyMs) {
    // Stored to the even neighbour on an exact half, unlike the texts (234.5 shows as 235 and
    // is stored as 234); nearbyint does so in the default rounding mode.
    const double rounded = std::nearbyint(milliseconds);
    // The result is kept whatever was typed into a grid: an edit the grid refuses is dropped.
    if (!Guarded(services_.errors, [this] { SettlePendingEdits(); }))
        DropPendingEdits();
    // An opened session or a calibration run takes no new trials: this one starts a session.
    if (!session_.TakesTrials())
        StartNewSession();
    AppendResults({&rounded, 1}, store::RowKind::Measured, onset, uncertaintyMs);
}
