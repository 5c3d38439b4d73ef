// The window in English: its texts come from the English translation, the access keys still
// start and reset a trial, the lower libraries' messages are translated where they are shown,
// and files are written the same in every language.
#include "ErrorText.h"
#include "FileSystemHelpers.h"
#include "FormFixture.h"
#include "ReactionTexts.h"
#include "ResultsCsv.h"
#include "SessionKeeper.h"
#include "SpinEdit.h"
#include "StoreError.h"
#include "StoreFile.h"

#include <QAbstractButton>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QXmlStreamReader>

namespace {

// The English texts of the translation file as patterns, each %1, %2 … standing for any text.
std::vector<QRegularExpression> EnglishPatterns() {
    QFile file(QStringLiteral(TAVULIN_ENGLISH_TS));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    std::vector<QRegularExpression> patterns;
    QXmlStreamReader xml(&file);
    // The loop keeps reading past end elements, where readNextStartElement returns false, until
    // the document ends. A translation element's text is read whole, and any other token is
    // stepped over one at a time.
    while (xml.readNextStartElement() || !xml.atEnd()) {
        if (xml.isStartElement() && xml.name() == u"translation") {
            QString pattern = QRegularExpression::escape(xml.readElementText());
            pattern.replace(QRegularExpression(QStringLiteral(R"(\\?%\d)")), QStringLiteral(".*"));
            patterns.emplace_back(QRegularExpression::anchoredPattern(pattern));
        } else if (xml.isEndDocument()) {
            break;
        } else {
            xml.readNext();
        }
    }
    return patterns;
}

struct English : FormFixture {
    void SetUp() override {
        // The language is set before the fixture builds the form, so the form is created in
        // English.
        Application()->SetLanguage(Language::English);
        FormFixture::SetUp();
    }
    void TearDown() override {
        // Serbian is restored only after the form is torn down, so the tests that follow start in
        // Serbian.
        FormFixture::TearDown();
        Application()->SetLanguage(Language::Serbian);
    }
};

TEST_F(English, StartButtonsReadInEnglishAndEAndRStillStartAndReset) {
    // The & marks the access key, so the English captions keep E and R as the keys the Serbian
    // window uses.
    EXPECT_EQ(form->TabSheet1->KreniButton->text(), QStringLiteral("B&egin"));
    EXPECT_EQ(form->TabSheet1->ResetButton->text(), QStringLiteral("&Reset"));
    EXPECT_TRUE(form->TabSheet1->RPanel->Caption().startsWith(u"To start a trial click"));

    // The memo loses the focus and the form takes it, so the E and R clicks below go to the window
    // and are not typed into the memo.
    form->TabSheet1->Memo1->clearFocus();
    form->setFocus();
    QTest::keyClick(form.get(), Qt::Key_E);
    EXPECT_EQ(form->TabSheet1->RPanel->Caption(), ReactionTexts::Waiting());
    EXPECT_TRUE(ReactionTexts::Waiting().startsWith(u"Wait for the panel"));
    EXPECT_FALSE(form->TabSheet1->KreniButton->isEnabled());
    QTest::keyClick(form.get(), Qt::Key_R);
    EXPECT_EQ(form->TabSheet1->RPanel->Caption(), ReactionTexts::Idle());
    EXPECT_TRUE(form->TabSheet1->KreniButton->isEnabled());
}

// A text put on screen without going through the translation has no English of its own: it
// shows in Serbian and matches none of the English texts.
TEST_F(English, EveryTextOnEveryPageIsAnEnglishText) {
    const std::vector<QRegularExpression> patterns = EnglishPatterns();
    // A file that failed to load or held almost nothing gives this one plain failure instead of a
    // list of every text on screen.
    ASSERT_GT(patterns.size(), 100u);
    QStringList untranslated;
    const auto check = [&](const QString& where, const QString& text) {
        for (const QString& line : text.split(u'\n')) {
            // A line with no letter, such as a number or a lone punctuation mark, needs no
            // translation and is skipped.
            if (!line.contains(QRegularExpression(QStringLiteral("[[:alpha:]]"))))
                continue;
            if (std::none_of(patterns.begin(), patterns.end(),
                             [&](const QRegularExpression& p) { return p.match(line).hasMatch(); }))
                untranslated << where + QStringLiteral(": ") + line;
        }
    };
    check(QStringLiteral("window title"), form->windowTitle());
    for (int page = 0; page < form->PageControl1->count(); ++page) {
        // Only the current page's widgets are visible, so each page is made current before its
        // texts are collected.
        form->PageControl1->setCurrentIndex(page);
        check(QStringLiteral("tab"), form->PageControl1->tabText(page));
        QWidget* sheet = form->PageControl1->widget(page);
        for (const QAbstractButton* b : sheet->findChildren<QAbstractButton*>())
            if (b->isVisible())
                check(b->objectName(), b->text());
        // Labels are looked up on the whole form, not only the sheet, and the visibility check
        // keeps the ones on other pages out.
        for (const QLabel* l : form->findChildren<QLabel*>())
            if (l->isVisible())
                check(l->objectName(), l->text());
        for (const QTableView* table : sheet->findChildren<QTableView*>()) {
            const QAbstractItemModel* model = table->model();
            // Hidden columns are skipped, so only the headers a user can see have to be English.
            for (int c = 0; c < model->columnCount(); ++c)
                if (!table->isColumnHidden(c))
                    check(table->objectName(),
                          model->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString());
        }
    }
    // The panel caption and the memo are not buttons, labels or table headers, so they are checked
    // on their own.
    check(QStringLiteral("RPanel"), form->TabSheet1->RPanel->Caption());
    check(QStringLiteral("Memo1"), form->TabSheet1->Memo1->toPlainText());
    EXPECT_TRUE(untranslated.isEmpty()) << untranslated.join(u'\n').toStdString();
}

TEST_F(English, MessagesOfTheLowerLibrariesAreTranslatedWhereShown) {
    std::string csvError;
    try {
        // The second line holds a negative time, so reading it throws. csvError stays empty if
        // nothing is thrown, and the check after the block then fails.
        ReadResultsCsv("0,234\n1,-5\n");
    } catch (const ResultsFileError& e) {
        EXPECT_EQ(ErrorText(e), QStringLiteral("Line 2: the reaction time cannot be negative"));
        csvError = e.what();
    }
    // The exception's own text stays Serbian; only ErrorText gives the English.
    EXPECT_EQ(csvError, "Red 2: vreme reakcije ne može biti negativno") << "raised in Serbian";

    // The argument itself contains %2. The expected English keeps it as written, so a substituted
    // argument is not filled in a second time.
    const store::StoreError marked(QT_TRANSLATE_NOOP("Store", "Baza %1 ne može da se otvori"),
                                   {QStringLiteral("/tmp/%2.db")}, QStringLiteral("disk I/O"));
    EXPECT_EQ(ErrorText(marked),
              QStringLiteral("The database /tmp/%2.db cannot be opened: disk I/O"));
    EXPECT_STREQ(marked.what(), "Baza /tmp/%2.db ne može da se otvori: disk I/O");
    // A notice names its cause, translated too.
    store::TSessionKeeper keeper([]() -> store::OpenedStore {
        throw store::StoreError(QT_TRANSLATE_NOOP("Store", "Baza je zauzeta"), {},
                                QStringLiteral("database is locked"));
    });
    QStringList notices;
    // Each notice the keeper raises is turned into text here, so the check below sees the English
    // form of the whole notice.
    keeper.OnNotice = [&](const store::StoreMessage& m) { notices << MessageText(m); };
    keeper.Retry();
    EXPECT_EQ(MessageText(keeper.Problem()),
              QStringLiteral("The database is busy: database is locked"));
    EXPECT_EQ(notices, QStringList{QStringLiteral(
                           "Results are not kept in the store (The database is busy: database is "
                           "locked). The program holds them in memory and will write them as soon "
                           "as the store is available.")});

    // An error built from a plain string has no text marked for translation, and ErrorText gives
    // it back unchanged.
    const store::StoreError worded(std::string("Već rečeno."));
    EXPECT_EQ(ErrorText(worded), QStringLiteral("Već rečeno."));
}

TEST_F(English, SavedResultsAreTheSameInEveryLanguage) {
    QTemporaryDir dir;
    const auto save = [&](const QString& name) {
        // The series is emptied first, so both files hold only the same three values.
        form->TabSheet2->Series0.RemoveAllPoints();
        for (double ms : {234.0, 250.5, 199.0})
            form->TabSheet2->Series0.AddValue(ms);
        // The fake save dialog answers with this path, so Button1Click writes there without
        // showing a dialog.
        fakes.files.saveAnswer = platform::FileAnswer{dir.filePath(name), 0};
        form->TabSheet2->Button1Click();
        return ReadFile(dir.filePath(name));
    };
    const QByteArray english = save(QStringLiteral("en.csv"));
    Application()->SetLanguage(Language::Serbian);
    // A new form is built so it starts under the Serbian language set just before.
    form = std::make_unique<TMainForm>(fakes.AsServices(), processorClock);
    const QByteArray serbian = save(QStringLiteral("sr.csv"));
    EXPECT_EQ(english, serbian);
    // The header is Serbian even in the file saved from the English window, so the file format
    // does not follow the window's language.
    EXPECT_TRUE(english.startsWith("Redni broj merenja,Vreme reakcije [ms]\r\n"));
}

// A measurement and a calibration run kept while the window speaks English, exported in
// English and in Serbian.
TEST_F(English, ExportedSessionsAreTheSameInEveryLanguage) {
    QTemporaryDir dir;
    const QString storePath = dir.filePath(QStringLiteral("results.sqlite"));
    // Each call opens a fresh keeper on the same store file, so a second keeper sees what the
    // first one kept.
    const auto keeper = [&] {
        return std::make_unique<store::TSessionKeeper>(
            [storePath] { return store::OpenStoreFile(storePath); });
    };
    const auto exported = [&](const QString& name) {
        fakes.files.saveAnswer = platform::FileAnswer{dir.filePath(name), 0};
        // The list is refreshed before the export, so the export includes the sessions kept so
        // far.
        form->TabSheet5->RefreshSessionsList();
        form->TabSheet5->ExportSessionsClick();
        return ReadFile(dir.filePath(name));
    };
    fakes.registry.SetDword(platform::CentralProcessorKey, platform::ProcessorMhzValue, 2400);
    auto kept = keeper();
    form->KeepSessionsIn(*kept);
    // One measured trial and then a calibration run of three iterations, with the answer to its
    // question set to yes, both go into the store.
    RunTrialWithResponseAfter(250);
    answer = true;
    form->TabSheet4->SpinEditSleep->SetValue(1);
    form->TabSheet4->SpinEditIter->SetValue(3);
    form->TabSheet4->ButtonIzmeriClick();
    FinishCalibration();
    const QByteArray english = exported(QStringLiteral("en.csv"));

    // The form is dropped before the keeper it was given is replaced, and the new keeper reopens
    // the file the English run wrote.
    form.reset();
    kept = keeper();
    Application()->SetLanguage(Language::Serbian);
    form = std::make_unique<TMainForm>(fakes.AsServices(), processorClock);
    form->KeepSessionsIn(*kept);
    EXPECT_EQ(exported(QStringLiteral("sr.csv")), english);
    // "calibration" must be in the export, which shows the calibration run was exported and that
    // this word is the same in both languages.
    EXPECT_TRUE(english.contains("calibration")) << english.constData();
    EXPECT_TRUE(errors.isEmpty()) << errors.join(u'\n').toStdString();
}

} // namespace

namespace {

struct LanguageSetting : FormFixture {};

TEST_F(LanguageSetting, TheDialogShowsTheKeptLanguageAndKeepsTheChosenOne) {
    // A default answer lets each click go through the dialog, and the shown list records what the
    // dialog was opened with.
    fakes.settingsDialog.answer = platform::SettingsValues{};
    form->TabSheet5->SettingsClick();
    ASSERT_EQ(fakes.settingsDialog.shown.size(), 1u);
    // With no language kept yet, the dialog opens on Serbian.
    EXPECT_EQ(fakes.settingsDialog.shown[0].language, QStringLiteral("sr")) << "Serbian unless set";

    fakes.settingsDialog.answer->language = QStringLiteral("en");
    form->TabSheet5->SettingsClick();
    EXPECT_EQ(fakes.settings.Value(platform::SettingKeys::Language, {}), QStringLiteral("en"));
    // A third opening shows the language the second one kept.
    form->TabSheet5->SettingsClick();
    EXPECT_EQ(fakes.settingsDialog.shown.back().language, QStringLiteral("en"));
}

} // namespace
