#include "engine/core/Numbers.hpp"

#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

namespace rez {

namespace {

template <class Int>
Int truncate(double value) {
    if (std::isnan(value)) return 0;
    // Both ends are powers of two, so the comparisons are exact.
    constexpr double HIGH = -static_cast<double>(std::numeric_limits<Int>::min());
    constexpr double LOW = static_cast<double>(std::numeric_limits<Int>::min());
    if (value >= HIGH) return std::numeric_limits<Int>::max();
    if (value <= LOW) return std::numeric_limits<Int>::min();
    return static_cast<Int>(value);
}

constexpr int PLAIN_LOW_EXPONENT = -6;   // 1e-7 is the first value written with an exponent
constexpr int PLAIN_HIGH_EXPONENT = 21;  // and 1e21 the first above

}  // namespace

int truncateToInt(double value) { return truncate<int>(value); }
std::int64_t truncateToInt64(double value) { return truncate<std::int64_t>(value); }

std::string shortestText(double value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    if (value == 0) return "0";  // negative zero too

    // The shortest round-trip digits, from the scientific form "d.ddde+x".
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, std::abs(value), std::chars_format::scientific);
    const std::string_view scientific(buffer, static_cast<std::size_t>(result.ptr - buffer));
    const std::size_t e = scientific.find('e');
    std::string digits(scientific.substr(0, e));
    if (digits.size() > 1) digits.erase(1, 1);  // the point
    int exponent = 0;
    std::from_chars(scientific.data() + e + 1 + (scientific[e + 1] == '+' ? 1 : 0), scientific.data() + scientific.size(),
                    exponent);

    // `point` is where the decimal point falls after the first `point` digits.
    const int point = exponent + 1;
    const int count = static_cast<int>(digits.size());
    std::string text = value < 0 ? "-" : "";
    if (point > PLAIN_LOW_EXPONENT && point <= PLAIN_HIGH_EXPONENT) {
        if (point >= count) {
            text += digits;
            text.append(static_cast<std::size_t>(point - count), '0');
        } else if (point > 0) {
            text += digits.substr(0, static_cast<std::size_t>(point));
            text += '.';
            text += digits.substr(static_cast<std::size_t>(point));
        } else {
            text += "0.";
            text.append(static_cast<std::size_t>(-point), '0');
            text += digits;
        }
        return text;
    }
    text += digits[0];
    if (count > 1) {
        text += '.';
        text += digits.substr(1);
    }
    text += exponent > 0 ? "e+" : "e-";
    text += std::to_string(std::abs(exponent));
    return text;
}

}  // namespace rez
