#pragma once

#include <cstdint>
#include <string>

namespace rez {

/// `value` cut toward zero. NaN gives 0; infinities and values beyond the range give its nearest end.
int truncateToInt(double value);
std::int64_t truncateToInt64(double value);

/// The shortest text that reads back as the same `value`: plain digits from 1e-7 up to 1e21, an
/// exponent beyond ("0.1", "1", "-2.5", "1e+21", "1e-7"); "NaN", "Infinity" and "-Infinity" otherwise.
std::string shortestText(double value);

}  // namespace rez
