#pragma once

#include "Platform.h"
#include "ProcessorClock.h"
#include "ReactionTrial.h"
#include "ResponseKey.h"
#include "Session.h"
#include "SessionFigures.h"

#include <QWidget>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

class QLabel;
class QPlainTextEdit;
class TButton;
class TFullScreenView;
class TPanel;
class TWindowTimer;

// Page 1: the reaction test. Its handlers hand over to the trial and show what it says; what a
// trial ends with goes to whoever keeps the results.
class TReactionPage : public QWidget, private TrialScreen {
    Q_OBJECT
public:
    // `rTimer` (the window's, not owned) is the stimulus timer; its ticks are to be wired to
    // RTimerTimer. Made inside `parent`, so that its widgets take the window's font from the
    // start.
    TReactionPage(platform::Services services, ProcessorClock& processorClock, TWindowTimer& rTimer,
                  QWidget* parent);
    ~TReactionPage() override;

    TButton* KreniButton = nullptr;
    TPanel* RPanel = nullptr;
    TButton* ResetButton = nullptr;
    QPlainTextEdit* Memo1 = nullptr;
    // The current session's figures, under the panel between the two buttons.
    QLabel* FiguresText = nullptr;
    // How exactly the last result was measured, right under the panel.
    QLabel* AccuracyLine = nullptr;
    // Times the trial's wait, so that the window answers while the panel is yellow.
    TWindowTimer* WaitTimer = nullptr;

    // Asked before a trial starts; false refuses it.
    std::function<bool()> MayStartTrial;
    // A measured time, to be kept as the next result.
    std::function<void(double ms, store::Onset onset, double uncertaintyMs, store::Device device)>
        OnResult;
    // A press before the stimulus, with its time from the yellow where the platform gives one.
    std::function<void(std::optional<double> ms, store::Device device)> OnFalseStart;

    // Every trial from now on is shown on the whole screen, whatever the settings say.
    void ShowTrialsFullScreen() { fullScreenAlways_ = true; }
    // The window over the whole screen that shows the panel during trials there.
    TFullScreenView* FullScreen() const { return fullScreen_; }
    // Back to the page from the whole screen; a trial under way ends as with Reset.
    void LeaveFullScreen();

    void KreniButtonClick();
    void RTimerTimer();
    void RPanelMouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, QPoint position);
    // A fresh press of the response key while a trial runs; `stopCount` was read first.
    void ResponseKeyDown(std::int64_t stopCount, std::uint64_t timestamp);
    void ResetButtonClick();

    // The memo gets a line at its end, scrolled into view.
    void AppendMemoLine(const QString& line);
    // While refused (a calibration run has the processor clock) Kreni takes no clicks; allowed
    // again, it takes them when no trial is under way.
    void RefuseTrials(bool refused);
    // The figures line says what `session` holds so far.
    void ShowFigures(const store::Session& session);

    const TReactionTrial& Trial() const { return *trial_; }
    bool StimulusShown() const { return trial_->CurrentState() == TReactionTrial::State::Stimulus; }
    std::int64_t StartCount() const { return trial_->Counts().armed; }

protected:
    // The response key, wherever the focus is in the window.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // A press of either kind, as the trial takes it; shows and hands on what it ends with.
    void Respond(const TrialResponse& response);
    // The trial waits or shows the stimulus: the response key is its own.
    bool TrialRunning() const;
    // A window the page's keys come from: the page's own, or the whole screen's.
    bool OwnWindow(const QObject* object) const;
    // On the whole screen the pointer is hidden while a trial runs.
    void UpdatePointer();
    void FullScreenKey(int key);
    // The panel's stimulus goes to the screen at a vertical blank where the platform can do so;
    // made at the first trial, once the panel has a window of its own.
    void UsePresenter();
    // What the trial asks of the page.
    void ShowWaiting() override;
    void StartWait(std::uint32_t ms) override;
    void StopWait() override;
    void SetArmed(bool armed) override;
    void PrepareStimulus() override;
    std::uint32_t PresentStimulus() override;
    void PaintStimulus() override;

    platform::Services services_;
    TWindowTimer& rTimer_;
    std::unique_ptr<platform::FramePresenter> presenter_;
    bool presenterTried_ = false;
    // The native window the presenter puts frames into: it follows the panel's.
    std::uintptr_t presenterWindow_ = 0;
    TFullScreenView* fullScreen_ = nullptr;
    bool fullScreenAlways_ = false;
    std::unique_ptr<TReactionTrial> trial_;
    ResponseKey responseKey_;
    store::TRunningFigures runningFigures_;
};
