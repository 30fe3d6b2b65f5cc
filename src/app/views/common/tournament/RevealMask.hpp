#pragma once

#include <memory>
#include <string>

#include "engine/geom/Geometry.hpp"
#include "engine/image/Bitmap.hpp"

namespace rez {

class DynamicAsset;
class IAssetsManager;
class Image;
class MaskedSprite;

/// A mask that is only ever painted on: it starts fully transparent and each painted rectangle is added to what
/// it shows, so that whatever a reveal has uncovered stays uncovered. After each paint it becomes a new run-time
/// texture of the owning view and the new mask of its masked layer.
class RevealMask {
public:
    /// A transparent mask of `width` x `height` stage pixels for `layer`; its textures belong to `viewToken`.
    RevealMask(MaskedSprite& layer, int width, int height, IAssetsManager& assets, std::string viewToken);
    ~RevealMask();
    RevealMask(const RevealMask&) = delete;
    RevealMask& operator=(const RevealMask&) = delete;

    /// Adds an opaque rectangle with corners rounded by an ellipse `ellipse` pixels across; what falls outside the
    /// mask is dropped. The mask is applied at once.
    void paint(const Rect& area, float ellipse = 0);
    /// Makes the present pixels the layer's mask and has its next frame compose with it.
    void apply();

    int width() const { return _bitmap.width(); }
    int height() const { return _bitmap.height(); }
    /// The opacity of one pixel, 0 to 255.
    int alphaAt(int x, int y) const;

private:
    MaskedSprite& _layer;
    Bitmap _bitmap;
    IAssetsManager& _assets;
    std::string _viewToken;
    std::shared_ptr<Image> _image;
    std::shared_ptr<DynamicAsset> _shown;
    int _paints = 0;
};

}  // namespace rez
