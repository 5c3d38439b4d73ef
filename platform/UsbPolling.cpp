/*
 * Walks a sysfs USB directory for boot-protocol HID interfaces of one kind, reads the polling
 * interval of each interrupt-in endpoint, and returns the rate of the longest interval found.
 * ReadText turns an unreadable file into an empty string, which never equals an expected value, so
 * such entries are skipped.
 */
#include "UsbPolling.h"

#include <QDir>
#include <QFile>
#include <cmath>

namespace platform {

namespace {

QString ReadText(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromLatin1(file.readAll()).trimmed();
}

// "1ms", "125us", "8ms" as seconds.
std::optional<double> IntervalText(const QString& text) {
    bool ok = false;
    // For example "125us" gives 125e-6 s and "8ms" gives 0.008 s; a zero, negative or unparsable
    // number gives nothing, as does any other suffix.
    if (text.endsWith(QLatin1String("us"))) {
        const double us = text.chopped(2).toDouble(&ok);
        return ok && us > 0 ? std::optional(us / 1e6) : std::nullopt;
    }
    if (text.endsWith(QLatin1String("ms"))) {
        const double ms = text.chopped(2).toDouble(&ok);
        return ok && ms > 0 ? std::optional(ms / 1e3) : std::nullopt;
    }
    return std::nullopt;
}

// bInterval counts milliseconds on a low- or full-speed device and powers of two of 125 µs
// frames on a faster one.
std::optional<double> RawInterval(const QString& bInterval, const QString& speedMbps) {
    bool ok = false;
    // bInterval is read as hex, so "0a" is 10 ms on a slow device; at 480 Mbps "4" gives 125 µs ×
    // 2³ = 1 ms, and a value above 16 is refused. An unreadable speed falls through to
    // milliseconds.
    const int raw = bInterval.toInt(&ok, 16);
    if (!ok || raw <= 0)
        return std::nullopt;
    const double speed = speedMbps.toDouble(&ok);
    if (ok && speed >= 480)
        return raw > 16 ? std::nullopt : std::optional(std::ldexp(125e-6, raw - 1));
    return raw / 1e3;
}

} // namespace

std::optional<double> PollingHz(const QString& usbDevices, HidDevice kind) {
    // Boot protocol 01 marks a keyboard and 02 a mouse.
    const QLatin1String protocol(kind == HidDevice::Keyboard ? "01" : "02");
    std::optional<double> slowest;
    const QDir devices(usbDevices);
    for (const QString& name : devices.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        const QString interface = devices.filePath(name);
        // A HID interface of the boot protocol of that kind.
        if (ReadText(interface + QLatin1String("/bInterfaceClass")) != QLatin1String("03") ||
            ReadText(interface + QLatin1String("/bInterfaceProtocol")) != protocol)
            continue;
        // The interface directory "1-1:1.0" belongs to the device directory "1-1", which holds the
        // speed.
        const QString device = devices.filePath(name.section(u':', 0, 0));
        const QDir here(interface);
        for (const QString& ep : here.entryList({QStringLiteral("ep_*")}, QDir::Dirs)) {
            const QString endpoint = here.filePath(ep);
            if (ReadText(endpoint + QLatin1String("/type")) != QLatin1String("Interrupt") ||
                ReadText(endpoint + QLatin1String("/direction")) != QLatin1String("in"))
                continue;
            std::optional<double> interval =
                IntervalText(ReadText(endpoint + QLatin1String("/interval")));
            // The raw bInterval is used only where the interval text is missing or unparsable.
            if (!interval)
                interval = RawInterval(ReadText(endpoint + QLatin1String("/bInterval")),
                                       ReadText(device + QLatin1String("/speed")));
            // The longest interval is the slowest device: intervals of 1 ms and 8 ms leave 8 ms,
            // so 125 Hz is returned.
            if (interval && (!slowest || *interval > *slowest))
                slowest = interval;
        }
    }
    if (!slowest)
        return std::nullopt;
    return 1.0 / *slowest;
}

} // namespace platform
