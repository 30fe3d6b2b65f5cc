#pragma once

#include <array>
#include <memory>

#include "engine/render/Effect.hpp"

namespace rez {

/// Maps every colour through a 4 x 5 matrix: rows for red, green, blue and alpha, each with four
/// factors of the unpremultiplied red, green, blue and alpha and an offset from 0 to 255.
class ColorMatrixEffect final : public Effect {
public:
    using Values = std::array<float, 20>;
    static constexpr Values IDENTITY{1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0};

    ColorMatrixEffect();
    ~ColorMatrixEffect() override;

    const Values& values() const { return _values; }
    void setValues(const Values& values) { _values = values; }

    ShaderProgram& program() override;
    void applyUniforms() override;

private:
    std::unique_ptr<ShaderProgram> _program;
    Values _values = IDENTITY;
};

}  // namespace rez
