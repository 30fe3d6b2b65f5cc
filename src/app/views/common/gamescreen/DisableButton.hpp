#pragma once

#include <memory>
#include <string>

#include "platform/ui/Button.hpp"

namespace rez {

/// A table button whose "disabled" state is a grey look only: greyed, it still reports presses, so that a press
/// on something the player cannot afford is answered rather than swallowed.
class DisableButton : public Button {
public:
    explicit DisableButton(std::shared_ptr<Texture> texture, const std::string& text = {}, Rgb fontColor = 0);
    ~DisableButton() override;

    /// False greys the button out with a fresh desaturation, true takes the grey away. The button stays enabled
    /// either way, so `enabled()` always reads true and presses go on raising "triggered".
    void setEnabled(bool enabled) override;
    /// The look alone tells a greyed button.
    bool greyedOut() const { return filter() != nullptr; }
    /// The picture of the body at rest, whose size the table places the button by.
    const std::shared_ptr<Texture>& upState() const { return _upState; }
};

}  // namespace rez
