#pragma once

#include "engine/wiring/Wireable.hpp"
#include "platform/ui/IPopup.hpp"

namespace rez {

/// The popup catalogue: the class that plays each popup role, so that the game queues popups by role and never
/// names their classes. It is filled when made and never changes. Registered as "PopupProvider"; readers inject
/// it by this type.
class AbstractPopupProvider : public Wireable {
public:
    AbstractPopupProvider();
    ~AbstractPopupProvider() override;

    /// A message with a title, a text and an optional delay after which it closes itself.
    const PopupClass& genericPopup() const { return *_genericPopup; }
    /// The confirmation of leaving the game.
    const PopupClass& quitConfirmationPopup() const { return *_quitConfirmationPopup; }
    /// The offer of a practice game while the servers cannot be reached.
    const PopupClass& noNetworkPopup() const { return *_noNetworkPopup; }
    /// The forced update offer.
    const PopupClass& updateApplicationOfferPopup() const { return *_updateApplicationOfferPopup; }
    /// The invisible place holder in a popup queue.
    const PopupClass& emptyPopup() const { return *_emptyPopup; }

private:
    const PopupClass* _genericPopup;
    const PopupClass* _quitConfirmationPopup;
    const PopupClass* _noNetworkPopup;
    const PopupClass* _updateApplicationOfferPopup;
    const PopupClass* _emptyPopup;
};

}  // namespace rez
