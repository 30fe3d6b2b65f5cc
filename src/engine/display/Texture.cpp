/*
 * Builds textures as rectangles of a shared GPU texture and converts between its pixels and stage
 * units. A cut copies its parent's GPU pointer and scale and adds the parent's offset, so a region
 * of a region refers straight to GPU pixels and does not need its parent afterwards.
 */
#include "engine/display/Texture.hpp"

namespace rez {

std::shared_ptr<Texture> Texture::fromGpu(std::shared_ptr<GpuTexture> gpu, float scale) {
    auto texture = std::make_shared<Texture>();
    texture->_pixelRegion =
        Rect{0, 0, gpu ? static_cast<float>(gpu->width()) : 0.0f, gpu ? static_cast<float>(gpu->height()) : 0.0f};
    texture->_gpu = std::move(gpu);
    texture->_ownsGpu = true;
    // A scale that is not positive becomes 1, as width() and height() divide by it.
    texture->_scale = scale > 0 ? scale : 1.0f;
    return texture;
}

std::shared_ptr<Texture> Texture::region(const std::shared_ptr<Texture>& parent, const Rect& region, std::optional<Rect> frame) {
    auto texture = std::make_shared<Texture>();
    texture->_gpu = parent->_gpu;
    texture->_scale = parent->_scale;
    const float s = parent->_scale;
    // With a parent at pixel 100 and scale 2, a region at 10 that is 20 wide starts at pixel 120
    // and spans 40.
    texture->_pixelRegion =
        Rect{parent->_pixelRegion.x + region.x * s, parent->_pixelRegion.y + region.y * s, region.width * s, region.height * s};
    texture->_frame = frame;
    return texture;
}

float Texture::width() const { return _frame ? _frame->width : _pixelRegion.width / _scale; }
float Texture::height() const { return _frame ? _frame->height : _pixelRegion.height / _scale; }

const UvRect& Texture::uv() const {
    const int width = _gpu ? _gpu->width() : 0;
    const int height = _gpu ? _gpu->height() : 0;
    // The cached sides start at -1, so the first call computes even with no GPU texture, where
    // both sides are 0.
    if (width == _uvWidth && height == _uvHeight) return _uv;
    _uvWidth = width;
    _uvHeight = height;
    if (width == 0 || height == 0) {
        _uv = {};
    } else {
        const auto w = static_cast<float>(width);
        const auto h = static_cast<float>(height);
        _uv = UvRect{_pixelRegion.x / w, _pixelRegion.y / h, _pixelRegion.right() / w, _pixelRegion.bottom() / h};
    }
    return _uv;
}

void Texture::release() {
    if (_gpu && _ownsGpu) _gpu->release();
}

}  // namespace rez
