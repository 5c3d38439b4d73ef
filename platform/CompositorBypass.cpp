/*
 * Marks an X11 window with _NET_WM_BYPASS_COMPOSITOR = 1 through the toolkit's own xcb connection,
 * and returns early when there is no X11 connection, no window or no atom.
 */
#include "CompositorBypass.h"

#include <QGuiApplication>
#include <cstdlib>
#include <memory>
#include <xcb/xcb.h>

namespace platform {

void AskCompositorBypass(std::uintptr_t window) {
    const auto* x11 =
        qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    xcb_connection_t* c = x11 ? x11->connection() : nullptr;
    if (!c || window == 0)
        return;
    static const char name[] = "_NET_WM_BYPASS_COMPOSITOR";
    // sizeof name - 1 leaves out the terminating null; xcb allocates the reply with malloc, so
    // std::free releases it.
    const std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> atom(
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, sizeof name - 1, name), nullptr),
        &std::free);
    if (!atom)
        return;
    const std::uint32_t bypass = 1;
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, xcb_window_t(window), atom->atom,
                        XCB_ATOM_CARDINAL, 32, 1, &bypass);
    // Sends the queued request now instead of leaving it buffered.
    xcb_flush(c);
}

} // namespace platform
