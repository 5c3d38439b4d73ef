// An edit typed into a grid and not yet confirmed, settled before the results are read.
#include "AppTitle.h"
#include "ErrorText.h"
#include "Guarded.h"
#include "MainForm.h"

#include <QCloseEvent>

namespace {

const char* const DropEditQuestion =
    QT_TRANSLATE_NOOP("TMainForm", "Izmena u tabeli nije prihvaćena. Zatvoriti program bez nje?");
const char* const DropUnkeptQuestion = QT_TRANSLATE_NOOP(
    "TMainForm", "Neki rezultati nisu upisani u bazu (%1). Zatvoriti program bez njih?");

} // namespace

void TMainForm::SettlePendingEdits() {
    TabSheet2->SettlePendingEdits();
}

void TMainForm::DropPendingEdits() {
    TabSheet2->DropPendingEdits();
    TabSheet4->DropPendingEdits();
}

void TMainForm::SettleOrDropPendingEdits() {
    if (!Guarded(services_.errors, [this] { SettlePendingEdits(); }))
        DropPendingEdits();
}

void TMainForm::closeEvent(QCloseEvent* event) {
    if (Guarded(services_.errors, [this] { SettlePendingEdits(); }) ||
        services_.questions.Confirm(
            {tr(DropEditQuestion), ApplicationTitle, platform::Question::Answers::YesNo})) {
        DropPendingEdits();
        // The store keeps everything shown; only rows it could not take would be lost.
        keeper_->Retry();
        if (keeper_->HasStore() && !keeper_->AllKept() &&
            !services_.questions.Confirm(
                {tr(DropUnkeptQuestion).arg(MessageText(keeper_->Problem())), ApplicationTitle,
                 platform::Question::Answers::YesNo})) {
            event->ignore();
            return;
        }
        // A calibration run stops at once, keeping nothing.
        TabSheet4->CancelRun();
        event->accept();
        return;
    }
    event->ignore();
}
