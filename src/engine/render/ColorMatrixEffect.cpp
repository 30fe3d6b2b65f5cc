/*
 * Recolours a textured batch through a fragment program paired with the renderer's standard vertex
 * program. Renderer::flush makes the program current and then calls applyUniforms, which splits
 * the twenty values into a matrix and an offset.
 */
#include "engine/render/ColorMatrixEffect.hpp"

#include <GLES2/gl2.h>

#include "engine/render/Renderer.hpp"
#include "engine/render/ShaderProgram.hpp"

namespace rez {

namespace {
// The colour arrives premultiplied, so alpha is divided out before the matrix and multiplied back
// after it; at alpha 0 there is nothing to divide.
const char* COLOR_MATRIX_FRAGMENT = R"(
precision mediump float;
uniform sampler2D uTexture;
uniform mat4 uMatrix;
uniform vec4 uOffset;
varying vec2 vUv;
varying vec4 vColor;
void main() {
    vec4 color = texture2D(uTexture, vUv);
    if (color.a > 0.0) color.rgb /= color.a;
    color = clamp(uMatrix * color + uOffset, 0.0, 1.0);
    color.rgb *= color.a;
    gl_FragColor = color * vColor;
}
)";
}  // namespace

ColorMatrixEffect::ColorMatrixEffect()
    : _program(std::make_unique<ShaderProgram>(Renderer::standardVertexSource(), COLOR_MATRIX_FRAGMENT)) {}

ColorMatrixEffect::~ColorMatrixEffect() = default;

ShaderProgram& ColorMatrixEffect::program() { return *_program; }

void ColorMatrixEffect::applyUniforms() {
    // GL takes matrices column by column; the values come row by row.
    float columns[16];
    float offset[4];
    for (int row = 0; row < 4; ++row) {
        // Value 3 (row 0, column 3) lands in columns[12].
        for (int column = 0; column < 4; ++column)
            columns[column * 4 + row] = _values[static_cast<std::size_t>(row * 5 + column)];
        // The shader works from 0 to 1: an offset of 51 becomes 0.2.
        offset[row] = _values[static_cast<std::size_t>(row * 5 + 4)] / 255.0f;
    }
    glUniformMatrix4fv(_program->uniform("uMatrix"), 1, GL_FALSE, columns);
    glUniform4fv(_program->uniform("uOffset"), 1, offset);
}

}  // namespace rez
