#pragma once

#include <QString>
#include <optional>

namespace platform {

// The input devices a response comes from, by the boot protocol their USB interface names.
enum class HidDevice { Keyboard, Mouse };

// The polling rate of the slowest USB device of that kind under `usbDevices` (the system's
// /sys/bus/usb/devices): each such interface's interrupt endpoint tells its interval, which the
// system keeps as a text ("1ms", "125us") or as the raw bInterval, read by the device's speed.
// Nothing when no such device is found there.
std::optional<double> PollingHz(const QString& usbDevices, HidDevice device);

} // namespace platform
