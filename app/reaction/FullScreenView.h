#pragma once

#include <QWidget>
#include <functional>

// A window of its own over a whole screen that shows one widget alone, the trial's panel: taken
// from its place in the page while shown, given back as it was when left.
class TFullScreenView : public QWidget {
    Q_OBJECT
public:
    // Owned by `owner`, whose screen it covers.
    explicit TFullScreenView(QWidget* owner);

    // Takes `panel` and shows it over the whole screen `owner` is on, its texts sized to it.
    void Enter(QWidget* panel);
    // Gives the panel back to its place, font and all, and hides.
    void Leave();
    bool Showing() const { return panel_ != nullptr; }

    // A key the panel's page does not take: Escape, and the access keys of the hidden buttons.
    std::function<void(int key)> OnKey;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QWidget* owner_;
    QWidget* panel_ = nullptr;
    QWidget* home_ = nullptr;
    QRect homeGeometry_;
    QFont homeFont_;
    bool homeFontSet_ = false;
};
