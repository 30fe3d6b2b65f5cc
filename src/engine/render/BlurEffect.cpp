#include "engine/render/BlurEffect.hpp"

#include <GLES2/gl2.h>

#include "engine/render/Renderer.hpp"
#include "engine/render/ShaderProgram.hpp"

namespace rez {

namespace {
// Thirteen samples spread evenly over the reach, weighted by a Gaussian whose deviation is half the
// reach: the spacing grows with the reach, so the weights stay the same.
const char* BLUR_FRAGMENT = R"(
precision mediump float;
uniform sampler2D uTexture;
uniform vec2 uStep;
varying vec2 vUv;
varying vec4 vColor;
void main() {
    float weights[7];
    weights[0] = 0.1370; weights[1] = 0.1296; weights[2] = 0.1097; weights[3] = 0.0831;
    weights[4] = 0.0563; weights[5] = 0.0342; weights[6] = 0.0185;
    vec4 sum = texture2D(uTexture, vUv) * weights[0];
    for (int i = 1; i < 7; ++i) {
        vec2 offset = uStep * float(i);
        sum += (texture2D(uTexture, vUv + offset) + texture2D(uTexture, vUv - offset)) * weights[i];
    }
    gl_FragColor = sum * vColor;
}
)";
constexpr float SAMPLES_EACH_SIDE = 6.0f;
}  // namespace

BlurEffect::BlurEffect() : _program(std::make_unique<ShaderProgram>(Renderer::standardVertexSource(), BLUR_FRAGMENT)) {}

BlurEffect::~BlurEffect() = default;

ShaderProgram& BlurEffect::program() { return *_program; }

void BlurEffect::applyUniforms() {
    glUniform2f(_program->uniform("uStep"), _reachU / SAMPLES_EACH_SIDE, _reachV / SAMPLES_EACH_SIDE);
}

}  // namespace rez
