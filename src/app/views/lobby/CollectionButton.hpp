#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/ui/ZoneButton.hpp"

namespace rez {

class TextureUtil;

/// The one-against-one lobby's collection button: a chest whose band carries the player's progress in the centred
/// location's collection, lettered once for the up picture and once, smaller, for the pressed one.
class CollectionButton : public ZoneButton {
public:
    // The label band of each picture, as parts of its height.
    static constexpr double TEXT_BG_OUT_START_Y = 0.593;
    static constexpr double TEXT_BG_OUT_END_Y = 0.773;
    static constexpr double TEXT_BG_DOWN_START_Y = 0.584;
    static constexpr double TEXT_BG_DOWN_END_Y = 0.73;
    // Design pixels.
    static constexpr double UP_FONT_SIZE = 13;
    static constexpr double DOWN_FONT_SIZE = 10;
    static constexpr unsigned LABEL_COLOUR = 0x933500;

    /// `textureUtil` draws the labels under the lobby's token and must outlive the button.
    CollectionButton(TextureUtil& textureUtil, std::shared_ptr<Texture> pDefaultState, std::shared_ptr<Texture> pDownState,
                     std::shared_ptr<Texture> pZoneTexture, double pScaleFactor,
                     std::optional<Point> pDefaultCoords = std::nullopt);
    ~CollectionButton() override;

    /// Letters both pictures with `pText`; the button ends enabled, whatever it was before.
    void setText(const std::string& pText);
    const std::string& text() const { return _text; }
    /// The label of the picture shown now; none before the first text.
    const std::shared_ptr<Image>& upLabel() const { return _upLabel; }
    const std::shared_ptr<Image>& downLabel() const { return _downLabel; }

    void setEnabled(bool enabled) override;
    void dispose() override;

protected:
    void changeState(TouchPhase phase, bool trigger) override;

private:
    std::shared_ptr<Image> drawLabel(std::shared_ptr<Image> label, double size, const Texture& picture, double bandMiddle);
    /// Shows the label that belongs to the picture in the body.
    void showLabelOfState();

    TextureUtil* _textureUtil;
    double _sf;
    std::string _text;
    std::shared_ptr<Image> _upLabel;
    std::shared_ptr<Image> _downLabel;
};

}  // namespace rez
