#pragma once

#include <cstdint>
#include <vector>

// The waits of a run of trials, from the end of one trial's feedback to the next stimulus.
//
// Drawn from a generator written out here and turned into milliseconds here, not by the standard
// library's distributions (whose results differ from one library to another): the same seed
// gives the same waits on any build, so a run can be repeated exactly from its kept seed.
struct WaitRule {
    enum class Kind {
        // Any whole millisecond from minMs to maxMs, each as likely.
        Uniform,
        // minMs plus an exponential wait, so that the stimulus is as likely in every moment that
        // it has not yet come; meanMs is the mean before waits over maxMs are drawn again.
        NonAging,
        // The waits of `list`, in order or shuffled anew for each pass through it.
        List,
    };
    Kind kind = Kind::Uniform;
    std::uint32_t minMs = 0;
    std::uint32_t maxMs = 0;
    std::uint32_t meanMs = 0;
    std::vector<std::uint32_t> list;
    bool shuffled = false;
};

class RunWaits {
public:
    // Throws std::invalid_argument for a rule no wait can satisfy: a minimum over the maximum, a
    // mean outside them, an empty list.
    RunWaits(WaitRule rule, std::uint64_t seed);
    std::uint32_t Next();

private:
    std::uint64_t Draw();
    // Uniform in [0, 1), from the generator's top 53 bits.
    double Unit();
    std::uint32_t Below(std::uint32_t bound);

    WaitRule rule_;
    // SplitMix64's state: small, and every output fixed by the seed alone.
    std::uint64_t state_;
    std::vector<std::uint32_t> pass_;
    std::size_t next_ = 0;
};
