#pragma once

namespace rez::bench {

/// Times what the splash costs at start on a 1920 x 1080 screen: scaling its pictures from the embedded atlas,
/// and composing the native splash from them. Prints the figures; false when the pictures cannot be read.
bool runSplashBench();

}  // namespace rez::bench
