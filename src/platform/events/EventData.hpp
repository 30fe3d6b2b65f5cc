#pragma once

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace rez {

class ClassDescriptor;
class RespUserItemsVO;
class StoreProduct;
struct MatchEndOptions;

/// Parsed outside JSON as it came. It is shared because one reply goes to an event and a callback, and
/// never changed once parsed; listeners read it through `JsonReader`.
using SharedJson = std::shared_ptr<const nlohmann::json>;

/// The success of a back-end call: the whole reply object (`d`, `h`, `c`, `e`) with the `request_id`
/// that the client adds. Replays of saved state take the same shape.
struct ServerReply {
    SharedJson reply;
};

/// The player's owned items as the REST client typed them, or as the saved state gives them back.
struct UserItemsReply {
    std::shared_ptr<const RespUserItemsVO> items;
};

/// An entry of a reply's server-event list, raised as an event of its own: the entry's `d`, or none.
struct ServerEventData {
    SharedJson d;
};

/// A file fetched by address: parsed JSON for a text load, the bytes for a binary one, and nothing for
/// an empty text body or a load asked to carry no body.
struct UrlLoaded {
    std::string requestUrl;
    std::variant<std::monostate, SharedJson, std::vector<std::uint8_t>> body;
};

/// The end of a live match, or of the second tutorial game, as the result screens see it. Several
/// holders share one record; a null pointer where the match had none.
using MatchEndData = std::shared_ptr<MatchEndOptions>;

/// One card of the table, by its id. Cards are found by id in the match model that raised the event.
struct CardItem {
    int item = 0;
};

/// Several cards of the table, by id.
struct CardList {
    std::vector<int> cards;
};

/// What a popup reports when it is confirmed or declined. The popup queue passes it on as the payload of
/// the request's own confirm or decline event when that event takes one; each field is set only by the
/// popups that report it.
struct PopupResult {
    /// The class of the popup that reports, where its listeners must tell popups apart.
    const ClassDescriptor* popup = nullptr;
    /// The rematch popup: play again against the same opponent.
    std::optional<bool> playAgain;
    /// The live countdown: the player gave up waiting.
    std::optional<bool> matchCancelled;
    /// Tutorial steps: the step that completed, the step to show next at once, and what the step showed.
    std::optional<std::string> tutorialKey;
    std::optional<std::string> nextTutorialKey;
    std::optional<std::string> message;
    std::optional<bool> hasBackground;
    /// A hint's trigger named cards; its completion carries them on.
    std::optional<std::vector<int>> cards;
    /// The purchase's popup: the store type of the product bought ("coins_store", "low_coins_store", ...).
    std::optional<std::string> storeType;
    /// The purchase-failed popup: the product to buy again.
    std::shared_ptr<const StoreProduct> product;
    /// The tournament's result scenes: the result of the match they showed.
    MatchEndData matchEndOptions;
};

}  // namespace rez
