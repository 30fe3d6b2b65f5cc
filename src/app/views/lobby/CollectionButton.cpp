/*
 * Letters a button's two pictures and keeps the matching label in view. setText() draws or redraws
 * both labels through drawLabel(), while setEnabled() and changeState() let the base act first and
 * then call showLabelOfState(), which picks the label by the resulting state and moves the overlay
 * with the body.
 */
#include "app/views/lobby/CollectionButton.hpp"

#include "engine/display/Image.hpp"
#include "engine/display/Texture.hpp"
#include "platform/utils/common/TextureUtil.hpp"

namespace rez {

CollectionButton::CollectionButton(TextureUtil& textureUtil, std::shared_ptr<Texture> pDefaultState,
                                   std::shared_ptr<Texture> pDownState, std::shared_ptr<Texture> pZoneTexture,
                                   double pScaleFactor, std::optional<Point> pDefaultCoords)
    : ZoneButton(std::move(pDefaultState), std::move(pZoneTexture), pDefaultCoords),
      _textureUtil(&textureUtil),
      _sf(pScaleFactor) {
    if (pDownState) setDownState(std::move(pDownState));
}

CollectionButton::~CollectionButton() = default;

std::shared_ptr<Image> CollectionButton::drawLabel(std::shared_ptr<Image> label, double size, const Texture& picture,
                                                   double bandMiddle) {
    GradientTextLook look;
    // The size is cut to a whole number: 13 at a factor of 1.5 is 19.5 and gives 19.
    look.size = static_cast<int>(size * _sf);
    look.colors = {LABEL_COLOUR};
    look.bold = true;
    std::shared_ptr<Texture> texture = _textureUtil->createGradientedText(_text, look);
    if (label) {
        std::shared_ptr<Texture> old = label->texture();
        label->setTexture(texture);
        label->readjustSize();
        // The old texture is released only after the label has taken the new one, so the label is
        // never left with a released picture.
        if (old) old->release();
    } else {
        label = std::make_shared<Image>(texture);
        label->setTouchable(false);
        addElement(label);
    }
    // A new text may have another width, so the middle is worked out again on each lettering.
    label->setPivot(label->width() / 2, label->height() / 2);
    label->setPosition(picture.width() / 2, static_cast<float>(static_cast<int>(picture.height() * bandMiddle)));
    return label;
}

void CollectionButton::setText(const std::string& pText) {
    _text = pText;
    // The up band's middle is 0.593 + 0.18 / 2 = 0.683 and the down band's 0.657; on pictures 100
    // high the labels stand at 68 and 65.
    const double upMiddle = TEXT_BG_OUT_START_Y + (TEXT_BG_OUT_END_Y - TEXT_BG_OUT_START_Y) / 2;
    const double downMiddle = TEXT_BG_DOWN_START_Y + (TEXT_BG_DOWN_END_Y - TEXT_BG_DOWN_START_Y) / 2;
    _upLabel = drawLabel(_upLabel, UP_FONT_SIZE, *_upState, upMiddle);
    // Without a pressed picture the down label is laid out on the up one, still at the down band's
    // height.
    _downLabel = drawLabel(_downLabel, DOWN_FONT_SIZE, _downState ? *_downState : *_upState, downMiddle);
    // Off and on again, so that the body shows the freshly lettered up picture.
    setEnabled(false);
    setEnabled(true);
}

void CollectionButton::setEnabled(bool enabled) {
    ZoneButton::setEnabled(enabled);
    showLabelOfState();
}

void CollectionButton::changeState(TouchPhase phase, bool trigger) {
    ZoneButton::changeState(phase, trigger);
    // The base call may leave the button disposed, and then the labels are left alone.
    if (!disposed()) showLabelOfState();
}

void CollectionButton::showLabelOfState() {
    const bool down = currentState() == DOWN;
    const float x = _body ? _body->x() : 0;
    const float y = _body ? _body->y() : 0;
    // The labels ride on the body, which a press moves by the body offset.
    if (_overlay) _overlay->setPosition(x, y);
    if (_upLabel) _upLabel->setVisible(!down);
    if (_downLabel) _downLabel->setVisible(down);
}

void CollectionButton::dispose() {
    if (disposed()) return;
    // The overlay gives back the labels' textures with the rest of the button.
    _upLabel.reset();
    _downLabel.reset();
    ZoneButton::dispose();
}

}  // namespace rez
