#pragma once

#include <gtest/gtest.h>

#include <string>

#include "platform/ui/TextsFactory.hpp"

namespace rez::test {

/// A screen shape a picture test runs at, named "1920x1080" in the test's name and its pictures'.
struct ScreenSize {
    int width;
    int height;
};

inline std::string sizeName(const ScreenSize& size) { return std::to_string(size.width) + "x" + std::to_string(size.height); }
inline std::string screenSizeName(const ::testing::TestParamInfo<ScreenSize>& info) { return sizeName(info.param); }

/// Letters the captions drawn at run time at `scale` for as long as it lives, then puts back the scale before: the
/// scale is the whole program's, and the next test must not inherit this one's.
class ScopedTextScale {
public:
    explicit ScopedTextScale(double scale) : _saved(TextsFactory::scaleFactor()) { TextsFactory().setScaleFactor(scale); }
    ~ScopedTextScale() { TextsFactory().setScaleFactor(_saved); }
    ScopedTextScale(const ScopedTextScale&) = delete;
    ScopedTextScale& operator=(const ScopedTextScale&) = delete;

private:
    double _saved;
};

}  // namespace rez::test
