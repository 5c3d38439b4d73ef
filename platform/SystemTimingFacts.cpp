/*
 * Answers each timing question from a live source: the toolkit's primary screen for the refresh
 * rate, the X connection for the compositor selection, and the USB tree under /sys for input
 * polling, where the slowest matching device decides.
 */
#include "SystemTimingFacts.h"

#include "UsbPolling.h"

#include <QGuiApplication>
#include <QScreen>
#include <cstdlib>
#include <memory>
#include <xcb/xcb.h>

namespace platform {

std::optional<double> SystemTimingFacts::RefreshHz() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    // A rate of zero or below counts as not reported.
    if (!screen || screen->refreshRate() <= 0)
        return std::nullopt;
    return screen->refreshRate();
}

std::optional<bool> SystemTimingFacts::Composited() {
    if (!connection_ || xcb_connection_has_error(connection_))
        return std::nullopt;
    // A compositing manager owns this selection for the screen it draws (screen 0 here).
    static const char name[] = "_NET_WM_CM_S0";
    // xcb replies are allocated with malloc, so each is held with std::free as its deleter; a null
    // reply means the request failed, and the answer is then unknown.
    const std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> atom(
        xcb_intern_atom_reply(connection_, xcb_intern_atom(connection_, 0, sizeof name - 1, name),
                              nullptr),
        &std::free);
    if (!atom)
        return std::nullopt;
    const std::unique_ptr<xcb_get_selection_owner_reply_t, decltype(&std::free)> owner(
        xcb_get_selection_owner_reply(connection_, xcb_get_selection_owner(connection_, atom->atom),
                                      nullptr),
        &std::free);
    if (!owner)
        return std::nullopt;
    // Any owner of the selection at all counts as a compositor.
    return owner->owner != XCB_NONE;
}

namespace {
const QString UsbDevices = QStringLiteral("/sys/bus/usb/devices");
}

std::optional<double> SystemTimingFacts::MousePollingHz() {
    return PollingHz(UsbDevices, HidDevice::Mouse);
}

std::optional<double> SystemTimingFacts::KeyboardPollingHz() {
    return PollingHz(UsbDevices, HidDevice::Keyboard);
}

} // namespace platform
