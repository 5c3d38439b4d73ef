/*
 * Exercises the main window and two of its building blocks through a FormFixture that owns `form`
 * and `fakes`. Each test drives real widgets with QTest-synthesised keys, clicks and resizes, then
 * reads widget state, accessibility interfaces or the fakes back. The fakes count beeps and
 * collect shown error texts instead of producing them. The tests cover captions and fonts,
 * anchoring on resize, which focus lets a plain letter act as an access key, spin box filtering
 * and stepping, handler errors, object names, missed-timer coalescing and memo pasting.
 */
#include "AccessKeys.h"
#include "FormFixture.h"
#include "Patience.h"
#include "SpinEdit.h"
#include "WindowTimer.h"

#include <QAccessible>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>
#include <climits>
#include <stdexcept>

TEST_F(FormFixture, WindowHasItsCaptionPagesAndStatusText) {
    EXPECT_EQ(form->windowTitle(), "Merenje brzine reakcije v1.0 - Ordanel - Velk");
    // Tab texts are compared with their leading and trailing spaces, so trimming them anywhere
    // fails this test.
    const QStringList tabs{" Merenje brzine reakcije ", " Tabela rezultata merenja ", " Histogram ",
                           " Kalibracija ", " Sesije "};
    ASSERT_EQ(form->PageControl1->count(), 5);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(form->PageControl1->tabText(i), tabs[i]);
    EXPECT_EQ(form->MainStatusText->text(), "Tavulin - Quillard - Ordanel - Velk - Lornik - 2006");
    EXPECT_EQ(form->TabSheet1->Memo1->font().pixelSize(), 13);
    // QFontInfo reports the family that was actually matched, not the one requested, so this fails
    // when the font is missing and a substitute is used.
    EXPECT_EQ(QFontInfo(form->TabSheet1->Memo1->font()).family(), "Liberation Mono");
}

TEST_F(FormFixture, AnchoredWidgetsFollowTheWindowSize) {
    const QRect panel = form->TabSheet1->RPanel->geometry(),
                kreni = form->TabSheet1->KreniButton->geometry(),
                reset = form->TabSheet1->ResetButton->geometry(),
                memo = form->TabSheet1->Memo1->geometry();
    // Grows the window by 100 x 50 pixels. The geometries taken before this act as the reference
    // for each anchor below.
    form->resize(form->width() + 100, form->height() + 50);
    // Delivers the pending resize and layout events. Without it the geometries below could still
    // be the old ones.
    QCoreApplication::processEvents();
    // RPanel grows in both directions. KreniButton only follows the bottom edge. ResetButton
    // follows the bottom-right corner. Memo1 moves right by 100 and grows 50 taller.
    EXPECT_EQ(form->TabSheet1->RPanel->geometry(), panel.adjusted(0, 0, 100, 50));
    EXPECT_EQ(form->TabSheet1->KreniButton->geometry(), kreni.translated(0, 50));
    EXPECT_EQ(form->TabSheet1->ResetButton->geometry(), reset.translated(100, 50));
    EXPECT_EQ(form->TabSheet1->Memo1->geometry(), memo.adjusted(100, 0, 100, 50));
    // The panel keeps its designed distances to the page edges.
    EXPECT_EQ(form->TabSheet1->RPanel->x(), 16);
    // QRect::right() is the last pixel inside, so width - right - 1 is the free space to the
    // page's right edge: 806 - 16 - 518 = 272.
    EXPECT_EQ(form->TabSheet1->width() - form->TabSheet1->RPanel->geometry().right() - 1,
              806 - 16 - 518);
}

TEST_F(FormFixture, AccessKeysClickButtonsOnlyWhereTheyAreVisibleAndTheFocusTakesNoText) {
    // Another page shown: E reaches no button.
    form->PageControl1->setCurrentIndex(1);
    // With page 1 current, E sent to the tab bar must leave the trial Idle.
    QTest::keyClick(form->PageControl1->tabBar(), Qt::Key_E);
    EXPECT_TRUE(form->TabSheet1->Trial().CurrentState() == TReactionTrial::State::Idle);

    // The memo keeps its letters; Alt+E still starts.
    form->PageControl1->setCurrentIndex(0);
    form->TabSheet1->Memo1->setFocus();
    form->TabSheet1->Memo1->moveCursor(QTextCursor::End);
    // The memo takes text, so a plain E is typed into it rather than treated as an access key.
    QTest::keyClick(form->TabSheet1->Memo1, Qt::Key_E);
    EXPECT_TRUE(form->TabSheet1->Memo1->toPlainText().endsWith(u'e'));
    EXPECT_TRUE(form->TabSheet1->Trial().CurrentState() == TReactionTrial::State::Idle);
    // With Alt the letter becomes the access key. The trial moves to Waiting, and the E is not
    // typed a second time.
    QTest::keyClick(form->TabSheet1->Memo1, Qt::Key_E, Qt::AltModifier);
    EXPECT_EQ(form->TabSheet1->Trial().CurrentState(), TReactionTrial::State::Waiting);
    EXPECT_FALSE(form->TabSheet1->Memo1->toPlainText().endsWith(u"ee"));

    // The tab control takes no text: R resets from it.
    form->PageControl1->tabBar()->setFocus();
    // The tab bar takes no text, so a plain R works as the reset key. The Kreni button being
    // enabled afterwards shows that the reset ran.
    QTest::keyClick(form->PageControl1->tabBar(), Qt::Key_R);
    EXPECT_TRUE(form->TabSheet1->KreniButton->isEnabled());
}

TEST_F(FormFixture, SpinBoxRefusesLettersWithABeepAndStepsByOne) {
    form->PageControl1->setCurrentIndex(2);
    TSpinEdit* spin = form->TabSheet3->HistoSpinEdit;
    spin->setFocus();
    int changes = 0;
    // Counts each value change, so the three arrow steps below should give exactly 3.
    spin->OnChange = [&] { ++changes; };
    EXPECT_EQ(spin->Value(), 10);

    QTest::keyClick(spin, Qt::Key_E);
    QTest::keyClick(spin, Qt::Key_R);
    QTest::keyClick(spin, Qt::Key_Return);
    // E, R and Return are each refused with one beep: 3 in total.
    EXPECT_EQ(fakes.beep.count, 3);
    EXPECT_EQ(spin->text(), "10");
    EXPECT_TRUE(form->TabSheet1->KreniButton->isEnabled()) << "E in a spin box is no access key";

    QTest::keyClick(spin, Qt::Key_Up);
    EXPECT_EQ(spin->Value(), 11);
    QTest::keyClick(spin, Qt::Key_Down);
    QTest::keyClick(spin, Qt::Key_Down);
    EXPECT_EQ(spin->Value(), 9);
    // The value goes 10 → 11 → 10 → 9, and each step fires OnChange once.
    EXPECT_EQ(changes, 3);

    spin->Editor()->selectAll();
    // The typed text replaces the selection. A minus sign and digits are accepted without a beep.
    QTest::keyClicks(spin, "-4");
    EXPECT_EQ(spin->Value(), -4);
    QTest::keyClicks(spin, "+");
    // A "+" after the digits is accepted into the text without a beep, since the count stays 3.
    // The text "-4+" does not parse, so Value() reads 0.
    EXPECT_EQ(spin->text(), "-4+");
    EXPECT_EQ(spin->Value(), 0) << "a text that is no integer reads as 0";
    EXPECT_EQ(fakes.beep.count, 3);

    // Pasting is not filtered; unbounded.
    spin->Editor()->setText("abc");
    // setText bypasses the key filter, so a letter-only text gets in and reads as 0.
    EXPECT_EQ(spin->Value(), 0);
    spin->SetValue(2147483646);
    spin->stepBy(1);
    // Stepping from 2147483646 reaches INT_MAX. No range narrower than int limits the box.
    EXPECT_EQ(spin->Value(), 2147483647);
}

TEST_F(FormFixture, SpinBoxStepsByOneWithCtrlTakesOnlyAsciiDigitsAndStopsAtTheIntRange) {
    form->PageControl1->setCurrentIndex(2);
    TSpinEdit* spin = form->TabSheet3->HistoSpinEdit;
    spin->setFocus();
    // Ctrl+Up and Ctrl+Down still step by exactly one.
    QTest::keyClick(spin, Qt::Key_Up, Qt::ControlModifier);
    EXPECT_EQ(spin->Value(), 11);
    QTest::keyClick(spin, Qt::Key_Down, Qt::ControlModifier);
    EXPECT_EQ(spin->Value(), 10);

    // Arabic-Indic seven and a full-width three are digits to Unicode, not here.
    spin->Editor()->end(false);
    for (const QString& digit : {QString(QChar(0x0667)), QString(QChar(0xFF13))})
        QTest::sendKeyEvent(QTest::Click, spin, Qt::Key_unknown, digit, Qt::NoModifier);
    EXPECT_EQ(spin->text(), "10");
    EXPECT_EQ(fakes.beep.count, 2);

    struct Case {
        int from, steps, to;
    };
    // The ends are clamped. INT_MAX + 1 stays INT_MAX, and INT_MIN + 1 stepped by -5 stops at
    // INT_MIN instead of wrapping.
    for (const Case c : {Case{INT_MAX, 1, INT_MAX}, Case{INT_MAX - 1, 1, INT_MAX},
                         Case{INT_MIN, -1, INT_MIN}, Case{INT_MIN + 1, -5, INT_MIN}}) {
        spin->SetValue(c.from);
        spin->stepBy(c.steps);
        EXPECT_EQ(spin->Value(), c.to) << c.from << " " << c.steps;
    }
}

TEST_F(FormFixture, AltLettersNoButtonTakesAreTypedNowhere) {
    // In a spin box: refused with a beep, like any other letter.
    form->PageControl1->setCurrentIndex(2);
    TSpinEdit* spin = form->TabSheet3->HistoSpinEdit;
    spin->setFocus();
    QTest::keyClick(spin, Qt::Key_E, Qt::AltModifier);
    QTest::keyClick(spin, Qt::Key_X, Qt::AltModifier);
    EXPECT_EQ(spin->text(), "10");
    // Alt+E and Alt+X are refused like plain letters: text unchanged, one beep each.
    EXPECT_EQ(fakes.beep.count, 2);
    EXPECT_TRUE(form->TabSheet1->Trial().CurrentState() == TReactionTrial::State::Idle)
        << "Kreni is not on this page";

    // In the memo: nothing at all.
    form->PageControl1->setCurrentIndex(0);
    form->TabSheet1->Memo1->setFocus();
    const QString before = form->TabSheet1->Memo1->toPlainText();
    QTest::keyClick(form->TabSheet1->Memo1, Qt::Key_X, Qt::AltModifier);
    // In the memo an Alt letter that no button takes leaves the text unchanged.
    EXPECT_EQ(form->TabSheet1->Memo1->toPlainText(), before);
}

TEST_F(FormFixture, ErrorsEscapingAHandlerAreShownAndTheProgramGoesOn) {
    // A clock measurement that sees no time pass cannot divide: the wait ends there.
    QTest::mouseClick(form->TabSheet1->KreniButton, Qt::LeftButton);
    // Ticks the wait timer directly, so the failing measurement happens at once and does not
    // depend on real time.
    form->TabSheet1->WaitTimer->Tick();
    EXPECT_EQ(fakes.errors.shown, QStringList{"Invalid floating point operation."});
    // The error stops the handler partway but does not undo the panel colour it had already set.
    EXPECT_EQ(form->TabSheet1->RPanel->Color(), clYellow) << "what the handler did before stays";
    QTest::mouseClick(form->TabSheet1->ResetButton, Qt::LeftButton);
    // The reset still works after the error, so the form stays usable.
    EXPECT_EQ(form->TabSheet1->RPanel->Color(), clRed);
}

TEST_F(FormFixture, WidgetsTellAssistiveTechnologyWhatTheyShow) {
    auto text = [](QObject* o, QAccessible::Text t) {
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(o);
        return a ? a->text(t) : QString("<none>");
    };
    auto role = [](QObject* o) { return QAccessible::queryAccessibleInterface(o)->role(); };
    EXPECT_EQ(text(form->TabSheet1->KreniButton, QAccessible::Name), "Kreni");
    EXPECT_EQ(role(form->TabSheet1->KreniButton), QAccessible::Button);
    // The panel's accessible name must equal its caption. It is checked both before and after
    // KreniButtonClick.
    EXPECT_EQ(text(form->TabSheet1->RPanel, QAccessible::Name), form->TabSheet1->RPanel->Caption());
    form->TabSheet1->KreniButtonClick();
    EXPECT_EQ(text(form->TabSheet1->RPanel, QAccessible::Name), form->TabSheet1->RPanel->Caption());
    EXPECT_EQ(text(form->MainStatusBar, QAccessible::Name),
              "Tavulin - Quillard - Ordanel - Velk - Lornik - 2006");
    QAccessibleInterface* memo = QAccessible::queryAccessibleInterface(form->TabSheet1->Memo1);
    ASSERT_TRUE(memo && memo->textInterface());
    // Reads the memo's whole text through the text interface, from 0 to characterCount().
    EXPECT_EQ(memo->textInterface()->text(0, memo->textInterface()->characterCount()),
              "Rezultati merenja:");
    QAccessibleInterface* spin =
        QAccessible::queryAccessibleInterface(form->TabSheet4->SpinEditSleep);
    ASSERT_TRUE(spin && spin->valueInterface());
    EXPECT_EQ(spin->valueInterface()->currentValue().toInt(), 17);
    QAccessibleInterface* tabs =
        QAccessible::queryAccessibleInterface(form->PageControl1->tabBar());
    ASSERT_TRUE(tabs);
    // child(3) is the fourth tab. Its accessible name keeps the spaces of the tab text.
    EXPECT_EQ(tabs->child(3)->text(QAccessible::Name), " Kalibracija ");
}

TEST_F(FormFixture, EveryButtonAndSpinBoxCarriesItsComponentName) {
    const std::pair<QWidget*, const char*> named[] = {
        {form->TabSheet1->KreniButton, "KreniButton"},
        {form->TabSheet1->ResetButton, "ResetButton"},
        {form->TabSheet2->Button1, "Button1"},
        {form->TabSheet2->Button2, "Button2"},
        {form->TabSheet2->Button3, "Button3"},
        {form->TabSheet2->Button4, "Button4"},
        {form->TabSheet3->Button5, "Button5"},
        {form->TabSheet3->Button6, "Button6"},
        {form->TabSheet3->Button7, "Button7"},
        {form->TabSheet4->ButtonIzmeri, "ButtonIzmeri"},
        {form->TabSheet3->HistoSpinEdit, "HistoSpinEdit"},
        {form->TabSheet4->SpinEditSleep, "SpinEditSleep"},
        {form->TabSheet4->SpinEditIter, "SpinEditIter"}};
    for (const auto& [widget, name] : named) {
        EXPECT_EQ(widget->objectName(), name);
        // findChild must lead from the name to this same widget, not merely to some widget with
        // that name.
        EXPECT_EQ(form->findChild<QWidget*>(name), widget) << name;
    }
    // Any TButton, including ones not listed above, must carry a non-empty object name.
    for (const QWidget* w : form->findChildren<TButton*>())
        EXPECT_FALSE(w->objectName().isEmpty()) << w->metaObject()->className();
}

TEST(WindowTimer, ExpiriesMissedWhileBusyMakeOneTickAndNoneAfterSwitchingOff) {
    // Uses a 1 ms interval, so the 5 ms sleep below spans several expiries.
    TWindowTimer timer(1, nullptr);
    platform::SystemSleeper sleeper;
    int ticks = 0;
    // The handler counts and then switches the timer off, so only one tick may ever run.
    timer.OnTimer = [&] {
        ++ticks;
        timer.SetEnabled(false);
    };
    timer.SetEnabled(true);
    // Blocks the event loop, so the timer's expiries pile up unhandled.
    sleeper.Sleep(5); // the thread is busy through several intervals
    // Runs the event loop until the first tick, for at most GenerousMs.
    EXPECT_TRUE(QTest::qWaitFor([&] { return ticks > 0; }, Patience::GenerousMs));
    EXPECT_EQ(ticks, 1);

    timer.SetEnabled(true);
    sleeper.Sleep(3);
    // The interval has already passed when the timer is switched off. Switching off must drop that
    // due tick.
    timer.SetEnabled(false); // due, but switched off before the loop saw it
    // Runs the event loop for 5 ms, giving any stale expiry a chance to fire.
    QTest::qWait(5);
    EXPECT_EQ(ticks, 1);
}

// What reaches the log by pasting is text only: data without text (an empty X selection
// among it) leaves the log as it was.
TEST_F(FormFixture, MemoPastesOnlyText) {
    // Puts the cursor at the end, so pasted text joins the last line.
    form->TabSheet1->Memo1->moveCursor(QTextCursor::End);
    auto image = std::make_unique<QMimeData>();
    image->setData(QStringLiteral("image/png"), QByteArray("\x89PNG", 4));
    // The clipboard takes the data over.
    QApplication::clipboard()->setMimeData(image.release());
    form->TabSheet1->Memo1->paste();
    EXPECT_EQ(MemoLines(), QStringList{"Rezultati merenja:"});
    // The pasted text has no newline, so " 250" extends the existing line.
    QApplication::clipboard()->setText(QStringLiteral(" 250"));
    form->TabSheet1->Memo1->paste();
    EXPECT_EQ(MemoLines(), QStringList{"Rezultati merenja: 250"});
}
