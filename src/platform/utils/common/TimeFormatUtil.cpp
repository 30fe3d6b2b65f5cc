/*
 * Turns a countdown in seconds, or a moment in milliseconds since 1970, into text. A countdown is
 * cut to whole unsigned seconds and then split by integer division. A date passes through one
 * local-time conversion, from which the date text and the time text each take their fields.
 * Nothing is kept between calls.
 */
#include "platform/utils/common/TimeFormatUtil.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <ctime>
#include <limits>

#include "engine/core/Numbers.hpp"

namespace rez {

namespace {

/// A count of seconds as a whole number: the fraction cut, nothing below zero (a countdown that
/// has run out shows zero), and no more than fits in 32 bits.
std::uint32_t wholeSeconds(double seconds) {
    const std::int64_t whole = truncateToInt64(seconds);
    // The clamp works on 64 bits, before the cast, because the cast alone would wrap: -5 gives 0,
    // and 5000000000 gives 4294967295.
    return static_cast<std::uint32_t>(std::clamp<std::int64_t>(whole, 0, std::numeric_limits<std::uint32_t>::max()));
}

struct LocalTime {
    std::tm calendar{};
    int milliseconds = 0;
};

LocalTime localTime(std::int64_t date) {
    // Floor division, so that a moment before 1970 still has milliseconds from 0 to 999.
    std::int64_t seconds = date / 1000;
    std::int64_t milliseconds = date % 1000;
    // Division in C++ rounds toward zero, so -1 gives second 0 and remainder -1; this turns it
    // into second -1 and 999 milliseconds.
    if (milliseconds < 0) {
        milliseconds += 1000;
        --seconds;
    }
    LocalTime local;
    const auto time = static_cast<std::time_t>(seconds);
    // The conversion fails when the year does not fit its field. The zeroed calendar then prints
    // as "00.01.1900" with the default separators.
    if (localtime_r(&time, &local.calendar) == nullptr) local.calendar = std::tm{};
    local.milliseconds = static_cast<int>(milliseconds);
    return local;
}

}  // namespace

std::string TimeFormatUtil::formatTime(double time, int detailLevel, bool withHours) {
    const std::uint32_t t = wholeSeconds(time);
    // 3725.9 seconds become t = 3725, so h = 1, m = 2 and s = 5: "01:02:05" for HOURS, "2:05" for
    // MINUTES and "5" for SECONDS.
    const std::uint32_t h = t / 3600;
    const std::uint32_t m = (t - 3600 * h) / 60;
    const std::uint32_t s = t - 3600 * h - 60 * m;
    std::string text;
    // `withHours` matters at the HOURS level only; without it the same countdown reads "02:05",
    // and the full hour is not added to the minutes.
    if (withHours && detailLevel == HOURS) text += fmt::format("{:02}:", h);
    if (detailLevel == HOURS) {
        text += fmt::format("{:02}:", m);
    } else if (detailLevel == MINUTES) {
        text += fmt::format("{}:", m);
    }
    text += detailLevel == HOURS || detailLevel == MINUTES ? fmt::format("{:02}", s) : fmt::format("{}", s);
    return text;
}

std::string TimeFormatUtil::dateToDDMMYYYY(std::int64_t date, std::string_view separatorD, std::string_view separatorM,
                                           std::string_view separatorY) {
    const std::tm calendar = localTime(date).calendar;
    // `tm_mon` counts from 0 and `tm_year` from 1900. `separatorY` follows the year, so it ends
    // the text.
    return fmt::format("{:02}{}{:02}{}{}{}", calendar.tm_mday, separatorD, calendar.tm_mon + 1, separatorM,
                       calendar.tm_year + 1900, separatorY);
}

std::string TimeFormatUtil::dateToHHMMSSmmm(std::int64_t date, std::string_view separatorM, std::string_view separatorS,
                                            std::string_view separatorMmm) {
    const LocalTime local = localTime(date);
    return fmt::format("{:02}{}{:02}{}{:02}{}{:03}", local.calendar.tm_hour, separatorM, local.calendar.tm_min, separatorS,
                       local.calendar.tm_sec, separatorMmm, local.milliseconds);
}

std::string TimeFormatUtil::dateToDDMMYYYY_HHMMSSmmm(std::int64_t date, std::string_view separatorDD,
                                                     std::string_view separatorMM, std::string_view separatorYY,
                                                     std::string_view separatorM, std::string_view separatorS,
                                                     std::string_view separatorMmm) {
    return dateToDDMMYYYY(date, separatorDD, separatorMM, separatorYY) + " " +
           dateToHHMMSSmmm(date, separatorM, separatorS, separatorMmm);
}

}  // namespace rez
