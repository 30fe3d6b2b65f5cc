#pragma once

#include <memory>

#include "engine/render/Effect.hpp"

namespace rez {

/// One pass of a Gaussian blur along a line: a blur in both directions draws twice, once each way.
class BlurEffect final : public Effect {
public:
    BlurEffect();
    ~BlurEffect() override;

    /// The blur's reach along each axis, in texture coordinates.
    void setReach(float u, float v) {
        _reachU = u;
        _reachV = v;
    }

    ShaderProgram& program() override;
    void applyUniforms() override;

private:
    std::unique_ptr<ShaderProgram> _program;
    float _reachU = 0;
    float _reachV = 0;
};

}  // namespace rez
