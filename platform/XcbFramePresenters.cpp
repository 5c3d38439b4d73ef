#include "XcbFramePresenters.h"

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <utility>
#include <xcb/damage.h>
#include <xcb/present.h>
#include <xcb/xcb.h>

namespace platform {

namespace {

template <typename Reply> using Owned = std::unique_ptr<Reply, decltype(&std::free)>;

template <typename Reply> Owned<Reply> Own(Reply* reply) {
    return Owned<Reply>(reply, &std::free);
}

std::int64_t MonotonicNowNs() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return std::int64_t(t.tv_sec) * 1'000'000'000 + t.tv_nsec;
}

// A server whose Present runs on a screen's blanks offers at least one capability for the
// window (its drivers all offer asynchronous flips); one that offers none keeps its blanks with
// its own timer (Xvfb, a dummy or unsupported driver, a window off every screen). Its completion
// times are the moments that timer fired, and the copy follows them when the server next runs.
bool BlanksSimulated(xcb_connection_t* c, xcb_window_t window) {
    const auto reply = Own(xcb_present_query_capabilities_reply(
        c, xcb_present_query_capabilities(c, window), nullptr));
    return !reply || reply->capabilities == XCB_PRESENT_CAPABILITY_NONE;
}

// The span of CLOCK_MONOTONIC a server time stamp `serverMs` can stand for, found from a later
// reading `laterNs`. The X server stamps with whole milliseconds of that clock (its coarse
// variant where that is as fine as a millisecond, which lags by up to its resolution). A stamp
// more than a second before the reading, or after it, is on another clock: nothing.
std::optional<std::pair<std::int64_t, std::int64_t>> ServerStampSpan(std::uint32_t serverMs,
                                                                     std::int64_t laterNs) {
    static const std::int64_t lagNs = [] {
        timespec res{};
        return clock_getres(CLOCK_MONOTONIC_COARSE, &res) == 0 && res.tv_sec == 0 &&
                       res.tv_nsec <= 1'000'000
                   ? std::int64_t(res.tv_nsec)
                   : std::int64_t(0);
    }();
    const std::int64_t laterMs = laterNs / 1'000'000;
    // 32 bits of milliseconds wrap every 49 days: the difference taken in 32 bits survives it.
    const std::uint32_t before = std::uint32_t(laterMs) - serverMs;
    if (before > 1000)
        return std::nullopt;
    const std::int64_t from = (laterMs - std::int64_t(before)) * 1'000'000;
    return std::pair{from, from + 1'000'000 + lagNs};
}

} // namespace

// One window's frames: a pixmap of the window's depth holds the prepared frame, and each
// Present copies it to the window at the next vertical blank.
class XcbFramePresenter final : public FramePresenter {
public:
    XcbFramePresenter(XcbFramePresenters& owner, xcb_window_t window, std::uint8_t depth)
        : owner_(owner), c_(owner.connection_), window_(window), depth_(depth),
          blanksSimulated_(BlanksSimulated(c_, window)) {
        eventId_ = xcb_generate_id(c_);
        xcb_present_select_input(c_, eventId_, window_, XCB_PRESENT_EVENT_MASK_COMPLETE_NOTIFY);
        gc_ = xcb_generate_id(c_);
        xcb_create_gc(c_, gc_, window_, 0, nullptr);
        // On a virtual screen the copy into the window is the frame reaching the screen, and the
        // server's report of that drawing carries its own time of it.
        if (blanksSimulated_ && owner_.damageEventBase_ != 0) {
            damage_ = xcb_generate_id(c_);
            xcb_damage_create(c_, damage_, window_, XCB_DAMAGE_REPORT_LEVEL_RAW_RECTANGLES);
        }
        xcb_flush(c_);
        owner_.presenters_.insert(this);
    }

    ~XcbFramePresenter() override {
        owner_.presenters_.erase(this);
        xcb_present_select_input(c_, eventId_, window_, XCB_PRESENT_EVENT_MASK_NO_EVENT);
        if (damage_ != 0)
            xcb_damage_destroy(c_, damage_);
        FreePixmap();
        xcb_free_gc(c_, gc_);
        xcb_flush(c_);
    }

    void Prepare(const QImage& frame) override {
        const QImage image = frame.convertToFormat(QImage::Format_RGB32);
        if (image.size() != size_) {
            FreePixmap();
            pixmap_ = xcb_generate_id(c_);
            xcb_create_pixmap(c_, depth_, pixmap_, window_, std::uint16_t(image.width()),
                              std::uint16_t(image.height()));
            size_ = image.size();
        }
        // In strips that each fit one request: a panel's frame is larger than a plain request
        // may be.
        const std::size_t rowBytes = std::size_t(image.width()) * 4;
        const std::size_t maxBytes = std::size_t(xcb_get_maximum_request_length(c_)) * 4 - 64;
        const int rowsPerStrip = std::max(1, int(maxBytes / rowBytes));
        for (int y = 0; y < image.height(); y += rowsPerStrip) {
            const int rows = std::min(rowsPerStrip, image.height() - y);
            // Format_RGB32 rows are the server's 32-bit pixels on a little-endian machine;
            // bytesPerLine is a multiple of 4, so the rows are packed as the server wants them.
            xcb_put_image(c_, XCB_IMAGE_FORMAT_Z_PIXMAP, pixmap_, gc_, std::uint16_t(image.width()),
                          std::uint16_t(rows), 0, std::int16_t(y), 0, depth_,
                          std::uint32_t(rowBytes * std::size_t(rows)), image.constScanLine(y));
        }
        // Waiting here for the server to take the pixels keeps that work out of Present.
        Own(xcb_get_input_focus_reply(c_, xcb_get_input_focus(c_), nullptr));
    }

    std::uint32_t Present() override {
        const std::uint32_t serial = ++serial_;
        if (pixmap_ == 0)
            return serial;
        // Only a drawing after the hand-over can be the frame's.
        lastDrawnMs_.reset();
        xcb_present_pixmap(c_, window_, pixmap_, serial, 0, 0, 0, 0, 0, 0, 0,
                           XCB_PRESENT_OPTION_NONE, 0, 0, 0, 0, nullptr);
        xcb_flush(c_);
        return serial;
    }

    std::uint32_t NotifyNextBlank() override {
        const std::uint32_t serial = ++serial_;
        xcb_present_notify_msc(c_, window_, serial, 0, 0, 0);
        xcb_flush(c_);
        return serial;
    }

    std::int64_t ClockNowNs() override { return MonotonicNowNs(); }

    bool Handle(const xcb_present_complete_notify_event_t& e) {
        if (e.event != eventId_)
            return false;
        if (OnComplete) {
            FrameCompletion c;
            c.arrivedNs = MonotonicNowNs();
            c.blankSimulated = blanksSimulated_;
            c.kind = e.kind == XCB_PRESENT_COMPLETE_KIND_PIXMAP ? FrameCompletion::Kind::Frame
                                                                : FrameCompletion::Kind::Blank;
            c.serial = e.serial;
            c.ustMicros = e.ust;
            c.msc = e.msc;
            c.skipped = e.mode == XCB_PRESENT_COMPLETE_MODE_SKIP;
            c.flipped = e.mode == XCB_PRESENT_COMPLETE_MODE_FLIP;
            // The copy is reported before its completion, in the same pass of the server.
            if (lastDrawnMs_ && c.kind == FrameCompletion::Kind::Frame)
                if (const auto span = ServerStampSpan(*lastDrawnMs_, c.arrivedNs)) {
                    c.drawnFromNs = span->first;
                    c.drawnUntilNs = span->second;
                }
            OnComplete(c);
        }
        return true;
    }

    bool Handle(const xcb_damage_notify_event_t& e) {
        if (damage_ == 0 || e.damage != damage_)
            return false;
        lastDrawnMs_ = e.timestamp;
        return true;
    }

private:
    void FreePixmap() {
        if (pixmap_ != 0)
            xcb_free_pixmap(c_, pixmap_);
        pixmap_ = 0;
        size_ = {};
    }

    XcbFramePresenters& owner_;
    xcb_connection_t* c_;
    xcb_window_t window_;
    std::uint8_t depth_ = 0;
    bool blanksSimulated_ = false;
    std::uint32_t eventId_ = 0;
    xcb_damage_damage_t damage_ = 0;
    // The server's time of the last drawing in the window since the frame was handed over.
    std::optional<std::uint32_t> lastDrawnMs_;
    xcb_gcontext_t gc_ = 0;
    xcb_pixmap_t pixmap_ = 0;
    QSize size_;
    std::uint32_t serial_ = 0;
};

struct XcbFramePresenters::Filter final : QAbstractNativeEventFilter {
    explicit Filter(XcbFramePresenters& owner) : owner(owner) {}
    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
        return type == "xcb_generic_event_t" && owner.HandleEvent(message);
    }
    XcbFramePresenters& owner;
};

XcbFramePresenters::XcbFramePresenters(xcb_connection_t* connection) : connection_(connection) {
    if (!connection_ || xcb_connection_has_error(connection_))
        return;
    const xcb_query_extension_reply_t* extension =
        xcb_get_extension_data(connection_, &xcb_present_id);
    if (!extension || !extension->present)
        return;
    const auto version = Own(xcb_present_query_version_reply(
        connection_, xcb_present_query_version(connection_, 1, 0), nullptr));
    if (version)
        presentOpcode_ = extension->major_opcode;
    const xcb_query_extension_reply_t* damage = xcb_get_extension_data(connection_, &xcb_damage_id);
    if (damage && damage->present &&
        Own(xcb_damage_query_version_reply(connection_, xcb_damage_query_version(connection_, 1, 1),
                                           nullptr)))
        damageEventBase_ = damage->first_event;
}

XcbFramePresenters::~XcbFramePresenters() {
    if (filter_ && QCoreApplication::instance())
        QCoreApplication::instance()->removeNativeEventFilter(filter_.get());
}

std::unique_ptr<FramePresenter> XcbFramePresenters::ForWindow(std::uintptr_t window) {
    if (!Available() || window == 0)
        return nullptr;
    const auto geometry =
        Own(xcb_get_geometry_reply(connection_, xcb_get_geometry(connection_, window), nullptr));
    // Frames are uploaded as 32-bit pixels, which only these depths take.
    if (!geometry || (geometry->depth != 24 && geometry->depth != 32))
        return nullptr;
    return std::make_unique<XcbFramePresenter>(*this, xcb_window_t(window), geometry->depth);
}

bool XcbFramePresenters::HandleEvent(const void* message) {
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    if (!Available())
        return false;
    if (damageEventBase_ != 0 &&
        (event->response_type & 0x7f) == damageEventBase_ + XCB_DAMAGE_NOTIFY) {
        const auto& damage = *reinterpret_cast<const xcb_damage_notify_event_t*>(event);
        for (XcbFramePresenter* p : presenters_)
            if (p->Handle(damage))
                return true;
        return false;
    }
    if ((event->response_type & 0x7f) != XCB_GE_GENERIC)
        return false;
    const auto* generic = reinterpret_cast<const xcb_ge_generic_event_t*>(event);
    if (generic->extension != presentOpcode_ || generic->event_type != XCB_PRESENT_COMPLETE_NOTIFY)
        return false;
    const auto& complete = *reinterpret_cast<const xcb_present_complete_notify_event_t*>(event);
    for (XcbFramePresenter* p : presenters_)
        if (p->Handle(complete))
            return true;
    return false;
}

void XcbFramePresenters::WatchToolkitEvents() {
    if (filter_ || !QCoreApplication::instance())
        return;
    filter_ = std::make_unique<Filter>(*this);
    QCoreApplication::instance()->installNativeEventFilter(filter_.get());
}

} // namespace platform
