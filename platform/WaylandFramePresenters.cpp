/*
 * Reaches the compositor's presentation-time global through the toolkit's own wl_display and hands
 * out one presenter per toolkit window. FindGlobals binds the global and learns its clock on a
 * private queue, then moves it to the toolkit's queue. Each Present creates a feedback object
 * whose listener data is an Asked node in the presenter's list; the compositor's presented or
 * discarded event builds a PresentationFeedback, and Done turns it into a completion, frees the
 * feedback and node, and reports it through OnComplete.
 */
#include "WaylandFramePresenters.h"

#include "PresentationFeedback.h"
#include "presentation-time-client.h"

#include <QGuiApplication>
#include <QPointer>
#include <QWindow>
#include <cstring>
#include <list>
#include <qpa/qplatformnativeinterface.h>
#include <wayland-client.h>

namespace platform {

namespace {

// Off the toolkit's Wayland platforms this gives null, so nothing later asks a non-Wayland toolkit
// for Wayland resources.
QPlatformNativeInterface* Native() {
    if (!QGuiApplication::platformName().startsWith(QLatin1String("wayland")))
        return nullptr;
    return QGuiApplication::platformNativeInterface();
}

// Finds the compositor's presentation global on a queue of its own, so that the toolkit's
// events are not dispatched from here.
struct Globals {
    // Only the first advertised presentation global is bound.
    wp_presentation* presentation = nullptr;
    clockid_t clock = CLOCK_MONOTONIC;
    // Set only by the clock event; without it the bound global is given up.
    bool clockNamed = false;
};

void OnGlobal(void* data, wl_registry* registry, std::uint32_t name, const char* interface,
              std::uint32_t) {
    auto& globals = *static_cast<Globals*>(data);
    // Bound at version 1, which names its clock in a clock_id event.
    if (std::strcmp(interface, wp_presentation_interface.name) == 0 && !globals.presentation)
        globals.presentation = static_cast<wp_presentation*>(
            wl_registry_bind(registry, name, &wp_presentation_interface, 1));
}

// Removed globals are ignored; the registry lives only during FindGlobals.
void OnGlobalRemoved(void*, wl_registry*, std::uint32_t) {}

const wl_registry_listener registryListener{OnGlobal, OnGlobalRemoved};

void OnClock(void* data, wp_presentation*, std::uint32_t clock) {
    auto& globals = *static_cast<Globals*>(data);
    globals.clock = clockid_t(clock);
    globals.clockNamed = true;
}

const wp_presentation_listener presentationListener{OnClock};

Globals FindGlobals(wl_display* display) {
    Globals globals;
    wl_event_queue* queue = wl_display_create_queue(display);
    // The registry must be created from a wrapper on the private queue so its events land there;
    // the wrapper is only needed for that request and is destroyed at once.
    auto* wrapped = static_cast<wl_display*>(wl_proxy_create_wrapper(display));
    wl_proxy_set_queue(reinterpret_cast<wl_proxy*>(wrapped), queue);
    wl_registry* registry = wl_display_get_registry(wrapped);
    wl_proxy_wrapper_destroy(wrapped);
    wl_registry_add_listener(registry, &registryListener, &globals);
    // This roundtrip dispatches the registry's globals into OnGlobal.
    wl_display_roundtrip_queue(display, queue);
    if (globals.presentation) {
        // The clock is named right after the bind.
        wp_presentation_add_listener(globals.presentation, &presentationListener, &globals);
        wl_display_roundtrip_queue(display, queue);
        // From here on its feedback comes on the toolkit's queue, dispatched on the GUI thread.
        wl_proxy_set_queue(reinterpret_cast<wl_proxy*>(globals.presentation), nullptr);
        // Without a named clock the stamps could not be read, so the presenters stay unavailable.
        if (!globals.clockNamed) {
            wp_presentation_destroy(globals.presentation);
            globals.presentation = nullptr;
        }
    }
    // The registry goes first and then the queue; the presentation proxy has already left that
    // queue.
    wl_registry_destroy(registry);
    wl_event_queue_destroy(queue);
    return globals;
}

} // namespace

// One window's commits: Present asks for feedback on the next commit of the window's surface,
// which carries the frame the caller draws right after.
class WaylandFramePresenter final : public FramePresenter {
public:
    WaylandFramePresenter(wp_presentation* presentation, clockid_t clock, QWindow* window)
        : presentation_(presentation), clock_(clock), window_(window) {}

    // Destroying each outstanding feedback keeps the compositor's later events from reaching a
    // freed Asked node.
    ~WaylandFramePresenter() override {
        for (Asked& asked : asked_)
            wp_presentation_feedback_destroy(asked.feedback);
    }
    WaylandFramePresenter(const WaylandFramePresenter&) = delete;
    WaylandFramePresenter& operator=(const WaylandFramePresenter&) = delete;

    void Prepare(const QImage&) override {}

    // The serial grows on every call, even when no surface is found and no completion will follow
    // for it.
    std::uint32_t Present() override {
        const std::uint32_t serial = ++serial_;
        QPlatformNativeInterface* native = Native();
        // The surface is null once the window is gone (the QPointer clears) or off Wayland.
        auto* surface = window_ && native
                            ? static_cast<wl_surface*>(
                                  native->nativeResourceForWindow("surface", window_.data()))
                            : nullptr;
        if (!surface)
            return serial;
        Asked& asked = asked_.emplace_back();
        asked.owner = this;
        asked.serial = serial;
        asked.feedback = wp_presentation_feedback(presentation_, surface);
        // The listener gets the node's address, which std::list keeps fixed while other nodes come
        // and go.
        wp_presentation_feedback_add_listener(asked.feedback, &feedbackListener, &asked);
        return serial;
    }

    // A compositor tells of frames only, never of a blank without one.
    std::uint32_t NotifyNextBlank() override { return ++serial_; }

    std::int64_t ClockNowNs() override { return ReadClocks(CLOCK_MONOTONIC).monotonicNs; }

    bool ShowsFrames() const override { return false; }

private:
    struct Asked {
        WaylandFramePresenter* owner = nullptr;
        std::uint32_t serial = 0;
        struct wp_presentation_feedback* feedback = nullptr;
    };

    static void OnSyncOutput(void*, struct wp_presentation_feedback*, wl_output*) {}

    static void OnPresented(void* data, struct wp_presentation_feedback*, std::uint32_t secondsHigh,
                            std::uint32_t secondsLow, std::uint32_t nanoseconds,
                            std::uint32_t refresh, std::uint32_t sequenceHigh,
                            std::uint32_t sequenceLow, std::uint32_t flags) {
        // The clocks are read first, as close to the compositor's word as can be.
        auto& asked = *static_cast<Asked*>(data);
        const ClockReading now = ReadClocks(asked.owner->clock_);
        PresentationFeedback f;
        // Seconds arrive split in two 32-bit halves: high 0, low 5 and 250 ns give 5'000'000'250
        // ns.
        const std::int64_t seconds = std::int64_t((std::uint64_t(secondsHigh) << 32) | secondsLow);
        f.stampNs = seconds * 1'000'000'000 + nanoseconds;
        // The compositor's refresh period in nanoseconds.
        f.refreshNs = refresh;
        f.sequence = (std::uint64_t(sequenceHigh) << 32) | sequenceLow;
        f.flags = flags;
        asked.owner->Done(asked, f, now);
    }

    static void OnDiscarded(void* data, struct wp_presentation_feedback*) {
        auto& asked = *static_cast<Asked*>(data);
        PresentationFeedback f;
        f.discarded = true;
        // A discarded frame has no stamp and no clock reading.
        asked.owner->Done(asked, f, {});
    }

    static constexpr wp_presentation_feedback_listener feedbackListener{OnSyncOutput, OnPresented,
                                                                        OnDiscarded};

    void Done(Asked& asked, const PresentationFeedback& f, const ClockReading& now) {
        // The completion is built before the node is removed, because `asked` dangles after
        // remove_if.
        const FrameCompletion completion = CompletionOf(asked.serial, f, now);
        wp_presentation_feedback_destroy(asked.feedback);
        asked_.remove_if([&](const Asked& a) { return &a == &asked; });
        // By the time the callback runs, the request is no longer pending.
        if (OnComplete)
            OnComplete(completion);
    }

    wp_presentation* presentation_;
    clockid_t clock_;
    QPointer<QWindow> window_;
    std::list<Asked> asked_;
    // Shared by Present and NotifyNextBlank, so their serials never repeat between them.
    std::uint32_t serial_ = 0;
};

WaylandFramePresenters::WaylandFramePresenters() {
    QPlatformNativeInterface* native = Native();
    if (!native)
        return;
    // Without a display the presenters stay unavailable, as they do without a presentation global.
    display_ = static_cast<wl_display*>(native->nativeResourceForIntegration("wl_display"));
    if (!display_)
        return;
    const Globals globals = FindGlobals(display_);
    presentation_ = globals.presentation;
    clock_ = globals.clock;
}

WaylandFramePresenters::~WaylandFramePresenters() {
    if (presentation_)
        wp_presentation_destroy(presentation_);
}

std::unique_ptr<FramePresenter> WaylandFramePresenters::ForWindow(std::uintptr_t window) {
    // Window id 0 never names a toolkit window.
    if (!Available() || window == 0)
        return nullptr;
    for (QWindow* w : QGuiApplication::allWindows())
        if (w->handle() && w->winId() == WId(window))
            return std::make_unique<WaylandFramePresenter>(presentation_, clock_, w);
    return nullptr;
}

} // namespace platform
