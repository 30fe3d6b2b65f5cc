#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "app/controllers/LocationsController.hpp"
#include "app/models/vo/LocationData.hpp"
#include "app/models/vo/LocationIconDataVO.hpp"
#include "app/views/common/widgets/SettingsSwitcher.hpp"
#include "app/views/lobby/LobbyOneVsOneScreenView.hpp"
#include "app/views/lobby/LobbyTournamentScreenView.hpp"
#include "app/views/web/WebLobbySettingsWidget.hpp"
#include "engine/display/Image.hpp"
#include "platform/enums/AtlasEnum.hpp"
#include "platform/enums/SoundEnum.hpp"
#include "platform/managers/common/IAssetsManager.hpp"
#include "platform/managers/web/SoundManager.hpp"
#include "platform/ui/Scale3ZoneButton.hpp"
#include "platform/ui/ZoneButton.hpp"
#include "scenarios/LobbyScreens.hpp"

namespace rez::test {
namespace {

SoundManager& soundsOf(GameRun& game) { return game.root().container().get<SoundManager>("SoundManager"); }

/// The loudest a silent output gets: its dither stays within a few steps of zero.
constexpr int SILENCE = 4;

/// The loudest sample of the next half second that the speaker gives, after a moment for it to settle on the
/// volumes set last.
int loudnessNow(GameRun& game) {
    game.hear(0.05);
    int loudest = 0;
    for (const std::int16_t sample : game.hear(0.5)) loudest = std::max(loudest, std::abs(static_cast<int>(sample)));
    return loudest;
}

const std::shared_ptr<WebLobbySettingsWidget>& openSettings(GameRun& game, const LobbyScreenView& lobby) {
    EXPECT_TRUE(game.tap(*lobby.settingsButton()));
    game.run(0.5);
    EXPECT_TRUE(lobby.settingsWidget() && lobby.settingsWidget()->visible()) << "the settings panel opens";
    return lobby.settingsWidget();
}

/// The ids of the locations on the lobby's carousel, its blank ends left out.
std::vector<int> carouselIds(const LobbyScreenView& lobby) {
    std::vector<int> ids;
    for (const auto& entry : lobby.carousel()->data()) {
        if (entry->locationData() && entry->locationData()->visible()) ids.push_back(entry->locationData()->id());
    }
    return ids;
}

std::vector<int> idsOf(const std::shared_ptr<LocationsController::LocationList>& locations) {
    std::vector<int> ids;
    if (locations) {
        for (const auto& location : *locations) ids.push_back(location->id());
    }
    return ids;
}

/// Whether the lobby's first child, its background, shows the single texture `token`.
bool showsBackground(GameRun& game, const LobbyScreenView& lobby, std::string_view token) {
    const auto* background = dynamic_cast<const Image*>(lobby.childAt(0));
    const auto texture = game.root().container().get<IAssetsManager>("AssetsManager").getTexture(token);
    return background != nullptr && texture != nullptr && background->texture() == texture;
}

/// The lobby is there to be used: the carousel takes touches and PLAY stands under an open centred location.
void expectControlsOn(const LobbyScreenView& lobby) {
    EXPECT_TRUE(lobby.isControlsAccessible());
    EXPECT_TRUE(lobby.carousel()->touchable());
    ASSERT_NE(lobby.location(), nullptr);
    EXPECT_FALSE(lobby.location()->locked());
    EXPECT_TRUE(lobby.playBtn()->visible());
    EXPECT_TRUE(lobby.playBtn()->enabled());
}

// Sound and music switched off in the lobby's settings stay off when the game is closed and started again: the
// switches show it, and the lobby's music and the carousel's swipe play on without a sound.
TEST(LobbySwitchScenario, SoundAndMusicSwitchedOffStayOffAfterARestart) {
    DevServer server;
    Device device;
    device.heardAudio = true;
    {
        GameRun game(server, device);
        auto lobby = logInAsNewGuest(game);
        ASSERT_NE(lobby, nullptr);
        ASSERT_TRUE(soundsOf(game).isSoundPlaying(SoundEnum::LOBBY_MUSIC));
        EXPECT_GT(loudnessNow(game), 100 * SILENCE) << "the lobby's music is heard";

        const auto panel = openSettings(game, *lobby);
        ASSERT_NE(panel, nullptr);
        ASSERT_TRUE(panel->soundSwitcher()->isPressed());
        ASSERT_TRUE(panel->musicSwitcher()->isPressed());
        ASSERT_TRUE(game.tap(*panel->soundSwitcher()));
        ASSERT_TRUE(game.tap(*panel->musicSwitcher()));
        game.run(0.5);
        EXPECT_FALSE(panel->soundSwitcher()->isPressed());
        EXPECT_FALSE(panel->musicSwitcher()->isPressed());
        EXPECT_TRUE(panel->visible()) << "turning the switches keeps the panel open";
        EXPECT_LE(loudnessNow(game), SILENCE);
        game.picture("lobby-settings-sound-off");
        EXPECT_EQ(game.unexpectedErrors(), std::vector<std::string>{});
    }
    {
        GameRun game(server, device);
        auto lobby = startAgain(game);
        ASSERT_NE(lobby, nullptr);
        SoundManager& sounds = soundsOf(game);
        EXPECT_TRUE(sounds.areAllSoundsMuted());
        EXPECT_TRUE(sounds.isMusicMuted());
        EXPECT_TRUE(sounds.isSoundPlaying(SoundEnum::LOBBY_MUSIC)) << "muted music plays on unheard";
        EXPECT_LE(loudnessNow(game), SILENCE);

        // The swipe of the carousel plays its cue, and nothing is heard of it either.
        const auto first = lobby->location();
        const Point centre = middleOnStage(*lobby->carousel());
        game.drag(centre, {centre.x - 400, centre.y});
        EXPECT_TRUE(sounds.isSoundPlaying(SoundEnum::SWIPE_LOCATION));
        EXPECT_NE(lobby->location(), first);
        EXPECT_LE(loudnessNow(game), SILENCE);
        game.run(2);

        const auto panel = openSettings(game, *lobby);
        ASSERT_NE(panel, nullptr);
        EXPECT_FALSE(panel->soundSwitcher()->isPressed());
        EXPECT_FALSE(panel->musicSwitcher()->isPressed());
        // Music switched on again is heard at once, so the silence above was the switch's doing.
        ASSERT_TRUE(game.tap(*panel->musicSwitcher()));
        game.run(0.5);
        EXPECT_FALSE(sounds.isMusicMuted());
        EXPECT_GT(loudnessNow(game), 100 * SILENCE);
        EXPECT_EQ(game.unexpectedErrors(), std::vector<std::string>{});
    }
}

// A player who has reached the tournaments' level takes the lobby's switch to the tournament lobby and the home
// button back: each lobby comes with its own background and its own locations, ready to play.
TEST(LobbySwitchScenario, APlayerAtTheTournamentLevelSwitchesToTheTournamentLobbyAndBack) {
    DevServer server;
    Device device;
    std::int64_t player = 0;
    {
        GameRun game(server, device);
        auto lobby = logInAsNewGuest(game);
        ASSERT_NE(lobby, nullptr);
        EXPECT_FALSE(lobby->switchToTournamentLobbyBtn()->visible()) << "a new player is below the tournaments' level";
        player = playerOf(game);
        ASSERT_GT(player, 0);
    }
    // Between the two starts the player gains the experience of the level the tournaments open at.
    ASSERT_TRUE(raiseToTournamentLevel(server, player));

    GameRun game(server, device);
    auto oneVsOne = startAgain(game);
    ASSERT_NE(oneVsOne, nullptr);
    const auto& locations = game.root().container().get<LocationsController>("LocationsController");
    EXPECT_TRUE(showsBackground(game, *oneVsOne, AtlasEnum::LOBBY_SCREEN_BACKGROUND));
    const std::vector<int> oneVsOneIds = carouselIds(*oneVsOne);
    EXPECT_EQ(oneVsOneIds, idsOf(locations.multiLocationsOneVsOne()));
    ASSERT_TRUE(oneVsOne->switchToTournamentLobbyBtn()->visible());
    EXPECT_FALSE(oneVsOne->switchToHomeLobbyBtn()->visible()) << "the one-against-one lobby is the home lobby";
    expectControlsOn(*oneVsOne);

    ASSERT_TRUE(game.tap(*oneVsOne->switchToTournamentLobbyBtn()));
    auto tournament = awaitLobby<LobbyTournamentScreenView>(game);
    ASSERT_NE(tournament, nullptr);
    const std::vector<int> tournamentIds = idsOf(locations.multiLocationsTournamet());
    ASSERT_FALSE(tournamentIds.empty());
    EXPECT_EQ(carouselIds(*tournament), tournamentIds);
    for (const int id : tournamentIds) EXPECT_EQ(std::count(oneVsOneIds.begin(), oneVsOneIds.end(), id), 0) << id;
    EXPECT_TRUE(showsBackground(game, *tournament, AtlasEnum::LOBBY_TOURNAMENT_SCREEN_BACKGROUND));
    EXPECT_TRUE(tournament->switchToHomeLobbyBtn()->visible()) << "away from home, the home button leads back";
    EXPECT_FALSE(tournament->switchToOneVsOneLobbyBtn()->visible());
    expectControlsOn(*tournament);
    game.picture("lobby-tournament-switched");

    ASSERT_TRUE(game.tap(*tournament->switchToHomeLobbyBtn()));
    ASSERT_TRUE(game.runUntil([&] {
        auto lobby = currentScreenAs<LobbyOneVsOneScreenView>(game);
        return lobby && lobby->location() != nullptr;
    }));
    // Nothing opened since the lobby was left, so nothing plays: the controls are on as it shows.
    EXPECT_TRUE(currentScreenAs<LobbyOneVsOneScreenView>(game)->isControlsAccessible());
    auto back = awaitLobby<LobbyOneVsOneScreenView>(game);
    ASSERT_NE(back, nullptr);
    EXPECT_NE(back, oneVsOne) << "each visit builds its lobby anew";
    EXPECT_TRUE(showsBackground(game, *back, AtlasEnum::LOBBY_SCREEN_BACKGROUND));
    EXPECT_EQ(carouselIds(*back), oneVsOneIds);
    EXPECT_TRUE(back->switchToTournamentLobbyBtn()->visible());
    expectControlsOn(*back);
    EXPECT_EQ(game.unexpectedErrors(), std::vector<std::string>{});
}

}  // namespace
}  // namespace rez::test
