#pragma once

#include <string>
#include <string_view>

namespace rez {

/// How a tween moves from 0 to 1 over its time: a curve from progress to value, found by name too.
class Easing {
public:
    using Curve = double (*)(double progress);

    constexpr explicit Easing(Curve curve) : _curve(curve) {}

    double operator()(double progress) const { return _curve(progress); }
    bool operator==(const Easing& other) const { return _curve == other._curve; }

    static const Easing LINEAR;
    static const Easing EASE_IN;  // cubic
    static const Easing EASE_OUT;
    static const Easing EASE_IN_OUT;
    static const Easing EASE_OUT_BACK;  // overshoots a little, then settles
    static const Easing EASE_IN_OUT_BACK;
    static const Easing EASE_OUT_BOUNCE;

    /// The easing of that name: "linear", "easeIn", "easeOut", "easeInOut", "easeOutBack", "easeInOutBack",
    /// "easeOutBounce" or one defined by the game. An unknown name is logged as an error and moves linearly.
    static Easing named(std::string_view name);
    /// Adds (or replaces) an easing the game finds by name.
    static void define(std::string name, Curve curve);

private:
    Curve _curve;
};

namespace easing_curves {
double linear(double t);
double easeIn(double t);
double easeOut(double t);
double easeInOut(double t);
double easeOutBack(double t);
double easeInOutBack(double t);
double easeOutBounce(double t);
}  // namespace easing_curves

inline constexpr Easing Easing::LINEAR{&easing_curves::linear};
inline constexpr Easing Easing::EASE_IN{&easing_curves::easeIn};
inline constexpr Easing Easing::EASE_OUT{&easing_curves::easeOut};
inline constexpr Easing Easing::EASE_IN_OUT{&easing_curves::easeInOut};
inline constexpr Easing Easing::EASE_OUT_BACK{&easing_curves::easeOutBack};
inline constexpr Easing Easing::EASE_IN_OUT_BACK{&easing_curves::easeInOutBack};
inline constexpr Easing Easing::EASE_OUT_BOUNCE{&easing_curves::easeOutBounce};

}  // namespace rez
