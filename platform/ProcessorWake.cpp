#include "ProcessorWake.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdint>

namespace platform {

SystemProcessorWake::~SystemProcessorWake() {
    Release();
}

bool SystemProcessorWake::Hold() {
    if (fd_ >= 0)
        return true;
    // Only a privileged user may open it; the request lives exactly as long as the descriptor.
    const int fd = open("/dev/cpu_dma_latency", O_WRONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const std::int32_t microseconds = 0;
    if (write(fd, &microseconds, sizeof microseconds) != sizeof microseconds) {
        close(fd);
        return false;
    }
    fd_ = fd;
    return true;
}

void SystemProcessorWake::Release() {
    if (fd_ < 0)
        return;
    close(fd_);
    fd_ = -1;
}

} // namespace platform
