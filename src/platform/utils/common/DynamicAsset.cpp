#include "platform/utils/common/DynamicAsset.hpp"

#include <utility>

#include "engine/display/Texture.hpp"
#include "engine/image/Bitmap.hpp"
#include "engine/render/GpuTexture.hpp"

namespace rez {

DynamicAsset::DynamicAsset(std::shared_ptr<Bitmap> bitmap, std::shared_ptr<Texture> texture, std::string key)
    : _bitmapData(std::move(bitmap)), _texture(std::move(texture)), _key(std::move(key)) {}

bool DynamicAsset::abandoned() const { return _disposed || !_texture || _texture->released(); }

void DynamicAsset::dispose() {
    if (_disposed) return;
    _bitmapData.reset();
    // A region owns nothing itself, so its picture's GPU texture is released in its place.
    if (_texture && _texture->sharedGpu()) _texture->sharedGpu()->release();
    _texture.reset();
    _disposed = true;
}

}  // namespace rez
