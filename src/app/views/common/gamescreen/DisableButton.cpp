#include "app/views/common/gamescreen/DisableButton.hpp"

#include "app/views/common/UiFactory.hpp"
#include "engine/display/ColorMatrixFilter.hpp"

namespace rez {

DisableButton::DisableButton(std::shared_ptr<Texture> texture, const std::string& text, Rgb fontColor)
    : Button(std::move(texture), text, fontColor) {}

DisableButton::~DisableButton() = default;

void DisableButton::setEnabled(bool enabled) {
    // Replacing the filter releases the one before, so greying twice leaves one desaturation.
    setFilter(enabled ? nullptr : UiFactory::getDesaturation());
    Button::setEnabled(true);
}

}  // namespace rez
