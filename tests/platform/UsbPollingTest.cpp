/*
 * Builds a fake copy of the system's USB device tree in a temporary folder and checks
 * platform::PollingHz against it after each step. Devices are added one per step to the same tree,
 * so each step's expected rates take in every device added before it. Each device gets a speed
 * file and one HID interface (class 03) with an interrupt-in endpoint. The interface's protocol
 * makes it a keyboard (01) or a mouse (02), and the endpoint carries either a ready interval such
 * as "8ms" or only the raw bInterval.
 */
#include "UsbPolling.h"
#include "FileSystemHelpers.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// A small copy of /sys/bus/usb/devices: interfaces with their class and protocol, endpoints with
// what the system writes of them.
struct UsbTree {
    // Lives as long as the tree, so every file written into it is removed with the UsbTree.
    QTemporaryDir root;

    void Device(const QString& name, const QString& speed) {
        QDir(root.path()).mkpath(name);
        WriteFile(root.filePath(name + QStringLiteral("/speed")), speed.toLatin1());
    }
    // Marks the endpoint as interrupt and in, and leaves out the interval file when `interval` is
    // empty, as a device that writes only the raw bInterval does.
    void Interface(const QString& name, const char* cls, const char* protocol,
                   const QString& endpoint, const QByteArray& interval,
                   const QByteArray& bInterval) {
        const QString ep = name + u'/' + endpoint;
        QDir(root.path()).mkpath(ep);
        WriteFile(root.filePath(name + QStringLiteral("/bInterfaceClass")), cls);
        WriteFile(root.filePath(name + QStringLiteral("/bInterfaceProtocol")), protocol);
        WriteFile(root.filePath(ep + QStringLiteral("/type")), "Interrupt\n");
        WriteFile(root.filePath(ep + QStringLiteral("/direction")), "in\n");
        if (!interval.isEmpty())
            WriteFile(root.filePath(ep + QStringLiteral("/interval")), interval);
        WriteFile(root.filePath(ep + QStringLiteral("/bInterval")), bInterval);
    }
};

// Mice and keyboards are told apart by their boot protocol; the slowest of a kind counts.
TEST(UsbPolling, TheSlowestDeviceOfEachKindSetsItsRate) {
    using platform::HidDevice;
    // Rates are in Hz, from the slowest device of each kind so far. After the office mouse, for
    // example, the 1000 Hz gaming mouse no longer counts: 8 ms gives 125 Hz. The old keyboard's
    // bInterval 0x0a at low speed is 10 ms, which gives 100 Hz.
    const struct {
        const char* added;
        const char* device;
        const char* speed;
        const char* protocol;
        QByteArray interval, bInterval;
        std::optional<double> mouseHz, keyboardHz;
    } steps[] = {
        {"nothing", nullptr, nullptr, nullptr, {}, {}, std::nullopt, std::nullopt},
        {"a keyboard polled every millisecond", "1-1", "12", "01\n", "1ms\n", "01\n", std::nullopt,
         1000},
        // 2^(4-1) × 125 µs = 1 ms.
        {"a high-speed gaming mouse that gives only the raw bInterval",
         "1-2",
         "480",
         "02\n",
         {},
         "04\n",
         1000,
         1000},
        {"an office mouse at full speed, 8 ms", "2-1", "12", "02\n", "8ms\n", "0a\n", 125, 1000},
        // At low speed bInterval counts milliseconds.
        {"an old keyboard of 10 ms giving the raw bInterval",
         "2-2",
         "1.5",
         "01\n",
         {},
         "0a\n",
         125,
         100},
        {"a HID interface of neither protocol", "3-1", "12", "00\n", "2ms\n", "02\n", 125, 100},
    };
    UsbTree usb;
    for (const auto& s : steps) {
        SCOPED_TRACE(s.added);
        // The first step adds nothing, so an empty tree must give no rate for either kind.
        if (s.device) {
            const QString device = QLatin1String(s.device);
            usb.Device(device, QLatin1String(s.speed));
            // Every device has a single interface named "<device>:1.0" with endpoint ep_81.
            usb.Interface(device + QStringLiteral(":1.0"), "03\n", s.protocol,
                          QStringLiteral("ep_81"), s.interval, s.bInterval);
        }
        EXPECT_EQ(platform::PollingHz(usb.root.path(), HidDevice::Mouse), s.mouseHz);
        EXPECT_EQ(platform::PollingHz(usb.root.path(), HidDevice::Keyboard), s.keyboardHz);
    }
}

} // namespace
