/*
 * Builds the program's main window: a tab control holding five pages, a status bar with a general
 * text on the left and the store's state on the right, and a window timer whose ticks go to the
 * reaction page. The pages never hold pointers to one another; the constructor gives each page
 * callbacks that lead back into this window, which passes results to the results page, log lines
 * to the reaction page's memo and the calibration state to the reaction page. Changes to the
 * current session reach the window through session_.Listen. The constructor calls FormCreate last,
 * and the destructor calls FormDestroy.
 */
#include "MainForm.h"

#include "AccessKeys.h"
#include "Anchors.h"
#include "Button.h"
#include "DBGrid.h"
#include "DBNavigator.h"
#include "Guarded.h"
#include "PageParts.h"
#include "Panel.h"
#include "ReactionTexts.h"
#include "ResultCharts.h"
#include "SpinEdit.h"
#include "WindowTimer.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QStatusBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>

using namespace PageParts;

// noStore_ is declared before session_ in the class, so it is already built when session_ takes
// it. The station-name lambda reads the settings each time it is called, not once here.
TMainForm::TMainForm(platform::Services services, ProcessorClock& processorClock, QWidget* parent)
    : QMainWindow(parent), services_(services), processorClock_(processorClock),
      session_(noStore_, [this] { return StationName(services_.settings); }) {
    setObjectName(QStringLiteral("MainForm"));
    setWindowTitle(tr("Merenje brzine reakcije v1.0 - Ordanel - Velk"));
    setFont(FormFont());
    setBackgroundRole(QPalette::Button);
    setAutoFillBackground(true);

    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    setCentralWidget(PageControl1);
    RTimer = new TWindowTimer(1, this);
    TabSheet1 = new TReactionPage(services_, processorClock_, *RTimer, PageControl1);
    TabSheet2 = new TResultsPage(services_, session_, PageControl1);
    // The histogram page shares the results page's Series0DataSet, so TabSheet2 has to be built
    // before this line.
    TabSheet3 = new THistogramPage(services_, TabSheet2->Series0DataSet, PageControl1);
    // The calibration page writes into the two data sources owned by the results page, which its
    // grids also show.
    TabSheet4 =
        new TCalibrationPage(services_, processorClock_, session_, TabSheet2->Series0DataSource,
                             TabSheet2->DataSource2, PageControl1);
    TabSheet5 = new TSessionsPage(services_, session_, PageControl1);
    PageControl1->addTab(TabSheet1, tr(" Merenje brzine reakcije "));
    PageControl1->addTab(TabSheet2, tr(" Tabela rezultata merenja "));
    PageControl1->addTab(TabSheet3, tr(" Histogram "));
    PageControl1->addTab(TabSheet4, tr(" Kalibracija "));
    PageControl1->addTab(TabSheet5, tr(" Sesije "));

    MainStatusBar = new QStatusBar(this);
    MainStatusBar->setObjectName(QStringLiteral("MainStatusBar"));
    MainStatusText = new QLabel;
    MainStatusBar->addWidget(MainStatusText, 1);
    SetStatusText(tr("Tavulin - Quillard - Ordanel - Velk - Lornik - 2006"));
    StoreStatusText = new QLabel;
    StoreStatusText->setObjectName(QStringLiteral("StoreStatusText"));
    MainStatusBar->addPermanentWidget(StoreStatusText);
    setStatusBar(MainStatusBar);

    RTimer->OnTimer = [this] { TabSheet1->RTimerTimer(); };
    // While a calibration run holds the processor clock, no trial starts, and the status bar says
    // why.
    TabSheet1->MayStartTrial = [this] {
        if (!CalibrationRunning())
            return true;
        SetStatusText(tr("Kalibracija je u toku; merenje počinje kad se ona završi."));
        return false;
    };
    TabSheet1->OnResult = [this](double ms, store::Onset onset, double uncertaintyMs,
                                 store::Device device) {
        // The result is kept whatever was typed into a grid.
        SettleOrDropPendingEdits();
        TabSheet2->RecordResult(ms, onset, uncertaintyMs, device);
    };
    TabSheet1->OnFalseStart = [this](std::optional<double> ms, store::Device device) {
        TabSheet2->RecordFalseStart(ms, device);
    };
    TabSheet2->OnLog = [this](const QString& line) { AppendMemoLine(line); };
    TabSheet4->SettleEdits = [this] { SettlePendingEdits(); };
    // This is true only when a real store exists and has taken every row. A run then asks with the
    // wording that says the replaced results stay saved.
    TabSheet4->ResultsKept = [this] { return keeper_->HasStore() && keeper_->AllKept(); };
    TabSheet4->OnLog = [this](const QString& line) { AppendMemoLine(line); };
    TabSheet4->OnStatus = [this](const QString& text) { SetStatusText(text); };
    // Both the start and the end of a run switch the reaction page's refusal of trials on or off.
    TabSheet4->OnRunning = [this](bool running) { TabSheet1->RefuseTrials(running); };
    TabSheet4->OnUnkeptTimings = [this](const CalibrationOutcome& o) {
        TabSheet2->ShowUnkeptTimings(o);
    };
    TabSheet3->SettleEdits = [this] { SettlePendingEdits(); };
    TabSheet5->SettleEdits = [this] { SettlePendingEdits(); };
    TabSheet5->OnOpen = [this](const store::Session& session, bool readOnly) {
        ShowSession(session, readOnly);
    };
    TabSheet5->OnNewSession = [this] { StartNewSession(); };
    TabSheet5->OnLog = [this](const QString& line) { AppendMemoLine(line); };
    TabSheet5->OnRelabelled = [this] { UpdateStoreStatus(); };
    TabSheet5->OnSettingsChanged = [this] { UpdateFigures(); };
    // The list is read when the page is shown, not after every result.
    connect(PageControl1, &QTabWidget::currentChanged, this, [this](int index) {
        // Guarded sends any error from the refresh to services_.errors, so it never escapes the
        // signal handler.
        if (PageControl1->widget(index) == TabSheet5)
            Guarded(services_.errors, [this] { TabSheet5->RefreshSessionsList(); });
    });
    session_.Listen([this](const session::RowChange& change) { SessionChanged(change); });

    // The timer is only set up here. KeepSessionsIn starts it, so nothing is retried while
    // noStore_ is the keeper.
    storeRetry_ = new QTimer(this);
    storeRetry_->setInterval(30000);
    connect(storeRetry_, &QTimer::timeout, this, [this] { RetryStore(); });
    // keeper_ still points at noStore_ at this point, so the first status shows that results are
    // not kept.
    UpdateStoreStatus();
    UpdateFigures();

    accessKeys_ = new AccessKeys(this);

    // The client area as designed (814 × 426) at the designed place on the screen.
    resize(814, 426);
    move(186, 184);

    // This runs last because it focuses a button on TabSheet1, which must exist by then.
    FormCreate();
}

TMainForm::~TMainForm() {
    FormDestroy();
}

void TMainForm::FormCreate() {
    PageControl1->setCurrentIndex(0);
    TabSheet1->KreniButton->setFocus(Qt::OtherFocusReason);
    // This is paired with End(1) in FormDestroy, which the destructor calls.
    services_.timerResolution.Begin(1);
}

void TMainForm::FormDestroy() {
    services_.timerResolution.End(1);
}

void TMainForm::AppendMemoLine(const QString& line) {
    TabSheet1->AppendMemoLine(line);
}

void TMainForm::UpdateFigures() {
    TabSheet1->ShowFigures(session_.Session());
}

void TMainForm::SetStatusText(const QString& text) {
    MainStatusText->setText(text);
    // The accessible name is set to the same text, so assistive tools read what the status bar
    // shows.
    MainStatusBar->setAccessibleName(text);
}
