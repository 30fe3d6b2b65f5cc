#pragma once

#include <optional>
#include <string>

namespace rez::bench {

/// Times the drawing of the two caption atlases on a 1920 x 1080 screen, from the first vector drawing to
/// the atlases on the GPU, and prints the figure. With `sheetFolder`, also writes both atlases and a
/// contact sheet of every caption there as PNG files. Returns false when there is no GL context or a
/// face or a file is missing.
bool runTextsBench(const std::optional<std::string>& sheetFolder);

}  // namespace rez::bench
