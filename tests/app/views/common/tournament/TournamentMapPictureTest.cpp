#include <gtest/gtest.h>

#include <algorithm>

#include "app/views/common/tournament/TournamentMapRig.hpp"
#include "engine/display/Image.hpp"
#include "platform/events/AppEvent.hpp"
#include "platform/vo/MatchEndOptions.hpp"

namespace rez::test {
namespace {

/// The bracket map over the table's scene, as a player sees it at the three moments it comes: after the login,
/// after the quarter-finals and before the final. The pictures are written to be looked at.
class TournamentMapPictures : public TournamentMapRig {
protected:
    TournamentMapPictures(int width, int height) : TournamentMapRig(width, height) {}

    void shoot(const std::string& screen) {
        auto scene = std::make_shared<Image>(shippedTexture("sphinx-cup-background", "jpg", textureScale()));
        const float cover =
            std::max(static_cast<float>(screenWidth) / scene->width(), static_cast<float>(screenHeight) / scene->height());
        scene->setScale(cover);
        scene->setPosition((screenWidth - scene->width()) / 2, (screenHeight - scene->height()) / 2);
        stage->addChildAt(scene, 0);

        join();
        joinRoom(0, "u-1", "u-2");
        joinRoom(1, "u-3", "u-4");
        joinRoom(2, "u-5", "u-6");
        joinRoom(3, "u-7", "");
        for (int pos = 4; pos < 7; ++pos) joinRoom(pos, "", "");
        answerWithFaces();
        play(1.2);
        settle();
        picture("tournament-map-" + screen + "-start");

        // The quarter-finals are played; the player's is won, the map comes back and the winners arrive.
        events.dispatch(AppEvent::START_COUNTDOWN);
        play(0.3);
        enterRoom(3, "u-7", "u-8", "u-8");
        answerWithFaces();
        for (int pos = 1; pos < 4; ++pos) roomSends(pos, "match.start");
        events.dispatch(AppEvent::USER_WINS, MatchEndData{std::make_shared<MatchEndOptions>()});
        roomSends(1, "match.end", {{"mer", 1}, {"wuid", "u-3"}});
        roomSends(2, "match.end", {{"mer", 1}, {"wuid", "u-5"}});
        roomSends(3, "match.end", {{"mer", 1}, {"wuid", "u-7"}});
        play(2.1);
        joinRoom(4, "u-1", "u-3");
        enterRoom(4, "u-1", "u-3", "u-3");
        joinRoom(5, "u-5", "u-7");
        enterRoom(5, "u-5", "u-7", "u-7");
        play(5.0);
        roomSends(5, "match.start");
        roomSends(5, "match.step", {{"uid", "u-5"}, {"goldenCardsNum", 2}});
        roomSends(5, "match.step", {{"uid", "u-7"}, {"stuck", true}});
        settle();
        picture("tournament-map-" + screen + "-semi-finals");

        // The semi-finals are decided and the finalists arrive.
        events.dispatch(AppEvent::START_COUNTDOWN);
        play(1.5);
        events.dispatch(AppEvent::USER_WINS, MatchEndData{std::make_shared<MatchEndOptions>()});
        roomSends(5, "match.end", {{"mer", 1}, {"wuid", "u-7"}});
        play(2.1);
        joinRoom(6, "u-1", "u-7");
        enterRoom(6, "u-1", "u-7", "u-7");
        play(5.0);
        settle();
        picture("tournament-map-" + screen + "-final");
        EXPECT_EQ(log.count("ERROR"), 0u) << log.all();
    }
    /// The faces come in and the masked layers are composed again.
    void settle() {
        loadFaces();
        play(0.1);
    }
};

class TournamentMapTablet : public TournamentMapPictures {
protected:
    TournamentMapTablet() : TournamentMapPictures(1920, 1080) {}
};
class TournamentMapSquare : public TournamentMapPictures {
protected:
    TournamentMapSquare() : TournamentMapPictures(1024, 768) {}
};
class TournamentMapPhone : public TournamentMapPictures {
protected:
    TournamentMapPhone() : TournamentMapPictures(1136, 640) {}
};

TEST_F(TournamentMapTablet, Pictures) { shoot("1920x1080"); }
TEST_F(TournamentMapSquare, Pictures) { shoot("1024x768"); }
TEST_F(TournamentMapPhone, Pictures) { shoot("1136x640"); }

}  // namespace
}  // namespace rez::test
