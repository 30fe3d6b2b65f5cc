#pragma once

#include <memory>

#include "engine/controls/ScrollBar.hpp"

namespace rez {

class TextureAtlas;

/// The slim scroll bar of the message center's lists: a small thumb of its own size that slides along an
/// invisible track, rather than one that grows with the share of the list in view.
class MCScrollBar : public ScrollBar {
public:
    // Design pixels.
    static constexpr double MIN_BREADTH = 12;
    static constexpr double THUMB_WIDTH = 7;
    static constexpr double THUMB_HEIGHT = 38;

    MCScrollBar(ScrollDirection direction, std::shared_ptr<DisplayObject> track, std::shared_ptr<DisplayObject> thumb,
                float minimumThumbLength);

    /// The bar of the message center's lists: the thumb "scroll-tiny-thumb" of `atlas`, at least 12 design pixels across.
    static std::shared_ptr<MCScrollBar> make(const TextureAtlas& atlas, double sf);

protected:
    void layout() override;

private:
    float _minimumThumbLength;
};

}  // namespace rez
