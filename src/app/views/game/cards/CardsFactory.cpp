/*
 * Looks up the card textures when the game-screen assets load and builds card views from them on
 * request. The set is made whole on the load event and stays until the next load replaces it or
 * clearTextures drops it; without it createCard returns null. For each card the value is first
 * resolved to its symbols, a common set of pictures is filled in, and the card's type then picks
 * the view class and overrides the pictures that differ. Touchability is settled last, from the
 * draw-pile flag and the blockers.
 */
#include "app/views/game/cards/CardsFactory.hpp"

#include <vector>

#include "app/models/vo/LocationData.hpp"
#include "app/views/game/cards/GoldCard.hpp"
#include "app/views/game/cards/MatchTwiceCard.hpp"
#include "engine/assets/TextureAtlas.hpp"
#include "engine/core/EventDispatcher.hpp"
#include "engine/core/FrameClock.hpp"
#include "engine/display/Image.hpp"
#include "platform/enums/AtlasEnum.hpp"
#include "platform/events/AssetsEvent.hpp"
#include "platform/managers/common/IAssetsManager.hpp"
#include "platform/managers/web/IMatchContext.hpp"
#include "platform/utils/web/EnvironmentUtil.hpp"
#include "rules/Card.hpp"

namespace rez {

using rules::CardType;

/// Every picture a card may show, looked up once a game-screen load and shared by all the cards of it.
struct CardsFactory::Textures {
    /// By colour (black, red) and rank.
    std::array<std::array<std::shared_ptr<Texture>, rules::RANK_COUNT>, 2> big;
    std::array<std::array<std::shared_ptr<Texture>, rules::RANK_COUNT>, 2> small;
    std::shared_ptr<Texture> bigJoker, smallJoker;
    std::shared_ptr<Texture> clubs, diamonds, hearts, spades;
    std::shared_ptr<Texture> locationShirt;
    std::shared_ptr<Texture> face, golden, singleLock, underLock, multiLock, singleKey, multiKey;
    std::shared_ptr<Texture> matchOverlay, keyOverlay, faceShade, shirtShade;
    std::shared_ptr<Texture> glowRed, glowPurple, outlineRed;

    const std::shared_ptr<Texture>& suit(char letter) const {
        // The result is a reference, so the empty answer needs storage that outlives the call; a
        // temporary would dangle.
        static const std::shared_ptr<Texture> none;
        switch (letter) {
            case rules::CARD_SUIT_CLUBS: return clubs;
            case rules::CARD_SUIT_DIAMONDS: return diamonds;
            case rules::CARD_SUIT_HEARTS: return hearts;
            case rules::CARD_SUIT_SPADES: return spades;
            default: return none;
        }
    }
};

namespace {

/// A joker is "j" alone, or any value whose second part is "j".
bool isJoker(std::string_view value) {
    // The second part ends at the next dash or at the end of the value: "x-j" and "x-j-2" are
    // jokers, while "x-jk" is not.
    if (value == rules::CARD_JOKER) return true;
    const auto dash = value.find('-');
    if (dash == std::string_view::npos) return false;
    const auto rest = value.substr(dash + 1);
    return rest.substr(0, rest.find('-')) == rules::CARD_JOKER;
}

}  // namespace

// Big, red and rank 5 give "card-value-big-red-5". Ranks count from 0, as the loops in
// buildTextures do, so the atlas names must too.
std::string CardsFactory::valueTextureName(bool big, bool red, int rank) {
    return std::string("card-value-") + (big ? "big-" : "small-") + (red ? "red-" : "black-") + std::to_string(rank);
}

// These are atlas keys, so each has to match the atlas entry letter for letter.
std::string_view CardsFactory::suitTextureName(char suit) {
    switch (suit) {
        case rules::CARD_SUIT_CLUBS: return "suit-symbol-clubs";
        case rules::CARD_SUIT_DIAMONDS: return "suit-symbol-dimonds";
        case rules::CARD_SUIT_HEARTS: return "suit-symbol-hearts";
        case rules::CARD_SUIT_SPADES: return "suit-symbol-spades";
        default: return {};
    }
}

CardsFactory::CardsFactory()
    : _events(this),
      _clock(this),
      _assets(this, "AssetsManager"),
      _match(this, "MatchManager"),
      _sf(this, "Environment", &EnvironmentUtil::scaleFactor) {}

CardsFactory::~CardsFactory() = default;

void CardsFactory::postConstruct() {
    _events->listen(this, AssetsEvent::GAME_SCREEN_ASSETS_LOADED, &CardsFactory::buildTextures);
}

// Undoes the listen of postConstruct with the same event and method, so the dispatcher holds no
// handler of a destroyed factory.
void CardsFactory::preDestroy() { _events->unlisten(this, AssetsEvent::GAME_SCREEN_ASSETS_LOADED, &CardsFactory::buildTextures); }

void CardsFactory::buildTextures() {
    const auto atlas = _assets->getTextureAtlas(AtlasEnum::CARDS_AND_COMMONS);
    // With no atlas the earlier set, if there is one, stays in use.
    if (!atlas) return;
    auto textures = std::make_unique<Textures>();
    const auto get = [&atlas](std::string_view name) { return atlas->texture(name); };
    for (int colour = 0; colour < 2; ++colour) {
        for (int rank = 0; rank < rules::RANK_COUNT; ++rank) {
            // Index 1 is red and 0 is black; symbolsOf picks by the same rule, so the two must
            // change together.
            textures->big[colour][rank] = get(valueTextureName(true, colour == 1, rank));
            textures->small[colour][rank] = get(valueTextureName(false, colour == 1, rank));
        }
    }
    textures->bigJoker = get(BIG_JOKER);
    textures->smallJoker = get(SMALL_JOKER);
    textures->clubs = get(suitTextureName(rules::CARD_SUIT_CLUBS));
    textures->diamonds = get(suitTextureName(rules::CARD_SUIT_DIAMONDS));
    textures->hearts = get(suitTextureName(rules::CARD_SUIT_HEARTS));
    textures->spades = get(suitTextureName(rules::CARD_SUIT_SPADES));
    // The back follows the location of the game the screen is loaded for, read now rather than from a copy
    // that catches up on the next frame: with the atlas held already, the table comes in the frame of the selection.
    if (const auto location = _match->location()) textures->locationShirt = get(location->shirtID());
    textures->face = get(CARD_BLANK_BACKGROUND);
    textures->golden = get(CARD_SHIRT_GOLDEN);
    textures->singleLock = get(CARD_SHIRT_SINGLE_LOCK);
    textures->underLock = get(CARD_SHIRT_UNDER_LOCK);
    textures->multiLock = get(CARD_SHIRT_MULTI_LOCK);
    textures->singleKey = get(CARD_SHIRT_SINGLE_KEY);
    textures->multiKey = get(CARD_SHIRT_MULTI_KEY);
    textures->matchOverlay = get(MATCH_OVERLAY);
    textures->keyOverlay = get(KEY_OVERLAY);
    textures->faceShade = get(CARD_FACE_SHADE);
    textures->shirtShade = get(CARD_SHIRT_SHADE);
    textures->glowRed = get(CARD_GLOW_RED);
    textures->glowPurple = get(CARD_GLOW_PURPLE);
    textures->outlineRed = get(CARD_OUTLINE_RED);
    // The new set replaces the old only once it is complete, so createCard never sees a
    // half-filled one.
    _textures = std::move(textures);
}

// Drops the factory's own hold on the textures; a texture still held elsewhere lives on through
// its shared pointer. Cards can be made again after the next load.
void CardsFactory::clearTextures() { _textures.reset(); }

CardsFactory::ValueSymbols CardsFactory::symbolsOf(std::string_view value) const {
    if (!_textures) return {};
    // Jokers are settled before the value is parsed, and carry no suit picture.
    if (isJoker(value)) return {_textures->bigJoker, _textures->smallJoker, nullptr};
    const auto face = rules::parseCardFace(value);
    if (!face) return {};
    const int colour = face->red() ? 1 : 0;
    // A red heart of rank 4 takes big[1][4], small[1][4] and the hearts symbol.
    return {_textures->big[colour][face->rank], _textures->small[colour][face->rank], _textures->suit(face->suit)};
}

std::shared_ptr<OneSidedCard> CardsFactory::createCard(const rules::Card& card) const {
    // Callers must be ready for null, which is the answer before the first load and after
    // clearTextures.
    if (!_textures) return nullptr;
    const Textures& t = *_textures;
    const double sf = *_sf;
    const ValueSymbols symbols = symbolsOf(card.value.value_or(std::string()));
    CardPictures pictures{.shirt = t.locationShirt,
                          .shirtShade = t.shirtShade,
                          .face = t.face,
                          .faceShade = t.faceShade,
                          .bigValue = symbols.big,
                          .smallValue = symbols.small,
                          .suit = symbols.suit,
                          .overlay = nullptr};
    std::shared_ptr<OneSidedCard> view;
    // A typeless card is built face down whatever its own flag says, without shades. It returns
    // early because the touch rule at the end could otherwise make it touchable.
    if (card.typeless) {
        pictures.shirtShade = nullptr;
        pictures.faceShade = nullptr;
        view = std::make_shared<TwoSidedCard>(card.id, pictures, true, sf);
        view->setTouchable(false);
        return view;
    }
    // Every type needs a case that sets the view, since the touch rule after the switch
    // dereferences it.
    switch (card.type) {
        case CardType::Gold: {
            // Kept as a GoldCard until the glows are set, because the base pointer is all that
            // remains afterwards. The gold card and the single key take a back and a shade only,
            // so the value's symbols go unused for them.
            auto gold = std::make_shared<GoldCard>(card.id, t.golden, t.shirtShade, sf);
            gold->setGlowTextures(t.glowRed, t.glowPurple, t.outlineRed, *_clock);
            view = gold;
            break;
        }
        case CardType::KeySingle: view = std::make_shared<OneSidedCard>(card.id, t.singleKey, t.shirtShade, sf); break;
        case CardType::KeyGroup:
            // A key-group card keeps the ordinary face and value, and differs by its back and the
            // overlay.
            pictures.shirt = t.multiKey;
            pictures.overlay = t.keyOverlay;
            view = std::make_shared<FaceOverlayCard>(card.id, pictures, card.faceDown, sf);
            break;
        case CardType::LockSingle:
        case CardType::LockGroup:
            // Both locks are ordinary two-sided cards told apart by the back alone.
            pictures.shirt = card.type == CardType::LockSingle ? t.singleLock : t.multiLock;
            view = std::make_shared<TwoSidedCard>(card.id, pictures, card.faceDown, sf);
            break;
        case CardType::MatchTwice:
            pictures.overlay = t.matchOverlay;
            view = std::make_shared<MatchTwiceCard>(card.id, pictures, card.faceDown, sf);
            break;
        case CardType::Standard:
            view = std::make_shared<TwoSidedCard>(card.id, pictures, card.faceDown, sf);
            // Only a standard card swaps its back for being under a lock, and only when that
            // texture was found. The Image is new for each card, since a display object has a
            // single parent, while the texture is shared.
            if (card.isUnderLock && t.underLock) view->setShirt(std::make_shared<Image>(t.underLock));
            break;
    }
    // A bought card from the spread's draw pile still names no blockers: the table decides its touches.
    view->setTouchable(!card.drawPileEntry && card.blockedBy.empty());
    return view;
}

}  // namespace rez
