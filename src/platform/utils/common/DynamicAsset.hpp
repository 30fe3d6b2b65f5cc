#pragma once

#include <memory>
#include <string>

namespace rez {

class Bitmap;
class Texture;

/// A texture drawn at run time for one view, kept with the bitmap it was made from, so that the asset manager
/// frees both when the view's assets are released.
class DynamicAsset {
public:
    /// `texture` is made from `bitmap`, or is a region of a larger texture drawn from it. `key` names the
    /// asset in diagnostics.
    DynamicAsset(std::shared_ptr<Bitmap> bitmap, std::shared_ptr<Texture> texture, std::string key);
    DynamicAsset(const DynamicAsset&) = delete;
    DynamicAsset& operator=(const DynamicAsset&) = delete;

    /// Both none once disposed.
    const std::shared_ptr<Bitmap>& bitmapData() const { return _bitmapData; }
    const std::shared_ptr<Texture>& texture() const { return _texture; }
    const std::string& key() const { return _key; }
    bool disposed() const { return _disposed; }
    /// The texture's user has let go of it (a text drawn again in its place): nothing can show it any more.
    bool abandoned() const;

    /// Frees the bitmap and the GPU memory beneath the texture (for a region, that of the picture it was cut
    /// from), so that whatever still shows the texture draws nothing. The user may have released the texture
    /// already; a second dispose does nothing.
    void dispose();

private:
    std::shared_ptr<Bitmap> _bitmapData;
    std::shared_ptr<Texture> _texture;
    bool _disposed = false;
    std::string _key;
};

}  // namespace rez
