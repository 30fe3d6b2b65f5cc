/*
 * Builds fills so that readers can rely on their stops: at least one, sorted by ratio, with ratios
 * from 0 to 255, colours cut to 24 bits and alphas from 0 to 1. The list forms first pair up their
 * three arrays; every gradient then passes through one function that puts its stops in order.
 */
#include "engine/drawing/Fill.hpp"

#include <algorithm>

namespace rez {

namespace {

float clampAlpha(float alpha) { return std::clamp(alpha, 0.0f, 1.0f); }

std::vector<GradientStop> stopsOf(const std::vector<Rgb>& colors, const std::vector<float>& alphas,
                                  const std::vector<int>& ratios) {
    // The colours set the count: surplus alphas and ratios are ignored, missing ones filled in.
    // Three colours without ratios sit at 0, 127 and 255.
    std::vector<GradientStop> stops;
    const std::size_t n = colors.size();
    for (std::size_t i = 0; i < n; ++i) {
        int ratio = 0;
        if (i < ratios.size())
            ratio = ratios[i];
        else if (n > 1)
            ratio = static_cast<int>(i * 255 / (n - 1));
        stops.push_back({ratio, colors[i], i < alphas.size() ? alphas[i] : 1.0f});
    }
    return stops;
}

}  // namespace

Fill Fill::solid(Rgb color, float alpha) {
    Fill fill;
    fill._stops = {GradientStop{0, color & 0xFFFFFF, clampAlpha(alpha)}};
    return fill;
}

Fill Fill::linear(const std::vector<Rgb>& colors, const std::vector<float>& alphas, const std::vector<int>& ratios, float angle) {
    return gradient(Kind::Linear, stopsOf(colors, alphas, ratios), angle);
}

Fill Fill::radial(const std::vector<Rgb>& colors, const std::vector<float>& alphas, const std::vector<int>& ratios, float angle) {
    return gradient(Kind::Radial, stopsOf(colors, alphas, ratios), angle);
}

Fill Fill::gradient(Kind kind, std::vector<GradientStop> stops, float angle) {
    // Without stops the fill is one transparent black, so that code taking the first stop finds
    // one.
    if (stops.empty()) return Fill::solid(0x000000, 0);
    for (GradientStop& stop : stops) {
        stop.ratio = std::clamp(stop.ratio, 0, 255);
        stop.color &= 0xFFFFFF;
        stop.alpha = clampAlpha(stop.alpha);
    }
    // Stable, so that two stops at one ratio keep their order and make a step.
    std::stable_sort(stops.begin(), stops.end(), [](const GradientStop& a, const GradientStop& b) { return a.ratio < b.ratio; });
    Fill fill;
    // One stop has nothing to blend with, so the fill counts as solid whatever kind was asked for.
    fill._kind = stops.size() == 1 ? Kind::Solid : kind;
    fill._stops = std::move(stops);
    fill._angle = angle;
    return fill;
}

Fill& Fill::inBox(const Rect& box) {
    _box = box;
    return *this;
}

}  // namespace rez
