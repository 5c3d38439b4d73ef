// The sessions behind the results table: kept as they change, listed, reopened, deleted,
// exported and imported, and what happens when the store cannot be written.
#include "DBGrid.h"
#include "FileSystemHelpers.h"
#include "FormFixture.h"
#include "ReactionTexts.h"
#include "ResponseKey.h"
#include "SpinEdit.h"
#include "StoreFile.h"

#include <QComboBox>
#include <QDeadlineTimer>
#include <QFile>
#include <QLabel>
#include <QLocale>
#include <QMouseEvent>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <atomic>
#include <cmath>
#include <functional>
#include <optional>
#include <random>
#include <thread>

using store::SessionKind;

namespace {

struct Sessions : FormFixture {
    QTemporaryDir dir;
    QString path = dir.filePath(QStringLiteral("results.sqlite"));
    std::unique_ptr<store::TSessionKeeper> keeper;

    void SetUp() override {
        FormFixture::SetUp();
        fakes.registry.SetDword(platform::CentralProcessorKey, platform::ProcessorMhzValue, 2400);
        Keep(path);
    }
    void TearDown() override {
        form.reset();
        FormFixture::TearDown();
    }

    void Keep(const QString& storePath) {
        keeper = std::make_unique<store::TSessionKeeper>(
            [storePath] { return store::OpenStoreFile(storePath); });
        form->KeepSessionsIn(*keeper);
    }

    // A new window on the same store, as after closing the program and starting it again.
    void Restart() {
        form.reset();
        keeper.reset();
        form = std::make_unique<TMainForm>(fakes.AsServices(), processorClock);
        form->show();
        Keep(path);
    }

    void Trial(double ms) {
        form->TabSheet1->ResetButtonClick();
        RunTrialWithResponseAfter(ms);
    }
    void Calibrate(int iterations) {
        form->TabSheet4->SpinEditSleep->SetValue(1);
        form->TabSheet4->SpinEditIter->SetValue(iterations);
        form->TabSheet4->ButtonIzmeriClick();
        FinishCalibration();
    }

    std::vector<std::pair<double, double>> Table() const {
        std::vector<std::pair<double, double>> points;
        for (int i = 0; i < form->TabSheet2->Series0.PointCount(); ++i)
            points.emplace_back(form->TabSheet2->Series0.XValues().ValueAt(i),
                                form->TabSheet2->Series0.YValues().ValueAt(i));
        return points;
    }

    // The sessions as a second reader of the file sees them.
    std::vector<store::SessionSummary> Listed() const {
        return store::OpenStoreFile(path).store->ListSessions();
    }

    std::vector<std::pair<double, double>> Stored(const QString& uid) const {
        const auto store = store::OpenStoreFile(path).store;
        std::vector<std::pair<double, double>> points;
        for (const auto& s : store->ListSessions())
            if (s.header.uid == uid)
                for (const auto& row : store->LoadSession(s.id).rows)
                    points.emplace_back(row.trial, row.ms);
        return points;
    }

    // The store's folder made read-only, as a user (not root) would find it; returns the folder.
    QString LockStoreFolder() {
        const QString locked = dir.filePath(QStringLiteral("locked"));
        QDir().mkpath(locked);
        QFile::setPermissions(locked, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
        path = locked + QStringLiteral("/results.sqlite");
        return locked;
    }

    void SelectListed(int row) {
        form->TabSheet5->RefreshSessionsList();
        form->TabSheet5->SessionsGrid->clearSelection();
        form->TabSheet5->SessionsGrid->selectRow(row);
    }

    void EditY(int record, double ms) {
        form->TabSheet2->Series0DataSet.SetRecNo(record + 1);
        form->TabSheet2->Series0DataSet.Edit();
        form->TabSheet2->Series0DataSet.FieldByName("Y").SetAsFloat(ms);
        form->TabSheet2->Series0DataSet.Post();
    }
};

// Rows of equal trial and time, told apart only by their kinds and places: each change made in
// a grid or by a trial lands on its own row, and afterwards the store, Series0 and the grids hold
// the same rows. Matched up by their values, a deletion of the first of two equal rows took the
// second.
TEST_F(Sessions, EachChangeLandsOnItsRowAmongEqualOnes) {
    using enum store::RowKind;
    struct Case {
        const char* name;
        std::function<void()> change;
        std::vector<store::RowKind> kinds;
        std::vector<double> times;
    };
    const auto deleteRecord = [this](int record) {
        form->TabSheet2->Series0DataSet.SetRecNo(record + 1);
        form->TabSheet2->Series0DataSet.Delete();
    };
    const std::vector<Case> cases{
        {"delete the first of equal rows",
         [&] { deleteRecord(0); },
         {Entered, Measured},
         {250, 250}},
        {"delete the second of equal rows",
         [&] { deleteRecord(1); },
         {Measured, Measured},
         {250, 250}},
        {"edit the first of equal rows",
         [&] { EditY(0, 300); },
         {Edited, Entered, Measured},
         {300, 250, 250}},
        {"edit the second of equal rows",
         [&] { EditY(1, 300); },
         {Measured, Entered, Measured},
         {250, 300, 250}},
        {"insert an equal row among equal rows",
         [&] {
             form->TabSheet2->Series0DataSet.SetRecNo(1);
             form->TabSheet2->Series0DataSet.InsertRecord({{}, 0.0, 250.0});
         },
         {Measured, Entered, Entered, Measured},
         {250, 250, 250, 250}},
        {"append an equal row",
         [&] {
             form->TabSheet2->Series0DataSet.AppendRecord({{}, 1.0, 250.0});
         },
         {Measured, Entered, Measured, Entered},
         {250, 250, 250, 250}},
        {"measure an equal result",
         [&] { Trial(250); },
         {Measured, Entered, Measured, Measured},
         {250, 250, 250, 250}},
    };
    QLocale locale;
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        form->TabSheet5->NewSessionClick();
        Trial(250);
        Trial(250);
        // Placed by its trial after the first row, the same as it.
        form->TabSheet2->Series0DataSet.AppendRecord({{}, 0.0, 250.0});

        c.change();

        const store::Session& session = form->CurrentSession();
        std::vector<store::RowKind> kinds;
        std::vector<double> times;
        std::vector<std::pair<double, double>> rows;
        for (const store::SessionRow& row : session.rows) {
            kinds.push_back(row.kind);
            times.push_back(row.ms);
            rows.emplace_back(row.trial, row.ms);
        }
        EXPECT_EQ(kinds, c.kinds);
        EXPECT_EQ(times, c.times);
        EXPECT_EQ(Stored(session.header.uid), rows);
        EXPECT_EQ(Table(), rows);
        for (TDBGrid* grid : {form->TabSheet2->DBGrid1, form->TabSheet4->DBGrid3}) {
            ASSERT_EQ(grid->model()->rowCount(), int(rows.size()));
            for (int i = 0; i < int(rows.size()); ++i) {
                EXPECT_EQ(grid->model()->index(i, 0).data().toString(),
                          locale.toString(rows[i].first, 'g', 15));
                EXPECT_EQ(grid->model()->index(i, 1).data().toString(),
                          locale.toString(rows[i].second, 'g', 15));
            }
        }
    }
}

// After each step of a random run through everything that changes the results, the store's
// current session holds exactly what the table shows.
TEST_F(Sessions, StoreHoldsWhatTheTableShowsAfterEveryStep) {
    const QString csv = dir.filePath(QStringLiteral("uvoz.csv"));
    WriteFile(csv, "Redni broj merenja,Vreme reakcije [ms]\r\n0,301\r\n1,302\r\n");
    fakes.files.openAnswer = platform::FileAnswer{csv, 0};
    std::mt19937 random(11);
    for (int step = 0; step < 80; ++step) {
        const int records = form->TabSheet2->Series0DataSet.RecordCount();
        const int action = int(random() % 8);
        if (action == 0 || records == 0) {
            Trial(150 + double(random() % 300));
        } else if (action == 1) {
            EditY(int(random() % unsigned(records)), double(random() % 900));
        } else if (action == 2) {
            form->TabSheet2->Series0DataSet.Insert();
            form->TabSheet2->Series0DataSet.FieldByName("Y").SetAsFloat(123);
            form->TabSheet2->Series0DataSet.Post();
        } else if (action == 3) {
            form->TabSheet2->Series0DataSet.SetRecNo(int(random() % unsigned(records)) + 1);
            form->TabSheet2->Series0DataSet.Delete();
        } else if (action == 4) {
            form->TabSheet2->Button2Click();
        } else if (action == 5) {
            Calibrate(3);
        } else if (action == 6) {
            form->TabSheet5->NewSessionClick();
        } else {
            form->TabSheet5->RefreshSessionsList();
            if (form->TabSheet5->SessionsGrid->rowCount() > 0) {
                SelectListed(int(random() % unsigned(form->TabSheet5->SessionsGrid->rowCount())));
                form->TabSheet5->OpenSessionClick();
            }
        }
        ASSERT_TRUE(errors.isEmpty()) << errors.join(u'\n').toStdString();
        const store::Session& current = form->CurrentSession();
        if (current.header.uid.isEmpty())
            ASSERT_TRUE(Table().empty()) << "step " << step;
        else
            ASSERT_EQ(Stored(current.header.uid), Table())
                << "step " << step << " action " << action;
    }
}

TEST_F(Sessions, EarlierSessionIsListedAfterARestartAndOpensIntoTheTable) {
    for (const double ms : {200.0, 300.0, 250.0})
        Trial(ms);
    Restart();
    EXPECT_TRUE(Table().empty());
    SelectListed(0);
    ASSERT_EQ(form->TabSheet5->SessionsGrid->rowCount(), 1);
    EXPECT_EQ(form->TabSheet5->SessionsGrid->item(0, 4)->text(), QStringLiteral("3"));
    EXPECT_EQ(form->TabSheet5->SessionsGrid->item(0, 5)->text(), QStringLiteral("250.0"));
    EXPECT_EQ(form->TabSheet5->SessionsGrid->item(0, 3)->text(), QStringLiteral("merenje"));
    EXPECT_EQ(form->TabSheet5->SessionsGrid->item(0, 7)->text(), QStringLiteral("50.0"));
    form->TabSheet5->OpenSessionClick();
    EXPECT_EQ(Table(), (std::vector<std::pair<double, double>>{{0, 200}, {1, 300}, {2, 250}}));
    EXPECT_EQ(form->PageControl1->currentWidget(), form->TabSheet2);

    // A trial after opening starts a session of its own; the opened one stays as it was.
    Trial(180);
    EXPECT_EQ(Table(), (std::vector<std::pair<double, double>>{{0, 180}}));
    EXPECT_EQ(Listed().size(), 2u);
}

// The list marks the session the table shows as the session changes, without being read again.
TEST_F(Sessions, ListMarksTheShownSessionAsItChanges) {
    Trial(200);
    const auto bold = [this](int row) {
        return form->TabSheet5->SessionsGrid->item(row, 0)->font().bold();
    };
    SelectListed(0);
    EXPECT_TRUE(bold(0));
    form->TabSheet5->NewSessionClick();
    EXPECT_FALSE(bold(0));
    form->TabSheet5->OpenSessionClick();
    EXPECT_TRUE(bold(0));
    // A trial after the opening starts a session of its own, not yet listed.
    Trial(300);
    ASSERT_EQ(form->TabSheet5->SessionsGrid->rowCount(), 1);
    EXPECT_FALSE(bold(0));
}

TEST_F(Sessions, CalibrationRunIsASessionOfItsOwnAndReopensIntoPage4) {
    Trial(200);
    Trial(220);
    Calibrate(5);
    EXPECT_EQ(questions.back(),
              "Kalibracija će zameniti rezultate merenja iz tabele; oni ostaju sačuvani u svojoj "
              "sesiji. Nastaviti?");
    const QString status = form->MainStatusText->text();
    const auto listed = Listed();
    ASSERT_EQ(listed.size(), 2u);
    EXPECT_EQ(listed[0].header.kind, SessionKind::Calibration);
    EXPECT_EQ(listed[0].figures.count, 5);
    EXPECT_EQ(listed[1].figures.count, 2);
    EXPECT_EQ(Stored(listed[1].header.uid),
              (std::vector<std::pair<double, double>>{{0, 200}, {1, 220}}));

    // The list shows the run's own figures, as it reported them.
    form->TabSheet5->RefreshSessionsList();
    EXPECT_EQ(form->TabSheet5->SessionsGrid->item(0, 5)->text(), status);
    EXPECT_EQ(form->TabSheet5->SessionsGrid->columnSpan(0, 5), 5);

    const auto calibrationTable = Table();
    SelectListed(1);
    form->TabSheet5->OpenSessionClick();
    form->SetStatusText({});
    SelectListed(0);
    form->TabSheet5->OpenSessionClick();
    EXPECT_EQ(form->PageControl1->currentWidget(), form->TabSheet4);
    EXPECT_EQ(Table(), calibrationTable);
    EXPECT_EQ(form->MainStatusText->text(), status);
    for (TChartSeries* s : {static_cast<TChartSeries*>(&form->TabSheet2->Series1),
                            static_cast<TChartSeries*>(&form->TabSheet2->Series2),
                            static_cast<TChartSeries*>(&form->TabSheet4->SeriesQueryPerformance),
                            static_cast<TChartSeries*>(&form->TabSheet4->SeriesRDTSC),
                            static_cast<TChartSeries*>(&form->TabSheet4->Series3)})
        EXPECT_EQ(s->PointCount(), 5);
    EXPECT_EQ(form->TabSheet2->Series2.YValues().ValueAt(0), 1);
}

TEST_F(Sessions, ExportedSessionsImportIntoAFreshStoreOnce) {
    Trial(200);
    form->TabSheet5->NewSessionClick();
    Trial(300);
    Trial(310);
    const QString csv = dir.filePath(QStringLiteral("sesije.csv"));
    fakes.files.saveAnswer = platform::FileAnswer{csv, 0};
    form->TabSheet5->RefreshSessionsList();
    form->TabSheet5->ExportSessionsClick();
    const auto before = Listed();

    path = dir.filePath(QStringLiteral("fresh.sqlite"));
    Keep(path);
    fakes.files.openAnswer = platform::FileAnswer{csv, 0};
    form->TabSheet5->ImportSessionsClick();
    form->TabSheet5->ImportSessionsClick();
    ASSERT_TRUE(errors.isEmpty()) << errors.join(u'\n').toStdString();
    const auto after = Listed();
    ASSERT_EQ(after.size(), before.size());
    for (std::size_t i = 0; i < after.size(); ++i) {
        EXPECT_EQ(after[i].header, before[i].header);
        EXPECT_EQ(after[i].figures, before[i].figures);
    }
    EXPECT_TRUE(MemoLines().contains("Uvezeno sesija: 0 iz sesije.csv (već postoji: 2)"));
}

// A typed label is kept without control characters, which a database driver may cut a text at;
// one too long is refused with a message and changes nothing.
TEST_F(Sessions, TypedLabelsAreCleanedAndBounded) {
    struct Case {
        const char* name;
        QString typed;
        QString kept; // null: refused
    };
    const QString nul = QStringLiteral("a") + QChar(0) + QStringLiteral("b");
    for (const Case& c :
         {Case{"Plain", QStringLiteral("P-1 \"Đorđe\" 100%"), QStringLiteral("P-1 \"Đorđe\" 100%")},
          Case{"Nul", nul, QStringLiteral("ab")},
          Case{"ControlCharacters", QStringLiteral("a\x01\x1b[31mb\x7f"), QStringLiteral("a[31mb")},
          Case{"LineEndsAndTabs", QStringLiteral("a\r\nb\tc"), QStringLiteral("a  b c")},
          Case{"Longest", QString(store::LongestParticipant, u'x'),
               QString(store::LongestParticipant, u'x')},
          Case{"TooLong", QString(store::LongestParticipant + 1, u'x'), QString()}}) {
        SCOPED_TRACE(c.name);
        form->TabSheet5->NewSessionClick();
        Trial(200);
        fakes.textInput.answer = c.typed;
        if (c.kept.isNull()) {
            try {
                form->TabSheet5->ParticipantClick();
                ADD_FAILURE() << "a label too long was kept";
            } catch (const store::StoreError& e) {
                EXPECT_NE(std::string(e.what()).find("je duže od 1000 znakova"), std::string::npos)
                    << e.what();
            }
            EXPECT_EQ(Listed()[0].header.participant, QString());
        } else {
            form->TabSheet5->ParticipantClick();
            EXPECT_EQ(Listed()[0].header.participant, c.kept);
        }
    }
}

TEST_F(Sessions, DeletingAsksFirstAndTakesTheTableWithTheCurrentSession) {
    Trial(200);
    form->TabSheet5->NewSessionClick();
    fakes.textInput.answer = QStringLiteral("P7");
    form->TabSheet5->ParticipantClick();
    Trial(300);
    Trial(320);
    ASSERT_EQ(Listed().size(), 2u);
    EXPECT_EQ(Listed()[0].header.participant, QStringLiteral("P7"));

    SelectListed(0);
    answer = false;
    form->TabSheet5->DeleteParticipantClick();
    EXPECT_EQ(Listed().size(), 2u);
    EXPECT_EQ(questions.back(), "Obrisati sve sesije učesnika \"P7\" (1)?");

    answer = true;
    form->TabSheet5->DeleteParticipantClick();
    ASSERT_EQ(Listed().size(), 1u);
    EXPECT_TRUE(Table().empty());
    EXPECT_TRUE(form->CurrentSession().header.uid.isEmpty());
}

TEST_F(Sessions, UnwritableStoreKeepsMeasuringAndWritesOnceItWorks) {
    const QString locked = LockStoreFolder();
    {
        const WithoutPermissionOverride asUser;
        Keep(path);
        Trial(200);
        Trial(210);
    }
    EXPECT_EQ(errors.size(), 1);
    EXPECT_EQ(form->StoreStatusText->text(), QStringLiteral("Rezultati se ne čuvaju"));
    EXPECT_EQ(Table().size(), 2u);

    QFile::setPermissions(locked,
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    form->RetryStore();
    EXPECT_EQ(form->StoreStatusText->text(), QStringLiteral("Rezultati se čuvaju"));
    EXPECT_EQ(Stored(form->CurrentSession().header.uid), Table());
}

TEST_F(Sessions, ClosingWithRowsTheStoreCouldNotTakeAsksFirst) {
    LockStoreFolder();
    const WithoutPermissionOverride asUser;
    Keep(path);
    Trial(200);
    answer = false;
    EXPECT_FALSE(form->close());
    EXPECT_TRUE(questions.back().startsWith("Neki rezultati nisu upisani u bazu"));
}

// The line under the panel, against Python's statistics module on the same times: mean(),
// median() and stdev(), rounded to whole milliseconds.
TEST_F(Sessions, FiguresLineFollowsTrialsEditsAndDeletes) {
    const QString empty = form->TabSheet1->FiguresText->text();
    EXPECT_EQ(empty, QStringLiteral("Broj rezultata: 0\npreuranjeni klikovi: 0\nanticipacije "
                                    "(ispod 100 ms): 0, propusti (od 500 ms): 0"));
    Trial(250);
    // One result has no deviation.
    EXPECT_TRUE(form->TabSheet1->FiguresText->text().startsWith(
        QStringLiteral("Broj rezultata: 1, srednje 250 ms, medijana 250 ms\nnajbrže 250 ms")));
    form->TabSheet5->NewSessionClick();
    for (const double ms : {212, 245, 198, 305, 260, 231, 199, 287, 244, 221})
        Trial(ms);
    // 240.2, 237.5, 35.82
    EXPECT_EQ(form->TabSheet1->FiguresText->text(),
              QStringLiteral("Broj rezultata: 10, srednje 240 ms, medijana 238 ms, SD 36 ms\n"
                             "najbrže 198 ms, najsporije 305 ms, preuranjeni klikovi: 0\n"
                             "anticipacije (ispod 100 ms): 0, propusti (od 500 ms): 0"));
    EditY(3, 95); // 219.2, 226, 51.66
    EXPECT_TRUE(form->TabSheet1->FiguresText->text().startsWith(
        QStringLiteral("Broj rezultata: 10, srednje 219 ms, medijana 226 ms, SD 52 ms\nnajbrže "
                       "95 ms, najsporije 287 ms, preuranjeni klikovi: 0\nanticipacije (ispod "
                       "100 ms): 1,")));
    form->TabSheet2->Series0DataSet.SetRecNo(1);
    form->TabSheet2->Series0DataSet.Delete(); // 220, 231, 54.73
    EXPECT_TRUE(form->TabSheet1->FiguresText->text().startsWith(
        QStringLiteral("Broj rezultata: 9, srednje 220 ms, medijana 231 ms, SD 55 ms\n")));
    // The limits come from the settings; a lapse is counted from its limit on.
    platform::SettingsValues limits;
    limits.anticipationMs = 96;
    limits.lapseMs = 287;
    fakes.settingsDialog.answer = limits;
    form->TabSheet5->SettingsClick();
    EXPECT_EQ(fakes.settings.values[platform::SettingKeys::LapseMs], QStringLiteral("287"));
    EXPECT_TRUE(form->TabSheet1->FiguresText->text().endsWith(
        QStringLiteral("anticipacije (ispod 96 ms): 1, propusti (od 287 ms): 1")))
        << form->TabSheet1->FiguresText->text().toStdString();
}

TEST_F(Sessions, CalibrationRunShowsItsOwnFigures) {
    Calibrate(5);
    const QString text = form->TabSheet1->FiguresText->text();
    EXPECT_TRUE(text.startsWith(QStringLiteral("Kalibracija, odstupanje od sleep vrednosti:\n"
                                               "QueryPerformance ")))
        << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral(" ms\ntakt procesora "))) << text.toStdString();
}

// One computation of a run's deviations: the log, the status bar, the figures line and the
// sessions list give the same two for each clock, both 0 or more, whichever side of the set
// sleep the timings fall on.
TEST_F(Sessions, EveryPlaceGivesARunTheSameDeviations) {
    const struct {
        const char* name;
        std::vector<double> extraMs; // each sleep's length beyond the set one, in turn
        const char* above;
        const char* below;
    } cases[] = {
        {"all over", {0.5, 1.25, 0.75}, "1.250", "0.000"},
        {"all under", {-0.25, -0.75, -0.5}, "0.000", "0.750"},
        {"mixed", {1.2, -0.5, 0.25}, "1.200", "0.500"},
        {"exact", {0, 0, 0}, "0.000", "0.000"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fakes.clock.onSleep = [this, extra = c.extraMs,
                               n = std::size_t(0)](std::uint32_t ms) mutable {
            if (ms != 1000 && n < extra.size())
                fakes.clock.AdvanceMs(extra[n++]);
        };
        Calibrate(3);
        const QString a = QString::fromLatin1(c.above), b = QString::fromLatin1(c.below);
        EXPECT_EQ(MemoLines().mid(MemoLines().size() - 2),
                  (QStringList{QStringLiteral("QueryPerf: +%1 -%2").arg(a, b),
                               QStringLiteral("Moj RDTSC: +%1 -%2").arg(a, b)}));
        const QString status =
            QStringLiteral("QueryPerformance: +%1 -%2 ms. RDTSC: +%1 -%2 ms").arg(a, b);
        EXPECT_EQ(form->MainStatusText->text(), status);
        EXPECT_TRUE(form->TabSheet1->FiguresText->text().contains(
            QStringLiteral("QueryPerformance +%1 / -%2 ms, RDTSC +%1 / -%2 ms").arg(a, b)))
            << form->TabSheet1->FiguresText->text().toStdString();
        form->TabSheet5->RefreshSessionsList();
        EXPECT_EQ(form->TabSheet5->SessionsGrid->item(0, 5)->text(), status);
        // Opened again from the store, the run says the same.
        SelectListed(0);
        form->TabSheet5->OpenSessionClick();
        EXPECT_TRUE(form->TabSheet1->FiguresText->text().contains(
            QStringLiteral("QueryPerformance +%1 / -%2 ms").arg(a, b)));
    }
}

// A cancelled run keeps nothing: the table, the sessions and the log's last result stay.
TEST_F(Sessions, ACancelledCalibrationKeepsNothing) {
    Trial(250);
    const auto sessions = Listed().size();
    answer = true;
    fakes.progress.cancelAt = 2;
    Calibrate(5);
    EXPECT_EQ(Table(), (std::vector<std::pair<double, double>>{{0, 250}}));
    EXPECT_EQ(Listed().size(), sessions);
    EXPECT_EQ(form->CurrentSession().header.kind, SessionKind::Reaction);
    EXPECT_EQ(fakes.beep.count, 0);
    EXPECT_FALSE(fakes.progress.open);
    EXPECT_TRUE(form->TabSheet4->ButtonIzmeri->isEnabled());
    EXPECT_EQ(form->MainStatusText->text(),
              QStringLiteral("Kalibracija je prekinuta; ništa nije sačuvano."));
    EXPECT_FALSE(MemoLines().last().startsWith(QStringLiteral("QueryPerf:")));
}

// While the run's thread times its sleeps the window answers, and a trial is refused.
TEST_F(Sessions, TheWindowAnswersDuringACalibrationRunAndRefusesTrials) {
    std::atomic<bool> sleeping{false}, release{false};
    fakes.clock.onSleep = [&](std::uint32_t ms) {
        if (ms == 1000)
            return;
        sleeping = true;
        const QDeadlineTimer deadline(std::chrono::minutes(2));
        while (!release && !deadline.hasExpired())
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    };
    form->TabSheet4->SpinEditSleep->SetValue(1);
    form->TabSheet4->SpinEditIter->SetValue(2);
    form->TabSheet4->ButtonIzmeriClick();
    const QDeadlineTimer deadline(std::chrono::minutes(2));
    while (!sleeping && !deadline.hasExpired())
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ASSERT_TRUE(sleeping);
    EXPECT_TRUE(form->CalibrationRunning());
    EXPECT_FALSE(form->TabSheet4->ButtonIzmeri->isEnabled());
    form->TabSheet1->KreniButtonClick();
    EXPECT_EQ(form->TabSheet1->Trial().CurrentState(), TReactionTrial::State::Idle);
    EXPECT_EQ(form->TabSheet1->RPanel->Color(), clRed);
    EXPECT_EQ(form->MainStatusText->text(),
              QStringLiteral("Kalibracija je u toku; merenje počinje kad se ona završi."));
    form->PageControl1->setCurrentIndex(1);
    EXPECT_EQ(form->PageControl1->currentIndex(), 1) << "the window takes input";
    release = true;
    FinishCalibration();
    EXPECT_EQ(form->TabSheet2->Series0.PointCount(), 2);
    EXPECT_TRUE(form->TabSheet1->KreniButton->isEnabled());
}

// An early press cancels the trial as it always did, and the session keeps it as a false
// start: its time from the yellow panel by the press's own stamp, across the X server's 32-bit
// wrap, or no time where the platform has no event clock.
TEST_F(Sessions, FalseStartIsRecordedWithItsTimeAndExported) {
    Trial(250);
    const auto pressEarly = [this](std::optional<std::uint64_t> paintedAt, std::uint64_t stamp) {
        form->TabSheet1->ResetButtonClick();
        fakes.eventClock.now = paintedAt;
        form->TabSheet1->KreniButtonClick();
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(50, 50), QPointF(50, 50),
                          Qt::LeftButton, Qt::LeftButton, {});
        press.setTimestamp(stamp);
        QApplication::sendEvent(form->TabSheet1->RPanel, &press);
        EXPECT_EQ(MemoLines().back(), ReactionTexts::TooEarly());
        EXPECT_EQ(form->TabSheet1->RPanel->Color(), clRed);
        EXPECT_EQ(form->TabSheet1->RPanel->Caption(), ReactionTexts::Idle());
        EXPECT_FALSE(form->RTimer->Enabled());
    };
    pressEarly(5000, 5137);
    pressEarly(0xFFFF'FFF0u, 0x20);
    pressEarly(std::nullopt, 777);
    // A press stamped before its trial's yellow belongs to no trial: no row, no line, and the
    // trial goes on.
    form->TabSheet1->ResetButtonClick();
    fakes.eventClock.now = 5000;
    form->TabSheet1->KreniButtonClick();
    const int lines = MemoLines().size();
    QMouseEvent stale(QEvent::MouseButtonPress, QPointF(50, 50), QPointF(50, 50), Qt::LeftButton,
                      Qt::LeftButton, {});
    stale.setTimestamp(3305);
    QApplication::sendEvent(form->TabSheet1->RPanel, &stale);
    EXPECT_EQ(MemoLines().size(), lines);
    EXPECT_EQ(form->TabSheet1->RPanel->Color(), clYellow);
    form->TabSheet1->ResetButtonClick();
    Trial(300);

    EXPECT_EQ(Table(), (std::vector<std::pair<double, double>>{{0, 250}, {1, 300}}));
    const std::vector<store::SessionRow>& rows = form->CurrentSession().rows;
    ASSERT_EQ(rows.size(), 5u);
    using store::RowKind;
    EXPECT_EQ(rows[1].kind, RowKind::FalseStart);
    EXPECT_EQ(rows[1].ms, 137);
    EXPECT_EQ(rows[1].trial, 1);
    EXPECT_EQ(rows[2].ms, 48);
    EXPECT_EQ(rows[3].kind, RowKind::FalseStart);
    EXPECT_TRUE(std::isnan(rows[3].ms));
    EXPECT_EQ(rows[4].ms, 300);
    EXPECT_TRUE(
        form->TabSheet1->FiguresText->text().startsWith(QStringLiteral("Broj rezultata: 2,")));
    EXPECT_TRUE(
        form->TabSheet1->FiguresText->text().contains(QStringLiteral("preuranjeni klikovi: 3\n")));

    // An edit of the table keeps the false starts where they were.
    EditY(1, 310);
    EXPECT_EQ(form->CurrentSession().rows[1].ms, 137);
    EXPECT_EQ(form->CurrentSession().rows[4].ms, 310);
    const auto listed = Listed();
    ASSERT_EQ(listed.size(), 1u);
    EXPECT_EQ(listed[0].figures.count, 2);
    EXPECT_EQ(store::OpenStoreFile(path).store->LoadSession(listed[0].id).rows,
              form->CurrentSession().rows);

    const QString csv = dir.filePath(QStringLiteral("sesije.csv"));
    fakes.files.saveAnswer = platform::FileAnswer{csv, 0};
    form->TabSheet5->RefreshSessionsList();
    form->TabSheet5->ExportSessionsClick();
    const QByteArray text = ReadFile(csv);
    EXPECT_EQ(text.count(",false_start,"), 3) << text.toStdString();
    EXPECT_TRUE(text.contains(",false_start,1,137,"));
    EXPECT_TRUE(text.contains(",false_start,1,,"));

    // Reopened, the table shows the results only and the line counts the false starts again.
    form->TabSheet5->NewSessionClick();
    SelectListed(0);
    form->TabSheet5->OpenSessionClick();
    EXPECT_EQ(Table(), (std::vector<std::pair<double, double>>{{0, 250}, {1, 310}}));
    EXPECT_TRUE(
        form->TabSheet1->FiguresText->text().contains(QStringLiteral("preuranjeni klikovi: 3\n")));
}

// Three sessions of two participants: the trend shows each session's median and mean in the
// order they started, all of them without a selection, one participant's with one selected.
TEST_F(Sessions, TrendChartShowsMedianAndMeanOverStartTime) {
    fakes.textInput.answer = QStringLiteral("P1");
    for (const auto& times : {std::vector<double>{200, 220, 260}, std::vector<double>{300, 340},
                              std::vector<double>{180, 190, 230, 250}}) {
        form->TabSheet5->NewSessionClick();
        for (const double ms : times)
            Trial(ms);
        if (times.size() == 2)
            fakes.textInput.answer = QStringLiteral("P2");
        form->TabSheet5->ParticipantClick();
    }
    form->TabSheet5->RefreshSessionsList();
    form->TabSheet5->SessionsGrid->clearSelection();
    const auto points = [](const TChartSeries& series) {
        std::vector<double> y;
        for (int i = 0; i < series.PointCount(); ++i)
            y.push_back(series.YValues().ValueAt(i));
        return y;
    };
    EXPECT_EQ(points(form->TabSheet5->SeriesTrendMedian), (std::vector<double>{220, 320, 210}));
    EXPECT_EQ(points(form->TabSheet5->SeriesTrendMean),
              (std::vector<double>{680.0 / 3, 320, 212.5}));
    for (int i = 1; i < form->TabSheet5->SeriesTrendMedian.PointCount(); ++i)
        EXPECT_LE(form->TabSheet5->SeriesTrendMedian.XValues().ValueAt(i - 1),
                  form->TabSheet5->SeriesTrendMedian.XValues().ValueAt(i));
    EXPECT_NE(form->TabSheet5->TrendChart.Title().Text().at(0).find("svi učesnici"),
              std::string::npos);

    form->TabSheet5->SessionsGrid->selectRow(0); // the newest, P2's
    EXPECT_EQ(points(form->TabSheet5->SeriesTrendMedian), (std::vector<double>{320, 210}));
    EXPECT_NE(form->TabSheet5->TrendChart.Title().Text().at(0).find("učesnik P2"),
              std::string::npos);
}

} // namespace

namespace {

TEST_F(Sessions, SettingsNameTheStationOfTheNextSessionAndTheStoreOfTheNextStart) {
    platform::SettingsValues values;
    values.station = QStringLiteral("Učionica 3");
    values.database = QStringLiteral("/srv/tavulin.sqlite");
    fakes.settingsDialog.answer = values;
    form->TabSheet5->SettingsClick();
    EXPECT_EQ(fakes.settings.Value(platform::SettingKeys::Database, {}),
              QStringLiteral("/srv/tavulin.sqlite"));
    Trial(250);
    EXPECT_EQ(Listed().at(0).header.station, QStringLiteral("Učionica 3"));

    // Cancelled, the dialog changes nothing.
    fakes.settingsDialog.answer.reset();
    form->TabSheet5->SettingsClick();
    EXPECT_EQ(fakes.settings.Value(platform::SettingKeys::Station, {}),
              QStringLiteral("Učionica 3"));
}

// What answers and where a trial is shown: the dialog shows what is kept and keeps what it says.
TEST_F(Sessions, SettingsKeepTheResponseAndTheFullScreen) {
    form->TabSheet5->SettingsClick();
    ASSERT_EQ(fakes.settingsDialog.shown.size(), 1u);
    EXPECT_EQ(fakes.settingsDialog.shown[0].response, platform::ResponseChoice::MouseOrKey);
    EXPECT_EQ(fakes.settingsDialog.shown[0].responseKey, Qt::Key_Space);
    EXPECT_FALSE(fakes.settingsDialog.shown[0].fullScreen);

    platform::SettingsValues values = fakes.settingsDialog.shown[0];
    values.response = platform::ResponseChoice::Key;
    values.responseKey = Qt::Key_Return;
    values.fullScreen = true;
    fakes.settingsDialog.answer = values;
    form->TabSheet5->SettingsClick();
    form->TabSheet5->SettingsClick();
    ASSERT_EQ(fakes.settingsDialog.shown.size(), 3u);
    EXPECT_EQ(fakes.settingsDialog.shown[2].response, platform::ResponseChoice::Key);
    EXPECT_EQ(fakes.settingsDialog.shown[2].responseKey, Qt::Key_Return);
    EXPECT_TRUE(fakes.settingsDialog.shown[2].fullScreen);

    // E starts a trial and cannot answer one: the key set before stays.
    values.responseKey = Qt::Key_E;
    fakes.settingsDialog.answer = values;
    form->TabSheet5->SettingsClick();
    EXPECT_EQ(ReadResponseSetting(fakes.settings).key, Qt::Key_Return);
}

TEST_F(Sessions, TheServerAddressIsKeptAndOneWithAPasswordIsRefusedUnrepeated) {
    platform::SettingsValues values;
    values.station = QStringLiteral("lab-1");
    values.server = QStringLiteral("postgresql://lab@server:5433/lab");
    fakes.settingsDialog.answer = values;
    form->TabSheet5->SettingsButton->click();
    EXPECT_TRUE(errors.isEmpty());
    EXPECT_EQ(fakes.settings.Value(platform::SettingKeys::Server, {}), values.server);

    values.station = QStringLiteral("lab-2");
    values.server = QStringLiteral("postgresql://lab:tajna123@server/lab");
    fakes.settingsDialog.answer = values;
    form->TabSheet5->SettingsButton->click();
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors.front().contains(QStringLiteral("Lozinka")));
    EXPECT_FALSE(errors.front().contains(QStringLiteral("tajna123")));
    EXPECT_EQ(fakes.settings.Value(platform::SettingKeys::Server, {}),
              QStringLiteral("postgresql://lab@server:5433/lab"));
    EXPECT_EQ(fakes.settings.Value(platform::SettingKeys::Station, {}), QStringLiteral("lab-1"));
}

// A local store lists this station only, and the filter leaves out what was imported from
// another one.
TEST_F(Sessions, StationFilterOfALocalStoreOffersThisStation) {
    fakes.settings.SetValue(platform::SettingKeys::Station, QStringLiteral("lab-1"));
    Trial(250);
    store::Session imported;
    imported.header = store::NewSessionHeader(SessionKind::Reaction, QStringLiteral("lab-9"), {});
    imported.rows.resize(1);
    imported.rows[0].ms = 300;
    imported.rows[0].at = imported.header.started;
    keeper->Store()->ImportSessions({&imported, 1});
    form->TabSheet5->RefreshSessionsList();
    ASSERT_EQ(form->TabSheet5->StationFilter->count(), 2);
    EXPECT_EQ(form->TabSheet5->StationFilter->itemText(0), QStringLiteral("Sve stanice"));
    EXPECT_EQ(form->TabSheet5->StationFilter->itemText(1), QStringLiteral("lab-1"));
    EXPECT_EQ(form->TabSheet5->SessionsGrid->rowCount(), 2);
    form->TabSheet5->StationFilter->setCurrentIndex(1);
    ASSERT_EQ(form->TabSheet5->SessionsGrid->rowCount(), 1);
    EXPECT_EQ(form->TabSheet5->SessionsGrid->item(0, 1)->text(), QStringLiteral("lab-1"));
}

} // namespace

namespace {

TEST_F(Sessions, ListShowsNoDeviationBelowTwoResults) {
    Trial(250);
    SelectListed(0);
    EXPECT_EQ(form->TabSheet5->SessionsGrid->item(0, 4)->text(), QStringLiteral("1"));
    EXPECT_TRUE(form->TabSheet5->SessionsGrid->item(0, 7)->text().isEmpty());
}

} // namespace
