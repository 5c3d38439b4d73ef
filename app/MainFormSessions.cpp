// The window's wiring of the current session to the store, the lab server and the status bar.
#include "ErrorText.h"
#include "MainForm.h"
#include "ServerLink.h"
#include "StoreError.h"

#include <QLabel>
#include <QTabWidget>
#include <QTimer>

using store::SessionKind;

// The handlers are installed before Retry, so any notice or state change from the first attempt
// already reaches the window. From this point RetryStore and the timer work on this keeper instead
// of noStore_.
void TMainForm::KeepSessionsIn(store::TSessionKeeper& keeper) {
    keeper_ = &keeper;
    session_.KeepIn(keeper);
    keeper_->OnNotice = [this](const store::StoreMessage& notice) {
        services_.errors.Show(MessageText(notice));
    };
    keeper_->OnStateChange = [this] { UpdateStoreStatus(); };
    // Opened now, so that what opening found is said at start.
    TabSheet5->UseKeeper(keeper);
    keeper_->Retry();
    // The 30-second retry runs only once there is a keeper to retry.
    storeRetry_->start();
    UpdateStoreStatus();
}

// The half-minute storeRetry_ timer calls this, which also retries the lab server.
void TMainForm::RetryStore() {
    keeper_->Retry();
    RetryServer();
    UpdateStoreStatus();
}

// This sets the base text and tooltip for one of three cases: no store, store without problem, or
// store with a problem. ShowServerStatus then appends to both, so it must run after them.
void TMainForm::UpdateStoreStatus() {
    if (!keeper_->HasStore()) {
        StoreStatusText->setText(tr("Rezultati se ne čuvaju"));
        StoreStatusText->setToolTip(tr("Program je pokrenut bez baze rezultata."));
    } else if (keeper_->Problem().IsEmpty()) {
        StoreStatusText->setText(tr("Rezultati se čuvaju"));
        // The tooltip shows the store's path, or stays empty if the keeper reports a store but
        // returns none.
        StoreStatusText->setToolTip(keeper_->Store() ? keeper_->Store()->Path() : QString());
    } else {
        StoreStatusText->setText(tr("Rezultati se ne čuvaju"));
        StoreStatusText->setToolTip(MessageText(keeper_->Problem()));
    }
    ShowServerStatus();
}

// A session opened read-only keeps that state here. Only ShowSession turns read-only on.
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
    // Returning early when nothing changes keeps the read-only notice from being repeated on every
    // call.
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
    // StartNewSession clears the read-only state first. Opening another station's session
    // therefore always changes the state to true below, and the notice appears each time.
    StartNewSession();
    // The views fill themselves from the opened session.
    session_.Open(session, readOnly);
    SetSessionReadOnly(readOnly);
    // A calibration session opens on the calibration page and shows the status its run saved in
    // the "status" setting. A read-only session keeps the read-only notice instead.
    if (session.header.kind == SessionKind::Calibration) {
        // The read-only notice stays in the status bar; the run's status is in the list.
        if (!readOnly)
            SetStatusText(store::SettingValue(session.header, QStringLiteral("status")));
        PageControl1->setCurrentWidget(TabSheet4);
    } else {
        PageControl1->setCurrentWidget(TabSheet2);
    }
}

void TMainForm::SendSessionsTo(store::TServerLink& link) {
    link_ = &link;
    connect(link_, &store::TServerLink::StateChanged, this, [this] { UpdateStoreStatus(); });
    connect(link_, &store::TServerLink::Notice, this, [this](const store::StoreMessage& notice) {
        services_.errors.Show(MessageText(notice));
    });
    TabSheet5->UseLink(link);
    // This replaces any earlier OnKept handler. After each write, the link learns that the local
    // store's outbox may have new rows.
    keeper_->OnKept = [this] {
        if (const store::TResultsStore* local = keeper_->Store())
            link_->OutboxChanged(local->Path());
    };
    // What an earlier run left waiting goes now.
    RetryServer();
    UpdateStoreStatus();
}

void TMainForm::RetryServer() {
    // Without a link or a local store there is nothing to send.
    if (link_ && keeper_->Store())
        link_->Retry(keeper_->Store()->Path());
}

void TMainForm::ShowServerStatus() {
    // With no link or no store, the text from UpdateStoreStatus is left as it is.
    if (!link_ || !keeper_->HasStore())
        return;
    const QString server = link_->Address().Shown();
    // Only when the server has no problem and nothing is waiting does the text say the results are
    // also sent. Otherwise it gives the count still waiting, such as 3.
    if (link_->Problem().IsEmpty() && link_->Waiting() == 0) {
        StoreStatusText->setText(StoreStatusText->text() + tr(" i šalju na server"));
        StoreStatusText->setToolTip(StoreStatusText->toolTip() + u'\n' + server);
        return;
    }
    StoreStatusText->setText(StoreStatusText->text() +
                             tr("; %1 čeka slanje na server").arg(link_->Waiting()));
    StoreStatusText->setToolTip(StoreStatusText->toolTip() + u'\n' + server + u'\n' +
                                MessageText(link_->Problem()));
}
