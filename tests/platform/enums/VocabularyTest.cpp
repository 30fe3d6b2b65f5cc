/*
 * Checks the name lists under platform/enums against each other and against the literal ids that
 * other parts depend on. The screen lists in TokenEnum sit at the centre: the atlas and sound
 * names are looked up in them, while layout ids, collection atlases and the font choice get tests
 * of their own. The tests share no state, and apart from the font choice they read constants
 * alone, so a failure points at an edited list and not at a wrong order of calls.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <span>
#include <string_view>
#include <type_traits>

#include "platform/enums/AtlasEnum.hpp"
#include "platform/enums/AwardTypesEnum.hpp"
#include "platform/enums/ConfigFeaturesEnum.hpp"
#include "platform/enums/CurrencyEnum.hpp"
#include "platform/enums/FontsEnum.hpp"
#include "platform/enums/MatchInitSourceEnum.hpp"
#include "platform/enums/ShareStringsEnum.hpp"
#include "platform/enums/SoundEnum.hpp"
#include "platform/enums/SpreadsEnum.hpp"
#include "platform/enums/TokenEnum.hpp"
#include "platform/support/SoundIds.hpp"

namespace rez {
namespace {

// Vocabularies are names only: none can be made (a copy needs a first one).
template <class... Vocabulary>
constexpr bool noneInstantiable = (!std::is_default_constructible_v<Vocabulary> && ...);
static_assert(noneInstantiable<TokenEnum, AtlasEnum, SoundEnum, FontsEnum, ConfigFeaturesEnum, ShareStringsEnum, CurrencyEnum,
                               AwardTypesEnum, SpreadsEnum, MatchInitSourceEnum>);

bool holds(std::span<const std::string_view> list, std::string_view token) {
    return std::find(list.begin(), list.end(), token) != list.end();
}

TEST(Vocabularies, EveryScreenListLoadsThePermanentAssetsOnceEach) {
    // The rows are views, so the loop reads the real lists and copies no tokens.
    const std::span<const std::string_view> screens[] = {TokenEnum::LOGIN_SCREEN, TokenEnum::LOBBY_SCREEN,
                                                         TokenEnum::LOBBY_TOURNAMENT_SCREEN, TokenEnum::GAME_SCREEN};
    for (const auto& list : screens) {
        EXPECT_TRUE(holds(list, AtlasEnum::PERMANENT_ASSETS));
        // A set drops repeats, so a list of 12 tokens with one named twice gives 11 against 12 and
        // fails. The front token tells which screen it was, and is read only on failure, when the
        // list can't be empty.
        EXPECT_EQ(std::set<std::string_view>(list.begin(), list.end()).size(), list.size()) << list.front();
    }
}

TEST(Vocabularies, TheTournamentLobbyLacksOnlyTheOtherLobbysOwnPicturesAndFonts) {
    std::vector<std::string_view> missing;
    for (std::string_view token : TokenEnum::LOBBY_SCREEN) {
        // Gathers in the lobby list's own order, so moving one of the four tokens there also
        // changes the result. Tokens that only the tournament list has don't show up in this
        // direction.
        if (!holds(TokenEnum::LOBBY_TOURNAMENT_SCREEN, token)) missing.push_back(token);
    }
    EXPECT_EQ(missing, (std::vector<std::string_view>{"lobby-screen-background-v2", "free-coins-popup", "button-purple-font",
                                                      "title-font"}));
    EXPECT_TRUE(holds(TokenEnum::LOBBY_TOURNAMENT_SCREEN, AtlasEnum::LOBBY_TOURNAMENT_SCREEN_BACKGROUND));
}

// A sound plays only when a screen has loaded its token, so a misspelt id would be silent.
TEST(Vocabularies, EverySoundIdButThePrefixesIsLoadedByALobbyOrTheGameScreen) {
    for (std::string_view id : test::SOUND_FILE_IDS) {
        // The login and tournament lists don't count here: a sound named only in those fails.
        EXPECT_TRUE(holds(TokenEnum::LOBBY_SCREEN, id) || holds(TokenEnum::GAME_SCREEN, id)) << id;
    }
    // A numbered sound is its prefix, an underscore and the number, which is why the prefixes
    // themselves are no loadable ids.
    EXPECT_EQ(std::string(SoundEnum::GOLD_CARD) + "_3", SoundEnum::GOLD_CARD_3);
    EXPECT_EQ(std::string(SoundEnum::OPPONENT_GOLD_CARD) + "_1", SoundEnum::OPPONENT_GOLD_CARD_1);
    EXPECT_EQ(std::string(SoundEnum::STREAK) + "_15", SoundEnum::STREAK_15);
}

TEST(Vocabularies, CollectionAtlasesAreTheCollectionPopupsTokens) {
    // Copied to a vector for the comparison, which checks length and order as well as the names.
    EXPECT_EQ(std::vector<std::string_view>(TokenEnum::COLLECTIONS_ASSETS_SET.begin(), TokenEnum::COLLECTIONS_ASSETS_SET.end()),
              (std::vector<std::string_view>{AtlasEnum::COLLECTIONS_BOTTICELLI_SMALL, AtlasEnum::COLLECTIONS_EGYPT_SMALL,
                                             AtlasEnum::COLLECTIONS_GREEK_SMALL, AtlasEnum::COLLECTIONS_MONET_SMALL,
                                             AtlasEnum::COLLECTIONS_VAN_GOGH_SMALL}));
}

TEST(Vocabularies, PracticeLayoutsAreNamedByTheirBackEndIds) {
    EXPECT_EQ(SpreadsEnum::ALL[0], "tutorial-1");
    EXPECT_EQ(SpreadsEnum::ALL[1], "tutorial-2");
    // Starts at index 2, past the two tutorial layouts checked above.
    for (std::string_view name : std::span(SpreadsEnum::ALL).subspan(2)) {
        // Must be an assertion that stops the test: "spread_" has 7 characters, and substr(7)
        // throws on a shorter name.
        ASSERT_TRUE(name.starts_with("spread_")) << name;
        const std::string_view id = name.substr(7);
        // The length needs its own check, since all_of is true for an empty id.
        EXPECT_EQ(id.size(), 24u) << name;
        EXPECT_TRUE(std::all_of(id.begin(), id.end(), [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); }))
            << name;
    }
}

TEST(Vocabularies, NamesInOtherScriptsTakeTheFallBackFont) {
    // Latin and Cyrillic names, digits and punctuation keep the primary font. One character
    // outside them moves the whole name to the other font, as "Ann 李" shows.
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"", FontsEnum::PRIMARY},   {"Ace_99!", FontsEnum::PRIMARY}, {"Игрок Їжак", FontsEnum::PRIMARY},
        {"محمد", FontsEnum::ARIAL}, {"דוד", FontsEnum::ARIAL},       {"Ann 李", FontsEnum::ARIAL},
    };
    for (const auto& [name, font] : cases) EXPECT_EQ(FontsEnum::chooseFontByString(name), font) << name;
}

}  // namespace
}  // namespace rez
