#pragma once

#include <array>
#include <memory>
#include <string>
#include <string_view>

#include "engine/wiring/Bound.hpp"
#include "engine/wiring/Inject.hpp"
#include "engine/wiring/Wireable.hpp"

namespace rez {

namespace rules {
struct Card;
}

class EventDispatcher;
class FrameClock;
class IAssetsManager;
class IMatchContext;
class OneSidedCard;
class Texture;
class TextureAtlas;

/// Makes the view of each card of a match from its record, registered as "CardsFactory". It takes the
/// card pictures from the atlas "cards-and-commons" and the back from the selected location once the game
/// screen's assets are in, and shares those pictures with every card it makes until the screen goes.
class CardsFactory : public Wireable {
public:
    // The card types as spread documents name them.
    static constexpr std::string_view STANDARD_CARD = "standard";
    static constexpr std::string_view GOLD_CARD = "gold";
    static constexpr std::string_view MATCH_TWICE_CARD = "lock_x2";
    static constexpr std::string_view KEY_SINGLE_CARD = "key_single";
    static constexpr std::string_view KEY_GROUP_CARD = "key_group";
    static constexpr std::string_view LOCK_SINGLE_CARD = "lock_single";
    static constexpr std::string_view LOCK_GROUP_CARD = "lock_group";
    // The suit letters and the joker's value.
    static constexpr std::string_view CARD_SUIT_SPADES = "s";
    static constexpr std::string_view CARD_SUIT_DIAMONDS = "d";
    static constexpr std::string_view CARD_SUIT_HEARTS = "h";
    static constexpr std::string_view CARD_SUIT_CLUBS = "c";
    static constexpr std::string_view CARD_JOKER = "j";

    // The pictures of the atlas.
    static constexpr std::string_view CARD_BLANK_BACKGROUND = "card-blank-background";
    static constexpr std::string_view CARD_SHIRT_GOLDEN = "golden-shirt";
    static constexpr std::string_view CARD_SHIRT_SINGLE_LOCK = "single-lock-shirt";
    static constexpr std::string_view CARD_SHIRT_UNDER_LOCK = "underlock-card-shirt";
    static constexpr std::string_view CARD_SHIRT_MULTI_LOCK = "multi-lock-shirt";
    static constexpr std::string_view CARD_SHIRT_SINGLE_KEY = "single-key-shirt";
    static constexpr std::string_view CARD_SHIRT_MULTI_KEY = "multi-key-shirt";
    static constexpr std::string_view MATCH_OVERLAY = "match-twice-flag";
    static constexpr std::string_view KEY_OVERLAY = "multi-key-overlay";
    static constexpr std::string_view CARD_FACE_SHADE = "card-shade";
    static constexpr std::string_view CARD_SHIRT_SHADE = "usual-shirt-shade";
    static constexpr std::string_view CARD_GLOW_RED = "card_glow_red";
    static constexpr std::string_view CARD_GLOW_PURPLE = "card_glow_purple";
    static constexpr std::string_view CARD_OUTLINE_RED = "card_outline_red";
    static constexpr std::string_view BIG_JOKER = "card-value-big-red-joker";
    static constexpr std::string_view SMALL_JOKER = "card-value-small-black-joker";

    /// The picture of a value's rank: "card-value-big-red-12", "card-value-small-black-0".
    static std::string valueTextureName(bool big, bool red, int rank);
    /// The picture of a suit, by its letter ("suit-symbol-dimonds" for "d"); empty for no suit.
    static std::string_view suitTextureName(char suit);

    /// The three pictures a value prints; a joker has no suit, a value that names no card has none.
    struct ValueSymbols {
        std::shared_ptr<Texture> big;
        std::shared_ptr<Texture> small;
        std::shared_ptr<Texture> suit;
    };

    CardsFactory();
    ~CardsFactory() override;

    /// Fills its pictures at each load of the game screen's assets.
    void postConstruct() override;
    void preDestroy() override;

    /// A new view for the record, or none while the pictures are not there.
    std::shared_ptr<OneSidedCard> createCard(const rules::Card& card) const;
    /// Forgets every picture: no card can be made until the game screen's assets are loaded again.
    void clearTextures();
    bool built() const { return _textures != nullptr; }
    /// The pictures of a value ("h-12", "j"); none of them while not built.
    ValueSymbols symbolsOf(std::string_view value) const;

private:
    struct Textures;

    void buildTextures();

    std::unique_ptr<Textures> _textures;

    Inject<EventDispatcher> _events;
    Inject<FrameClock> _clock;
    Inject<IAssetsManager> _assets;
    /// Asked for its location at each load: the shell may select it and show the table in one frame.
    Inject<IMatchContext> _match;
    Bound<double> _sf;
};

}  // namespace rez
