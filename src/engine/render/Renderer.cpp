/*
 * Gathers quads in one vertex array and sends them to GL in as few draw calls as their order
 * allows. appendQuad adds to the current batch; flush draws it when the texture, blend mode,
 * effect or sampling changes, when the array is full, and before a target or clip is pushed or
 * popped. A stack of targets, each with its own clips, decides the framebuffer, viewport, scissor
 * and projection. beginFrame resets that stack to the window, and prepareBuffers makes the GL
 * buffers again when the context has changed.
 */
#include "engine/render/Renderer.hpp"

#include <GLES2/gl2.h>

#include <cstddef>

#include "engine/render/Effect.hpp"
#include "engine/render/GlContextState.hpp"
#include "engine/render/GpuTexture.hpp"
#include "engine/render/ShaderProgram.hpp"

namespace rez {

namespace {

// 16383 quads use vertices 0 to 65531, which an unsigned 16-bit index can reach.
constexpr std::size_t MAX_QUADS_PER_BATCH = 16383;  // 16-bit indices

// uProjection holds the scale in xy and the shift in zw; flush sets it for the current target.
const char* STANDARD_VERTEX = R"(
attribute vec2 aPosition;
attribute vec2 aUv;
attribute vec4 aColor;
uniform vec4 uProjection;
varying vec2 vUv;
varying vec4 vColor;
void main() {
    gl_Position = vec4(aPosition * uProjection.xy + uProjection.zw, 0.0, 1.0);
    vUv = aUv;
    vColor = aColor;
}
)";

const char* STANDARD_FRAGMENT = R"(
precision mediump float;
uniform sampler2D uTexture;
varying vec2 vUv;
varying vec4 vColor;
void main() {
    gl_FragColor = texture2D(uTexture, vUv) * vColor;
}
)";

/// The bound texture's sampling, both ways.
void setFilter(GLint filter) {
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
}

}  // namespace

Renderer::GpuInfo Renderer::gpuInfo() {
    GpuInfo info;
    auto text = [](GLenum name) {
        // glGetString can return null, which std::string must not be given.
        const auto* value = reinterpret_cast<const char*>(glGetString(name));
        return std::string(value != nullptr ? value : "");
    };
    info.description = text(GL_RENDERER) + " " + text(GL_VERSION);
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &info.maxTextureSize);
    return info;
}

Renderer::Renderer()
    : _vertices(std::make_unique<Vertex[]>(MAX_QUADS_PER_BATCH * 4)),
      _standard(std::make_unique<ShaderProgram>(STANDARD_VERTEX, STANDARD_FRAGMENT)) {
    auto white = std::make_shared<Bitmap>(1, 1);
    white->setPixel(0, 0, {255, 255, 255, 255});
    // White times the vertex colour is the vertex colour, so plain quads need no program of their
    // own.
    _white = GpuTexture::fromBitmap(white, false);
}

Renderer::~Renderer() {
    // As with textures, buffer names are deleted only in the context that made them.
    if (GlContextState::current() && _buffersGeneration == GlContextState::generation()) {
        if (_vertexBuffer != 0) glDeleteBuffers(1, &_vertexBuffer);
        if (_indexBuffer != 0) glDeleteBuffers(1, &_indexBuffer);
    }
}

void Renderer::setWindow(int windowWidth, int windowHeight, Rect stageInWindow) {
    _windowWidth = windowWidth;
    _windowHeight = windowHeight;
    _stageInWindow = stageInWindow;
}

void Renderer::beginFrame(int stageWidth, int stageHeight, Rgb clearColor) {
    // Quads drawn into a target between two frames are still counted with the earlier one.
    _lastFrameStats = _frameStats;
    _frameStats = {};
    // Drops whatever targets and clips were left over, so an unmatched push cannot reach into the
    // next frame.
    _targets.clear();
    _targets.push_back(Target{nullptr, stageWidth, stageHeight, {}});
    // Until setWindow is called, the stage is taken to fill a window of its own size.
    if (_windowWidth == 0)
        setWindow(stageWidth, stageHeight, Rect{0, 0, static_cast<float>(stageWidth), static_cast<float>(stageHeight)});
    prepareBuffers();
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // The scissor test also limits glClear, and the black for the bars must reach the whole
    // window.
    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, _windowWidth, _windowHeight);
    // Bars only where the stage leaves room; a stage filling the window is cleared once, unclipped,
    // which drivers do far faster than a clipped clear.
    const bool bars = _stageInWindow.x > 0 || _stageInWindow.y > 0 || _stageInWindow.width < static_cast<float>(_windowWidth) ||
                      _stageInWindow.height < static_cast<float>(_windowHeight);
    if (bars) {
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    applyTarget();
    // The colour is packed as red, green, blue from the high byte down: 0xFF8000 gives 1.0, about
    // 0.5 and 0.
    glClearColor(static_cast<float>((clearColor >> 16) & 0xFF) / 255.0f, static_cast<float>((clearColor >> 8) & 0xFF) / 255.0f,
                 static_cast<float>(clearColor & 0xFF) / 255.0f, 1.0f);
    if (bars) glEnable(GL_SCISSOR_TEST);
    glClear(GL_COLOR_BUFFER_BIT);
    glEnable(GL_SCISSOR_TEST);
    applyClip();
    glEnable(GL_BLEND);
    _batchBlend = BlendMode::Normal;
    applyBlend(_batchBlend);
}

// Draws the last batch; the target stack stays until the next beginFrame.
void Renderer::endFrame() { flush(); }

const char* Renderer::standardVertexSource() { return STANDARD_VERTEX; }

void Renderer::prepareBuffers() {
    // Runs in full once per context. The indices follow the same pattern for every quad, so they
    // are filled here for the largest batch and never sent again; the vertices are sent by flush.
    if (_buffersGeneration != GlContextState::generation() || _vertexBuffer == 0) {
        _buffersGeneration = GlContextState::generation();
        glGenBuffers(1, &_vertexBuffer);
        glGenBuffers(1, &_indexBuffer);
        std::vector<std::uint16_t> indices(MAX_QUADS_PER_BATCH * 6);
        for (std::size_t q = 0; q < MAX_QUADS_PER_BATCH; ++q) {
            const auto base = static_cast<std::uint16_t>(q * 4);
            // Two triangles over the corners top left, top right, bottom left, bottom right: quad
            // 1 gets 4, 5, 6 and 5, 7, 6.
            const std::uint16_t quad[6] = {base,
                                           static_cast<std::uint16_t>(base + 1),
                                           static_cast<std::uint16_t>(base + 2),
                                           static_cast<std::uint16_t>(base + 1),
                                           static_cast<std::uint16_t>(base + 3),
                                           static_cast<std::uint16_t>(base + 2)};
            std::copy(quad, quad + 6, indices.begin() + static_cast<std::ptrdiff_t>(q * 6));
        }
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _indexBuffer);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint16_t)), indices.data(),
                     GL_STATIC_DRAW);
    }
}

void Renderer::applyTarget() {
    const Target& target = _targets.back();
    if (target.texture == nullptr) {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        // GL measures from the window's bottom: in a window 1000 high, a stage whose bottom edge
        // is at 800 has its viewport start at 200.
        glViewport(static_cast<GLint>(_stageInWindow.x), static_cast<GLint>(_windowHeight - _stageInWindow.bottom()),
                   static_cast<GLsizei>(_stageInWindow.width), static_cast<GLsizei>(_stageInWindow.height));
    } else {
        glBindFramebuffer(GL_FRAMEBUFFER, target.texture->glFramebuffer());
        glViewport(0, 0, target.width, target.height);
    }
}

void Renderer::applyClip() {
    const Target& target = _targets.back();
    Rect clip{0, 0, static_cast<float>(target.width), static_cast<float>(target.height)};
    // The last clip is enough, since pushClip has already cut it to the ones around it.
    if (!target.clips.empty()) clip = target.clips.back();
    if (target.texture == nullptr) {
        // Stage pixels to window pixels; GL counts rows from the bottom.
        const float sx = _stageInWindow.width / static_cast<float>(target.width);
        const float sy = _stageInWindow.height / static_cast<float>(target.height);
        const float left = _stageInWindow.x + clip.x * sx;
        const float top = _stageInWindow.y + clip.y * sy;
        // For an 800 x 600 stage filling a 1600 x 1200 window, a clip at (10, 20) of 100 x 50
        // becomes 200 x 100 at x 20, and y is 1200 - (40 + 100) = 1060.
        glScissor(static_cast<GLint>(std::floor(left)), static_cast<GLint>(std::floor(_windowHeight - (top + clip.height * sy))),
                  static_cast<GLsizei>(std::ceil(clip.width * sx)), static_cast<GLsizei>(std::ceil(clip.height * sy)));
    } else {
        // Render targets are drawn with rows top first (see the projection in flush).
        glScissor(static_cast<GLint>(std::floor(clip.x)), static_cast<GLint>(std::floor(clip.y)),
                  static_cast<GLsizei>(std::ceil(clip.width)), static_cast<GLsizei>(std::ceil(clip.height)));
    }
}

void Renderer::applyBlend(BlendMode mode) {
    switch (mode) {
        case BlendMode::Inherit:
        // Colours are premultiplied, so the source is added as it is: half-transparent red (0.5,
        // 0, 0, 0.5) over white gives (1, 0.5, 0.5, 1).
        case BlendMode::Normal: glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA); break;
        case BlendMode::None: glBlendFunc(GL_ONE, GL_ZERO); break;
        case BlendMode::Add: glBlendFunc(GL_ONE, GL_ONE); break;
        // Where the source is transparent the second factor is 1, so what lies below stays
        // unchanged.
        case BlendMode::Multiply: glBlendFunc(GL_DST_COLOR, GL_ONE_MINUS_SRC_ALPHA); break;
        // Draws no colour of its own: what is already there is scaled by the source's alpha, or by
        // its opposite in the inverted mode.
        case BlendMode::Mask: glBlendFunc(GL_ZERO, GL_SRC_ALPHA); break;
        case BlendMode::MaskInverted: glBlendFunc(GL_ZERO, GL_ONE_MINUS_SRC_ALPHA); break;
    }
}

// The stack keeps a plain pointer to the target, which must live until the matching pop.
void Renderer::pushRenderTarget(GpuTexture& target, bool clear) {
    // Quads still waiting belong to the target below and must be drawn before the framebuffer
    // changes.
    flush();
    if (_targets.empty()) {
        // Outside a frame: nothing has set the state up yet.
        prepareBuffers();
        glEnable(GL_BLEND);
        glEnable(GL_SCISSOR_TEST);
    }
    // Starts with no clips, so those of the outer target do not cut what is drawn into this one.
    _targets.push_back(Target{&target, target.width(), target.height(), {}});
    applyTarget();
    applyClip();
    // Comes after applyClip, which has opened the scissor to the whole texture; an earlier clip
    // would otherwise limit the clear.
    if (clear) {
        glClearColor(0, 0, 0, 0);
        glClear(GL_COLOR_BUFFER_BIT);
    }
}

void Renderer::popRenderTarget() {
    flush();
    // The window's own target is never popped: it ends with the frame.
    if (!_targets.empty() && _targets.back().texture != nullptr) _targets.pop_back();
    // The last target of a drawing outside a frame is done; the next push finds the stack empty
    // and sets the state up again.
    if (_targets.empty()) {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        return;
    }
    // Brings back the outer target's viewport and its own innermost clip.
    applyTarget();
    applyClip();
}

void Renderer::pushClip(const Rect& rect) {
    // The scissor acts on whole draw calls, so quads added under the old clip must go out first.
    flush();
    if (_targets.empty()) return;
    Target& target = _targets.back();
    Rect clip = rect;
    // Storing the intersection lets popClip restore the outer clip just by dropping the last
    // entry.
    if (!target.clips.empty()) clip = target.clips.back().intersected(rect);
    target.clips.push_back(clip);
    applyClip();
}

void Renderer::popClip() {
    flush();
    if (_targets.empty()) return;
    Target& target = _targets.back();
    // A pop without a push is ignored, and the clip goes back to the whole target.
    if (!target.clips.empty()) target.clips.pop_back();
    applyClip();
}

void Renderer::drawQuad(GpuTexture* texture, const Vertex* corners, BlendMode blend, Effect* effect) {
    if (Vertex* room = appendQuad(texture, blend, effect)) std::copy(corners, corners + 4, room);
}

Vertex* Renderer::appendQuad(GpuTexture* texture, BlendMode blend, Effect* effect) {
    // No texture means a plain coloured quad.
    if (texture == nullptr) texture = _white.get();
    // Returns before the batch is touched, so a released texture does not split it.
    if (texture->released()) return nullptr;
    if (blend == BlendMode::Inherit) blend = BlendMode::Normal;
    // Only neighbours are compared, which keeps the drawing order: textures A, A, B, A take three
    // draw calls, not two.
    if (_vertexCount != 0 && (texture != _batchTexture || blend != _batchBlend || effect != _batchEffect ||
                              _sharp != _batchSharp || _vertexCount >= MAX_QUADS_PER_BATCH * 4)) {
        // Must come before the new settings are stored, since flush draws with the old ones.
        flush();
    }
    // Plain pointers are kept, so the texture and the effect must live until the batch is flushed.
    _batchTexture = texture;
    _batchBlend = blend;
    _batchEffect = effect;
    _batchSharp = _sharp;
    // The caller must fill all four corners before the next quad or flush: they are already
    // counted as part of the batch.
    Vertex* room = _vertices.get() + _vertexCount;
    _vertexCount += 4;
    ++_frameStats.quads;
    return room;
}

void Renderer::flush() {
    if (_vertexCount == 0) return;
    // Asked for first, because it may upload the texture and change GL's bindings; the texture is
    // bound again below.
    const unsigned name = _batchTexture->glName();
    ShaderProgram& program = _batchEffect != nullptr ? _batchEffect->program() : *_standard;
    // The waiting quads are dropped when the texture has no name (released since, or no current
    // context), the program cannot be used or there is no target. use() also has to come before
    // the uniforms, which GL sets on the program in use.
    if (name == 0 || !program.use() || _targets.empty()) {
        _vertexCount = 0;
        return;
    }
    const Target& target = _targets.back();
    // Stage pixels to clip space. The window has y down; a render target is drawn with its
    // first row at the top of the picture, so its y runs the other way.
    const float sx = 2.0f / static_cast<float>(target.width);
    const float sy = 2.0f / static_cast<float>(target.height);
    if (target.texture == nullptr) {
        // On a stage 600 high, y 0 maps to 1 (the top) and y 600 to -1.
        glUniform4f(program.uniform("uProjection"), sx, -sy, -1.0f, 1.0f);
    } else {
        // Here y 0 maps to -1, the texture's first row in memory, so the result can be drawn like
        // an uploaded picture.
        glUniform4f(program.uniform("uProjection"), sx, sy, -1.0f, -1.0f);
    }
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, name);
    glUniform1i(program.uniform("uTexture"), 0);
    if (_batchEffect != nullptr) _batchEffect->applyUniforms();
    applyBlend(_batchBlend);

    glBindBuffer(GL_ARRAY_BUFFER, _vertexBuffer);
    // Sends only the vertices in use. Giving the buffer new storage each time lets draws already
    // queued keep their old data.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_vertexCount * sizeof(Vertex)), _vertices.get(), GL_STREAM_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _indexBuffer);
    glEnableVertexAttribArray(ATTRIBUTE_POSITION);
    glEnableVertexAttribArray(ATTRIBUTE_UV);
    glEnableVertexAttribArray(ATTRIBUTE_COLOR);
    glVertexAttribPointer(ATTRIBUTE_POSITION, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<void*>(offsetof(Vertex, x)));
    glVertexAttribPointer(ATTRIBUTE_UV, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, u)));
    // Normalised, so colour bytes from 0 to 255 reach the shader as 0 to 1.
    glVertexAttribPointer(ATTRIBUTE_COLOR, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex),
                          reinterpret_cast<void*>(offsetof(Vertex, color)));
    // A smoothed texture drawn sharp for this batch only: its filter is put back at once.
    const bool sharpened = _batchSharp && _batchTexture->smoothing();
    // The filter belongs to the texture, not to the draw call, so it would otherwise stay for
    // later batches with the same texture.
    if (sharpened) setFilter(GL_NEAREST);
    // Four vertices make six indices: two quads are 8 vertices and 12 indices. The null pointer
    // means the start of the bound index buffer.
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(_vertexCount / 4 * 6), GL_UNSIGNED_SHORT, nullptr);
    if (sharpened) setFilter(GL_LINEAR);
    ++_frameStats.drawCalls;
    _vertexCount = 0;
}

Bitmap Renderer::readPixels(int x, int y, int width, int height) {
    // Quads still waiting would otherwise be absent from the picture.
    flush();
    Bitmap bitmap(width, height);
    if (_targets.empty()) return bitmap;
    const Target& target = _targets.back();
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    if (target.texture != nullptr) {
        // A target's first row is also GL's first, so no turning over is needed.
        glReadPixels(x, y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, bitmap.data());
        return bitmap;
    }
    // The window's rows run bottom first.
    Bitmap flipped(width, height);
    glReadPixels(x, _windowHeight - y - height, width, height, GL_RGBA, GL_UNSIGNED_BYTE, flipped.data());
    const std::size_t row = static_cast<std::size_t>(width) * 4;
    for (int r = 0; r < height; ++r) {
        // With a height of 3, row 0 of the result comes from row 2 as read, and row 2 from row 0.
        std::copy(flipped.data() + static_cast<std::size_t>(height - 1 - r) * row,
                  flipped.data() + static_cast<std::size_t>(height - r) * row, bitmap.data() + static_cast<std::size_t>(r) * row);
    }
    return bitmap;
}

}  // namespace rez
