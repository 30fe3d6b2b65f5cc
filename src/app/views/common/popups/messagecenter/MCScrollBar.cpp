/*
 * Keeps a thumb of fixed natural length on an unseen track and slides it in proportion to the
 * value. make() builds the vertical bar for the lists, and layout() sizes the track and thumb and
 * places the thumb.
 */
#include "app/views/common/popups/messagecenter/MCScrollBar.hpp"

#include <algorithm>

#include "engine/assets/TextureAtlas.hpp"
#include "engine/core/Numbers.hpp"
#include "engine/display/Image.hpp"
#include "engine/display/Quad.hpp"

namespace rez {

MCScrollBar::MCScrollBar(ScrollDirection direction, std::shared_ptr<DisplayObject> track, std::shared_ptr<DisplayObject> thumb,
                         float minimumThumbLength)
    : ScrollBar(direction, std::move(track), std::move(thumb)), _minimumThumbLength(minimumThumbLength) {}

std::shared_ptr<MCScrollBar> MCScrollBar::make(const TextureAtlas& atlas, double sf) {
    const auto breadth = static_cast<float>(truncateToInt(MIN_BREADTH * sf));
    // The track only catches touches: the thumb alone is seen.
    auto track = std::make_shared<Quad>(breadth, breadth, 0x000000);
    track->setAlpha(0);
    auto thumb = std::make_shared<Image>(atlas.texture("scroll-tiny-thumb"));
    thumb->setWidth(static_cast<float>(THUMB_WIDTH * sf));
    thumb->setHeight(static_cast<float>(THUMB_HEIGHT * sf));
    // Read after the height is set, so the least length equals the full one and bars made here are
    // not squeezed.
    const float least = thumb->height();
    return std::make_shared<MCScrollBar>(ScrollDirection::Vertical, std::move(track), std::move(thumb), least);
}

void MCScrollBar::layout() {
    const bool horizontal = direction() == ScrollDirection::Horizontal;
    DisplayObject& bar = track();
    DisplayObject& knob = thumb();
    if (length() > 0) horizontal ? bar.setWidth(length()) : bar.setHeight(length());
    const float range = maximum() - minimum();
    // With nothing to scroll the thumb is hidden, and the return below keeps the range from being
    // a zero divisor.
    knob.setVisible(range > 0);
    if (range <= 0) return;
    const float trackLength = length();
    const float natural = thumbNaturalLength();
    float thumbLength = natural;
    // Only a value beyond the range (a list pulled past its end) squeezes the thumb.
    const float overshoot = std::max(minimum() - value(), value() - maximum());
    if (overshoot > 0 && trackLength > 0) {
        // For a track of 200, a thumb of 40, a range of 400 and an overshoot of 50, spare is 40
        // and the thumb loses 40 * 50 / 80 = 25, leaving 15 unless the least length is greater. A
        // least length of 0 keeps the natural one.
        const float spare = std::min(trackLength - natural, natural);
        thumbLength -= spare * overshoot / (range * natural / trackLength);
        thumbLength = std::max(thumbLength, _minimumThumbLength > 0 ? _minimumThumbLength : natural);
    }
    horizontal ? knob.setWidth(thumbLength) : knob.setHeight(thumbLength);
    const float free = trackLength - thumbLength;
    // The thumb travels over the track left free: with 160 free, a value of 100 in 0 to 400 puts
    // it at 40. Values past either end stop at the track's ends, and a thumb longer than the track
    // stays at 0, as the upper bound may not drop below the lower.
    const float along = std::clamp(free * (value() - minimum()) / range, 0.0f, std::max(0.0f, free));
    if (horizontal) {
        knob.setPosition(along, (bar.height() - knob.height()) / 2);
    } else {
        knob.setPosition((bar.width() - knob.width()) / 2, along);
    }
}

}  // namespace rez
