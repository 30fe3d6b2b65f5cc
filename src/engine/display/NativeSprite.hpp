#pragma once

#include <memory>
#include <vector>

#include "engine/image/Bitmap.hpp"

namespace rez {

/// The runtime's own display list, which draws without the GPU: pictures placed in order, each at its own
/// size or stretched, composed on the CPU into one picture. It is what covers the screen before the GPU
/// display exists and while that display is away.
class NativeSprite {
public:
    struct Child {
        std::shared_ptr<const Bitmap> bitmap;
        float x = 0;
        float y = 0;
        /// The size it is drawn at: its own unless stretched.
        float width = 0;
        float height = 0;
        bool smoothing = false;
    };

    void addBitmap(std::shared_ptr<const Bitmap> bitmap, float x, float y, bool smoothing = false);
    void addStretched(std::shared_ptr<const Bitmap> bitmap, float x, float y, float width, float height, bool smoothing = false);
    const std::vector<Child>& children() const { return _children; }

    /// Once set, the first drawing is kept and every later one at that size is the same picture: for a sprite
    /// that never changes once it is built.
    void setCacheAsBitmap(bool value);
    bool cacheAsBitmap() const { return _cacheAsBitmap; }

    /// The children composed in order, each later one above the earlier ones, into a transparent picture of
    /// `width` x `height` (at least 1 x 1); what reaches past its edges is cut.
    std::shared_ptr<const Bitmap> draw(int width, int height) const;

private:
    std::vector<Child> _children;
    bool _cacheAsBitmap = false;
    mutable std::shared_ptr<const Bitmap> _cached;
};

}  // namespace rez
