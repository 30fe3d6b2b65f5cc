#pragma once

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

namespace rez::test {

/// Sets the process's local time zone while it lives, so that local times are the same on every machine.
class ScopedTimeZone {
public:
    explicit ScopedTimeZone(const char* zone) {
        if (const char* saved = std::getenv("TZ")) _saved = saved;
        ::setenv("TZ", zone, 1);
        ::tzset();
    }
    ~ScopedTimeZone() {
        if (_saved) {
            ::setenv("TZ", _saved->c_str(), 1);
        } else {
            ::unsetenv("TZ");
        }
        ::tzset();
    }
    ScopedTimeZone(const ScopedTimeZone&) = delete;
    ScopedTimeZone& operator=(const ScopedTimeZone&) = delete;

private:
    std::optional<std::string> _saved;
};

/// Ninety minutes east of UTC: local times differ from UTC in both hours and minutes.
inline constexpr const char* EAST_ZONE = "RZT-1:30";

}  // namespace rez::test
