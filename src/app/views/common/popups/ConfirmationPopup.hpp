#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "app/views/common/popups/AbstractPopup.hpp"

namespace rez {

class EventContext;
class Image;
class Scale3ZoneButton;
class ThreeSlice;
class ZoneButton;

/// "Are you sure?" before the player leaves something: the question, the rule and a line that says what leaving
/// costs, over "Keep Playing" and the answer that goes ahead. The answer and the Back key confirm, since the Back
/// that asked is answered by the next one; "Keep Playing" and the close button decline.
class ConfirmationPopup : public AbstractPopup {
public:
    ~ConfirmationPopup() override;

    void postConstruct() override;

    const std::shared_ptr<ZoneButton>& closeButton() const { return _closeButton; }
    const std::shared_ptr<Scale3ZoneButton>& keepPlayingButton() const { return _keepPlayingButton; }
    const std::shared_ptr<Scale3ZoneButton>& answerButton() const { return _answerButton; }

protected:
    /// `answer` is the words on the button that goes ahead.
    ConfirmationPopup(const PopupClass& popupClass, SharedPopupOptions options, std::string answer);

    /// What the question is made of, built but not yet placed; the tray lies on the backdrop, which is flattened
    /// once they are placed.
    struct Parts {
        /// The panel's measured size.
        float width;
        float height;
        ThreeSlice* tray;
        Image& title;
        Image& rule;
        Image& consequence;
        ZoneButton& close;
        Scale3ZoneButton& keepPlaying;
        Scale3ZoneButton& answer;
    };

    /// The caption of the run-time text atlas under the rule.
    virtual std::string_view consequenceKey() const = 0;
    /// Places the parts on the popup, whose origin is the panel's middle. Here the words stand in a column from
    /// the panel's top and the answers on the tray along the gradient's foot; a question may lay itself out
    /// otherwise.
    virtual void arrange(const Parts& parts, double sf) const;
    void onKeyBackPressed() override { confirm(); }

private:
    /// The answers come up from the buttons; other buttons' presses pass by.
    void onTriggered(const NoPayload& none, EventContext& context);

    std::string _answer;
    std::shared_ptr<ZoneButton> _closeButton;
    std::shared_ptr<Scale3ZoneButton> _keepPlayingButton;
    std::shared_ptr<Scale3ZoneButton> _answerButton;
};

}  // namespace rez
