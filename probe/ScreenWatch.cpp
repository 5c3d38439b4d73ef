/*
 * Opens an X display connection, checks that the server has the XTest and DAMAGE extensions, finds
 * a viewable top-level window by its title and samples one pixel of it. The constructor must run
 * first, and AttachToWindow must succeed before the pixel methods are used, since it sets window_,
 * the sampled point and the damage object that Pixel and WaitForPixel rely on. WaitForPixel sleeps
 * on the connection's socket until damage reports arrive, keeps only those that cover the sampled
 * point, and rereads the pixel only after one. The key and button methods send synthetic events
 * through XTest and flush them at once.
 */
#include "ScreenWatch.h"

#include "Clock.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/Xdamage.h>
#include <cstring>
#include <stdexcept>
#include <sys/select.h>

namespace probe {

namespace {

// Reads at most 1024 32-bit units (4096 bytes) of the property; a failed request gives an empty
// title.
std::string WindowTitle(Display* display, Window window) {
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    const Atom netName = XInternAtom(display, "_NET_WM_NAME", False);
    std::string title;
    if (XGetWindowProperty(display, window, netName, 0, 1024, False, AnyPropertyType, &type,
                           &format, &count, &after, &data) == Success &&
        data) {
        // For an 8-bit property `count` is the byte count, so the title is taken without relying
        // on a terminating zero.
        title.assign(reinterpret_cast<const char*>(data), count);
        XFree(data);
    }
    return title;
}

// A failed attributes request counts as not viewable; IsViewable also requires every ancestor to
// be mapped.
bool Viewable(Display* display, Window window) {
    XWindowAttributes attributes{};
    return XGetWindowAttributes(display, window, &attributes) && attributes.map_state == IsViewable;
}

} // namespace

// Retries every 50 ms until `timeoutNs` has passed, then throws.
ScreenWatch::ScreenWatch(const std::string& display, std::int64_t timeoutNs) {
    const std::int64_t deadline = NowNs() + timeoutNs;
    while (!(display_ = XOpenDisplay(display.c_str()))) {
        if (NowNs() > deadline)
            throw std::runtime_error("cannot open display " + display);
        SleepUntil(NowNs() + 50'000'000);
    }
    int event = 0, error = 0, major = 0, minor = 0;
    if (!XTestQueryExtension(display_, &event, &error, &major, &minor))
        throw std::runtime_error("the X server has no XTest");
    // Extension events are numbered from a per-server base, and WaitForPixel needs that base to
    // recognise XDamageNotify among the events it reads.
    if (!XDamageQueryExtension(display_, &damageEventBase_, &error))
        throw std::runtime_error("the X server has no DAMAGE");
}

ScreenWatch::~ScreenWatch() {
    // Closing the connection frees the damage report too; the window may be gone already.
    XCloseDisplay(display_);
}

bool ScreenWatch::AttachToWindow(const std::string& title, int x, int y, std::int64_t timeoutNs) {
    const std::int64_t deadline = NowNs() + timeoutNs;
    const Window root = DefaultRootWindow(display_);
    while (!window_) {
        Window rootReturn = 0, parent = 0;
        Window* children = nullptr;
        unsigned count = 0;
        if (XQueryTree(display_, root, &rootReturn, &parent, &children, &count)) {
            // XQueryTree lists the root's direct children bottom to top, so the lowest matching
            // window in the stacking order wins.
            for (unsigned i = 0; i < count && !window_; ++i)
                if (Viewable(display_, children[i]) &&
                    WindowTitle(display_, children[i]).find(title) != std::string::npos)
                    window_ = children[i];
            XFree(children);
        }
        if (!window_) {
            if (NowNs() > deadline)
                return false;
            SleepUntil(NowNs() + 50'000'000);
        }
    }
    x_ = x;
    y_ = y;
    // Raw rectangles report every drawing as its own event without accumulating, so no
    // XDamageSubtract is needed to keep reports coming.
    damage_ = XDamageCreate(display_, window_, XDamageReportRawRectangles);
    XSetInputFocus(display_, window_, RevertToPointerRoot, CurrentTime);
    int rootX = 0, rootY = 0;
    Window child = 0;
    // The motion event takes root coordinates: a window at root (100, 200) with the point (10, 20)
    // puts the pointer near (110, 220).
    XTranslateCoordinates(display_, window_, root, x, y, &rootX, &rootY, &child);
    XTestFakeMotionEvent(display_, -1, rootX, rootY, 0);
    // Waits until the server has handled the damage object, focus and motion, so reports for later
    // drawings are not missed.
    XSync(display_, False);
    return true;
}

std::uint32_t ScreenWatch::Pixel() {
    const std::int64_t asked = NowNs();
    XImage* image = XGetImage(display_, window_, x_, y_, 1, 1, AllPlanes, ZPixmap);
    // The request is timed as a full round trip, because XGetImage waits for the reply.
    lastLookNs_ = NowNs() - asked;
    if (!image)
        return 0;
    // The mask keeps 24 bits, dropping anything above them, such as an alpha byte of a 32-bit
    // visual.
    const std::uint32_t pixel = std::uint32_t(XGetPixel(image, 0, 0)) & 0xFFFFFF;
    XDestroyImage(image);
    return pixel;
}

std::optional<std::int64_t>
ScreenWatch::WaitForPixel(const std::function<bool(std::uint32_t)>& wanted,
                          std::int64_t timeoutNs) {
    const std::int64_t deadline = NowNs() + timeoutNs;
    const std::int64_t first = NowNs();
    lastDrawings_.reset();
    // The time is taken before this first look, and lastDrawings_ stays empty on this path.
    if (wanted(Pixel()))
        return first;
    const int fd = ConnectionNumber(display_);
    for (;;) {
        // Reports already read into Xlib's queue (during the last pixel read) have no arrival
        // time of their own; they count from now.
        if (!XPending(display_)) {
            const std::int64_t left = deadline - NowNs();
            if (left <= 0)
                return std::nullopt;
            fd_set read;
            FD_ZERO(&read);
            FD_SET(fd, &read);
            // The remaining time is split for select: left = 1,234,567,890 ns gives 1 s and
            // 234,567 µs.
            timeval tv{time_t(left / 1'000'000'000), suseconds_t(left % 1'000'000'000 / 1000)};
            // A timeout or an interruption loops back; the next pass recomputes `left` and returns
            // nothing once the deadline has passed.
            if (select(fd + 1, &read, nullptr, nullptr, &tv) <= 0)
                continue;
        }
        // Taken before draining, so the return value is when the batch reached the probe, not when
        // the pixel was read.
        const std::int64_t arrived = NowNs();
        std::optional<Drawings> drawn;
        while (XPending(display_)) {
            XEvent event;
            XNextEvent(display_, &event);
            if (event.type != damageEventBase_ + XDamageNotify)
                continue;
            const auto& damage = reinterpret_cast<const XDamageNotifyEvent&>(event);
            const auto& area = damage.area;
            // A half-open test: an area with x = 10 and width = 5 covers x from 10 to 14.
            if (x_ >= area.x && x_ < area.x + area.width && y_ >= area.y &&
                y_ < area.y + area.height)
                drawn = Drawings{drawn ? drawn->firstMs : std::uint32_t(damage.timestamp),
                                 std::uint32_t(damage.timestamp)};
        }
        // The pixel is reread only after a covering report; if it is not yet as wanted, that
        // batch's times are dropped and waiting resumes.
        if (drawn && wanted(Pixel())) {
            lastDrawings_ = drawn;
            return arrived;
        }
    }
}

void ScreenWatch::TypeKey(char letter) {
    const char name[2] = {letter, 0};
    // The one-character string is taken as a keysym name, which names the key for letters and
    // digits.
    const KeyCode code = XKeysymToKeycode(display_, XStringToKeysym(name));
    XTestFakeKeyEvent(display_, code, True, 0);
    XTestFakeKeyEvent(display_, code, False, 0);
    // XFlush sends the events without waiting for the server to handle them.
    XFlush(display_);
}

std::int64_t ScreenWatch::PressButton() {
    XTestFakeButtonEvent(display_, 1, True, 0);
    XFlush(display_);
    // The time is taken after the flush, once the press has been written to the connection.
    return NowNs();
}

void ScreenWatch::ReleaseButton() {
    XTestFakeButtonEvent(display_, 1, False, 0);
    XFlush(display_);
}

std::int64_t ScreenWatch::PressKey(const char* keysym) {
    XTestFakeKeyEvent(display_, XKeysymToKeycode(display_, XStringToKeysym(keysym)), True, 0);
    XFlush(display_);
    return NowNs();
}

void ScreenWatch::ReleaseKey(const char* keysym) {
    XTestFakeKeyEvent(display_, XKeysymToKeycode(display_, XStringToKeysym(keysym)), False, 0);
    XFlush(display_);
}

} // namespace probe
