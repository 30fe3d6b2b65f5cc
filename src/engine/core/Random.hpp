#pragma once

#include <cstdint>
#include <random>

namespace rez {

/// The one source of random numbers; seeded, so that tests and replays repeat.
class Random {
public:
    explicit Random(std::uint64_t seed = std::random_device{}()) : _engine(seed) {}

    void seed(std::uint64_t value) { _engine.seed(value); }
    /// A whole number from `low` to `high`, both included.
    std::int64_t between(std::int64_t low, std::int64_t high) {
        return std::uniform_int_distribution<std::int64_t>(low, high)(_engine);
    }
    /// A real number from 0 up to, not including, 1.
    double unit() { return std::uniform_real_distribution<double>(0.0, 1.0)(_engine); }
    /// A real number from -1 to 1, for variances.
    double signedUnit() { return unit() * 2.0 - 1.0; }

private:
    std::mt19937_64 _engine;
};

}  // namespace rez
