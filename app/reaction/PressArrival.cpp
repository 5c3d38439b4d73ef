/*
 * Records the performance-counter reading at which the latest mouse press and the latest key press
 * came in from the X server. It filters native XCB events before Qt turns them into its own
 * events. Core presses and their XInput 2 generic forms update PressArrival's stamp for buttons or
 * for keys. The filter always returns false, so each event reaches Qt unchanged.
 */
#include "PressArrival.h"

#include "PerformanceCounter.h"

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <xcb/xcb.h>

class PressWatcher final : public QAbstractNativeEventFilter {
public:
    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) override {
        if (eventType == "xcb_generic_event_t") {
            const auto* event = static_cast<const xcb_generic_event_t*>(message);
            // The top bit marks events sent by another client through SendEvent. Masking it makes
            // those count as presses too.
            const int type = event->response_type & 0x7f;
            // With XInput 2 the toolkit gets presses as generic events (XI_KeyPress is 2,
            // XI_ButtonPress 4).
            const int generic =
                type == XCB_GE_GENERIC
                    ? reinterpret_cast<const xcb_ge_generic_event_t*>(event)->event_type
                    : -1;
            if (type == XCB_BUTTON_PRESS || generic == 4)
                PressArrival::lastButton_ = counter_.Counter();
            else if (type == XCB_KEY_PRESS || generic == 2)
                PressArrival::lastKey_ = counter_.Counter();
        }
        return false;
    }

private:
    platform::SystemPerformanceCounter counter_;
};

void PressArrival::Install() {
    // Static, so the filter stays alive for as long as the application uses it.
    static PressWatcher watcher;
    QCoreApplication::instance()->installNativeEventFilter(&watcher);
}
