/*
 * Renders an object into a texture and hands that texture to drawPicture, which a subclass
 * supplies. The object's bounds are taken into target pixels, widened by the padding, clipped to
 * the target and rounded outwards to whole pixels; the object is then drawn shifted so that this
 * area starts at the texture's origin. A subclass can avoid all this by drawing in renderDirectly
 * and returning true. Textures are kept by index, with index 0 taken by the object's own picture.
 */
#include "engine/display/OffscreenFilter.hpp"

#include <cmath>

#include "engine/display/DisplayObject.hpp"
#include "engine/render/GpuTexture.hpp"
#include "engine/render/Renderer.hpp"

namespace rez {

namespace {
// Pictures grow in steps, so that an object whose size changes a little each frame does not make a new one each frame.
constexpr int SURFACE_STEP = 64;
// Gives the next multiple of the step: 64 stays 64, 65 becomes 128.
int roundUp(int value) { return (value + SURFACE_STEP - 1) / SURFACE_STEP * SURFACE_STEP; }
}  // namespace

void OffscreenFilter::render(DisplayObject& object, Renderer& renderer, const RenderState& state) {
    if (renderDirectly(object, renderer, state)) return;
    const float pad = std::ceil(padding());
    Rect area = state.matrix.transformRect(object.bounds(&object));
    area = Rect{area.x - pad, area.y - pad, area.width + 2 * pad, area.height + 2 * pad};
    // What lies outside the target cannot be seen: no picture is made for it.
    area = area.intersected(Rect{0, 0, static_cast<float>(renderer.targetWidth()), static_cast<float>(renderer.targetHeight())});
    const float left = std::floor(area.x), top = std::floor(area.y);
    area = Rect{left, top, std::ceil(area.right()) - left, std::ceil(area.bottom()) - top};
    if (area.empty()) return;

    GpuTexture& picture = surface(0, static_cast<int>(area.width), static_cast<int>(area.height));
    renderer.pushRenderTarget(picture, true);
    // Only the matrix is carried over. The alpha and blend mode of `state` go to drawPicture
    // instead, so they are not applied to the object inside its picture.
    RenderState inPicture;
    inPicture.matrix = state.matrix.followedBy(Matrix{1, 0, 0, 1, -area.x, -area.y});
    object.render(renderer, inPicture);
    renderer.popRenderTarget();
    drawPicture(renderer, picture, area, state);
}

bool OffscreenFilter::renderDirectly(DisplayObject&, Renderer&, const RenderState&) { return false; }

// The reference stays good when another index is added, but a larger request for the same index
// releases the texture behind it.
GpuTexture& OffscreenFilter::surface(std::size_t index, int width, int height) {
    if (_surfaces.size() <= index) _surfaces.resize(index + 1);
    auto& held = _surfaces[index];
    if (!held || held->released() || held->width() < width || held->height() < height) {
        // Neither side shrinks when the texture is replaced: one of 128 x 64 asked for 100 x 200
        // becomes 128 x 256. This keeps alternating wide and tall requests from remaking it each
        // time.
        const int w = roundUp(std::max(width, held ? held->width() : 0));
        const int h = roundUp(std::max(height, held ? held->height() : 0));
        if (held) held->release();
        held = GpuTexture::renderTarget(w, h);
    }
    return *held;
}

void OffscreenFilter::drawArea(Renderer& renderer, GpuTexture& picture, const Rect& area, float alpha, BlendMode blend,
                               Effect* effect) {
    Vertex* corners = renderer.appendQuad(&picture, blend, effect);
    if (corners == nullptr) return;
    // The texture is often larger than the area, so only its used part is shown: 100 pixels of a
    // 128 wide texture give u = 0.78125.
    const float u = area.width / static_cast<float>(picture.width());
    const float v = area.height / static_cast<float>(picture.height());
    const std::uint32_t color = premultipliedColor(0xFFFFFF, alpha);
    corners[0] = Vertex{area.x, area.y, 0, 0, color};
    corners[1] = Vertex{area.right(), area.y, u, 0, color};
    corners[2] = Vertex{area.x, area.bottom(), 0, v, color};
    corners[3] = Vertex{area.right(), area.bottom(), u, v, color};
}

// The filter can be used again afterwards, as surface makes new textures on demand.
void OffscreenFilter::dispose() {
    for (auto& held : _surfaces) {
        if (held) held->release();
    }
    _surfaces.clear();
}

}  // namespace rez
