#pragma once

#include "Application.h"
#include "Button.h"
#include "FakeCycleCounter.h"
#include "MainForm.h"
#include "Panel.h"
#include "Patience.h"
#include "WindowTimer.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QPlainTextEdit>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>
#include <thread>

// The main window on fake services, shown and active.
struct FormFixture : ::testing::Test {
    platform::FakePlatform fakes;
    FakeCycleCounter cycles{fakes.clock};
    ProcessorClock processorClock{fakes.clock, fakes.clock, fakes.priority, fakes.registry, cycles};
    std::unique_ptr<TMainForm> form;
    // The error boxes shown and the questions asked, answered with `answer`.
    QStringList& errors = fakes.errors.shown;
    QStringList& questions = fakes.questions.asked;
    bool& answer = fakes.questions.answer;

    void SetUp() override {
        Application()->SetErrorDisplay(&fakes.errors);
        form = std::make_unique<TMainForm>(fakes.AsServices(), processorClock);
        form->show();
        form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get(), Patience::GenerousMs));
    }

    void TearDown() override { Application()->SetErrorDisplay(nullptr); }

    static TApplication* Application() { return static_cast<TApplication*>(qApp); }

    QStringList MemoLines() const { return form->TabSheet1->Memo1->toPlainText().split(u'\n'); }

    // The trial's wait runs out on the fake clock, part by part, as the window's timer would
    // end it.
    void FinishWait() {
        while (form->TabSheet1->WaitTimer->Enabled()) {
            fakes.clock.AdvanceMs(form->TabSheet1->WaitTimer->Interval());
            form->TabSheet1->WaitTimer->Tick();
        }
    }

    // A tick of RTimer as the event loop delivers it, after the wait where one runs.
    void Tick() {
        FinishWait();
        form->RTimer->Tick();
    }

    void Press(Qt::MouseButton button = Qt::LeftButton) {
        QTest::mousePress(form->TabSheet1->RPanel, button, {}, QPoint(50, 50));
        QTest::mouseRelease(form->TabSheet1->RPanel, button, {}, QPoint(50, 50));
    }

    // Starts a trial and lets the response come `ms` after the arming.
    void RunTrialWithResponseAfter(double ms) {
        form->TabSheet1->KreniButtonClick();
        Tick();
        fakes.clock.AdvanceMs(ms);
        Press();
    }

    // The calibration run's thread ends on the fake clock and its reports reach the window; the
    // deadline only stops a test that would otherwise hang.
    void FinishCalibration() {
        const QDeadlineTimer deadline(std::chrono::minutes(2));
        while (form->CalibrationRunning() && !deadline.hasExpired()) {
            QCoreApplication::processEvents();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        ASSERT_FALSE(form->CalibrationRunning());
        QCoreApplication::processEvents();
    }

    // Results as the grids hold them, whatever their value, as if typed in.
    void SetResults(std::initializer_list<double> times) {
        form->TabSheet5->NewSessionClick();
        form->TabSheet2->AppendResults(std::vector<double>(times), store::RowKind::Entered);
    }
};
