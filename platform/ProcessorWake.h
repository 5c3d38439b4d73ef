#pragma once

namespace platform {

// Asks the system to keep every processor ready to run at once while a response is awaited.
//
// An idle processor is put to sleep; waking it for the timer that shows a frame, for the
// frame's report or for the press costs time that lands in the measurement. On a virtual
// machine a sleeping processor is one the host has to schedule again: milliseconds, not
// microseconds. While held, idle processors wait awake instead. Not every user may ask for
// it; a refusal leaves things as they were, and the measurement states its accuracy anyway.
class ProcessorWake {
public:
    virtual ~ProcessorWake() = default;
    // Returns whether the system agreed. Holding twice is holding once.
    virtual bool Hold() = 0;
    virtual void Release() = 0;
};

// The kernel's power-management request for the processors' wake-up latency: a latency of 0
// asked through /dev/cpu_dma_latency, in force for as long as the file stays open.
class SystemProcessorWake final : public ProcessorWake {
public:
    SystemProcessorWake() = default;
    ~SystemProcessorWake() override;
    SystemProcessorWake(const SystemProcessorWake&) = delete;
    SystemProcessorWake& operator=(const SystemProcessorWake&) = delete;

    bool Hold() override;
    void Release() override;

private:
    int fd_ = -1;
};

} // namespace platform
