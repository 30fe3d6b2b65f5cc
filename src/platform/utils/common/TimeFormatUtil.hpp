#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace rez {

/// Countdown, date and time-of-day texts. A date is given in milliseconds since 1970 (the wall
/// clock's `epochMs`) and read in the machine's local time zone.
class TimeFormatUtil {
public:
    // How much of a countdown `formatTime` writes.
    static constexpr int HOURS = 2;
    static constexpr int MINUTES = 1;
    static constexpr int SECONDS = 0;

    /// A countdown of `time` seconds, such as "01:02:05"; parts above the detail level are left out, not carried.
    static std::string formatTime(double time, int detailLevel = HOURS, bool withHours = true);

    static std::string dateToDDMMYYYY(std::int64_t date, std::string_view separatorD = ".", std::string_view separatorM = ".",
                                      std::string_view separatorY = "");
    static std::string dateToHHMMSSmmm(std::int64_t date, std::string_view separatorM = ":", std::string_view separatorS = ":",
                                       std::string_view separatorMmm = " ");
    /// The date text and the time text with one blank between them, whatever the separators.
    static std::string dateToDDMMYYYY_HHMMSSmmm(std::int64_t date, std::string_view separatorDD = ".",
                                                std::string_view separatorMM = ".", std::string_view separatorYY = "",
                                                std::string_view separatorM = ":", std::string_view separatorS = ":",
                                                std::string_view separatorMmm = " ");
};

}  // namespace rez
