#pragma once

namespace rez {

class ShaderProgram;

/// A fragment program with its settings, used for a batch in place of the plain textured one.
class Effect {
public:
    virtual ~Effect() = default;
    virtual ShaderProgram& program() = 0;
    /// Sets the program's own uniforms; the renderer has already set the projection and the texture.
    virtual void applyUniforms() = 0;
};

}  // namespace rez
