/*
 * Moves one widget into a frameless black top-level window that covers its owner's screen, and
 * later moves it back. Enter records the panel's parent, geometry and whether its font was set on
 * it directly, then reparents it and enlarges its font. Leave restores the same things. Each of
 * the two returns at once when called in the wrong state, so the pair must alternate. While the
 * window is shown, resizes keep the panel filling it and non-repeated key presses go to OnKey.
 */
#include "FullScreenView.h"

#include "CompositorBypass.h"
#include "ReactionTexts.h"

#include <QFontMetrics>
#include <QKeyEvent>
#include <QScreen>

namespace {

// Large enough to read from a distance, small enough that the longest caption shown during a
// trial fits the screen's width on one line.
int TextPixels(const QFont& base, const QRect& screen) {
    QFont f = base;
    // The search starts at one eighteenth of the screen height and steps down by 2 px. For
    // example, 1080 px gives 60 px. If nothing fits, it stops at 12 px even though the captions
    // still overflow.
    int pixels = std::max(12, screen.height() / 18);
    const int room = screen.width() * 9 / 10;
    for (; pixels > 12; pixels -= 2) {
        f.setPixelSize(pixels);
        const QFontMetrics m(f);
        if (std::max(m.horizontalAdvance(ReactionTexts::Waiting()),
                     m.horizontalAdvance(ReactionTexts::Idle())) <= room)
            break;
    }
    return pixels;
}

} // namespace

TFullScreenView::TFullScreenView(QWidget* owner)
    : QWidget(owner, Qt::Window | Qt::FramelessWindowHint), owner_(owner) {
    setObjectName(QStringLiteral("FullScreenView"));
    setFocusPolicy(Qt::StrongFocus);
    QPalette black = palette();
    black.setColor(QPalette::Window, Qt::black);
    setPalette(black);
    setAutoFillBackground(true);
}

void TFullScreenView::Enter(QWidget* panel) {
    if (panel_)
        return;
    panel_ = panel;
    home_ = panel->parentWidget();
    homeGeometry_ = panel->geometry();
    // WA_SetFont tells an explicitly set font apart from an inherited one. Leave sets QFont() in
    // the inherited case so that the panel follows its parent's font again.
    homeFontSet_ = panel->testAttribute(Qt::WA_SetFont);
    homeFont_ = panel->font();
    QScreen* screen = owner_->window()->screen();
    const QRect area = screen->geometry();
    QFont large = panel->font();
    large.setPixelSize(TextPixels(large, area));
    panel->setParent(this);
    panel->setFont(large);
    // rect() is still the window's old size here. resizeEvent makes the panel fill the window once
    // showFullScreen has sized it.
    panel->setGeometry(rect());
    panel->show();
    setScreen(screen);
    setGeometry(area);
    // Asked before the window is mapped, which is when a compositor decides.
    platform::AskCompositorBypass(winId());
    showFullScreen();
    raise();
    activateWindow();
    setFocus(Qt::OtherFocusReason);
}

void TFullScreenView::Leave() {
    if (!panel_)
        return;
    QWidget* panel = panel_;
    // panel_ is cleared before hide(), so Showing() is already false during the hand-back and
    // resizeEvent no longer touches the panel.
    panel_ = nullptr;
    hide();
    panel->setParent(home_);
    if (homeFontSet_)
        panel->setFont(homeFont_);
    else
        panel->setFont(QFont());
    panel->setGeometry(homeGeometry_);
    panel->show();
    owner_->window()->activateWindow();
}

void TFullScreenView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (panel_)
        panel_->setGeometry(rect());
}

void TFullScreenView::keyPressEvent(QKeyEvent* event) {
    if (OnKey && !event->isAutoRepeat())
        OnKey(event->key());
    // Every key is accepted, repeats included, so none travels on to the owner's window.
    event->accept();
}
