// The session behind the results table: the grids' writes become changes of the current
// session, which writes them through to the store, and the results views follow its changes.
#include "Button.h"
#include "DBGrid.h"
#include "DBNavigator.h"
#include "ErrorText.h"
#include "Guarded.h"
#include "MainForm.h"
#include "StoreError.h"

#include <QDateTime>
#include <QLabel>
#include <QScopeGuard>
#include <QSysInfo>
#include <QTabWidget>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <utility>

using store::RowKind;
using store::SessionKind;
using store::SessionRow;
using What = session::RowChange::What;

QString TMainForm::Station() const {
    const QString station = services_.settings.Value(platform::SettingKeys::Station);
    return station.isEmpty() ? QSysInfo::machineHostName() : station;
}

void TMainForm::KeepSessionsIn(store::TSessionKeeper& keeper) {
    keeper_ = &keeper;
    session_.KeepIn(keeper);
    keeper_->OnNotice = [this](const store::StoreMessage& notice) {
        services_.errors.Show(MessageText(notice));
    };
    keeper_->OnStateChange = [this] { UpdateStoreStatus(); };
    // Opened now, so that what opening found is said at start.
    keeper_->Retry();
    storeRetry_->start();
    UpdateStoreStatus();
}

void TMainForm::RetryStore() {
    keeper_->Retry();
    RetryServer();
    UpdateStoreStatus();
}

void TMainForm::UpdateStoreStatus() {
    if (!keeper_->HasStore()) {
        StoreStatusText->setText(tr("Rezultati se ne čuvaju"));
        StoreStatusText->setToolTip(tr("Program je pokrenut bez baze rezultata."));
    } else if (keeper_->Problem().IsEmpty()) {
        StoreStatusText->setText(tr("Rezultati se čuvaju"));
        StoreStatusText->setToolTip(keeper_->Store() ? keeper_->Store()->Path() : QString());
    } else {
        StoreStatusText->setText(tr("Rezultati se ne čuvaju"));
        StoreStatusText->setToolTip(MessageText(keeper_->Problem()));
    }
    ShowServerStatus();
}

void TMainForm::SessionChanged(const session::RowChange&) {
    if (!session_.ReadOnly())
        SetSessionReadOnly(false);
    UpdateStoreStatus();
    UpdateFigures();
}

void TMainForm::StartNewSession() {
    session_.StartNew();
    SetSessionReadOnly(false);
}

void TMainForm::SetSessionReadOnly(bool readOnly) {
    if (readOnly == sessionReadOnly_)
        return;
    sessionReadOnly_ = readOnly;
    TabSheet2->SetReadOnly(readOnly);
    TabSheet4->SetReadOnly(readOnly);
    if (!readOnly)
        return;
    const QString text = tr("Sesija stanice %1 je samo za čitanje: menja je "
                            "samo ta stanica. Kreni počinje novu sesiju.")
                             .arg(session_.Header().station);
    SetStatusText(text);
    AppendMemoLine(text);
}

void TMainForm::ShowSession(const store::Session& session, bool readOnly) {
    StartNewSession();
    // The views fill themselves from the opened session.
    session_.Open(session, readOnly);
    SetSessionReadOnly(readOnly);
    if (session.header.kind == SessionKind::Calibration) {
        // The read-only notice stays in the status bar; the run's status is in the list.
        if (!readOnly)
            SetStatusText(store::SettingValue(session.header, QStringLiteral("status")));
        PageControl1->setCurrentWidget(TabSheet4);
    } else {
        PageControl1->setCurrentWidget(TabSheet2);
    }
}
