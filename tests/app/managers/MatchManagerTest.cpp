/*
 * Runs the mobile match context against a scripted back end, fake locations and prices, and a
 * temporary folder as the device's storage. Most tests log in as player 42, hand user records to
 * the event bus with users(), and then look at the profile, the saved files and the counted
 * events. Pictures pass through a memory cache that outlives a test, so tests plant pictures there
 * and remove their own addresses. The restart fixtures put files in the folder before the base
 * set-up, because the saved player is restored while that runs. Work put off to a later frame or
 * loop turn needs nextFrame(), settle() or a clock step before it can be checked.
 */
#include "platform/managers/mobile/MobileMatchManager.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/controllers/PlayerStateFakes.hpp"
#include "app/models/UserStatsModel.hpp"
#include "app/models/vo/LocationData.hpp"
#include "engine/core/Random.hpp"
#include "engine/display/Texture.hpp"
#include "engine/image/ImageCodec.hpp"
#include "engine/render/GpuTexture.hpp"
#include "engine/storage/AppFolders.hpp"
#include "platform/events/PlatformEvent.hpp"
#include "platform/features/models/IInGamePrices.hpp"
#include "platform/managers/common/RemoteAvatarManager.hpp"
#include "platform/managers/web/IMatchLocations.hpp"
#include "platform/managers/web/configs/AppConfigManager.hpp"
#include "platform/services/filesystem/FileSystemService.hpp"
#include "platform/services/serverapi/ServerApiExt.hpp"
#include "platform/support/ApiServiceFixture.hpp"
#include "platform/support/LogRecorder.hpp"
#include "platform/utils/common/CacheUtil.hpp"
#include "platform/vo/AppWallet.hpp"
#include "platform/vo/UserAvatar.hpp"

namespace rez {
namespace {

using nlohmann::json;

// Wraps a value as the shared, read-only payload that replies and server events carry.
SharedJson shared(json value) { return std::make_shared<const json>(std::move(value)); }

/// The lobby's locations, made from configuration entries; unknown until `known` is set.
class FakeLocations final : public Wireable, public IMatchLocations {
public:
    void add(const json& entry) { _entries.push_back(std::make_shared<LocationData>(&entry)); }

    // Searches in the order of adding and ignores the type, so when a live and a practice location
    // share an id, the one added first wins.
    std::shared_ptr<LocationData> firstLocationWithId(int id) const override {
        for (const auto& location : _entries) {
            if (location->id() == id) return location;
        }
        return nullptr;
    }
    std::optional<std::vector<std::shared_ptr<LocationData>>> practiceLocations() const override {
        // No value means the locations are not known yet; an empty list means they are known and
        // none is for practice. The manager treats the two differently.
        if (!known) return std::nullopt;
        std::vector<std::shared_ptr<LocationData>> practice;
        for (const auto& location : _entries) {
            if (location->type() == "single") practice.push_back(location);
        }
        return practice;
    }
    int entranceFee(const LocationData& location) const override { return location.gameCostCoins(); }

    bool known = true;

private:
    std::vector<std::shared_ptr<LocationData>> _entries;
};

class FakePrices final : public Wireable, public IInGamePrices {
public:
    std::optional<std::int32_t> inGameMinPrice() const override { return price; }
    // Stays empty until a test sets it, which stands for a match without a store.
    std::optional<std::int32_t> price;
};

/// Counts what bound users of the match context are given.
class MatchReader final : public Wireable {
public:
    // Ignores the value, so an announcement of no location would count too.
    void onLocation(const std::shared_ptr<LocationData>&) { ++locations; }
    void onOpponentItems(const std::optional<std::vector<std::string>>& items) { opponentItems = items; }

    // The name must be the one the manager is added under in addComponents(). The tests run a
    // frame before they read what these bindings delivered.
    Bound<std::shared_ptr<LocationData>> location{this, "MatchManager", &IMatchContext::location, &MatchReader::onLocation};
    Bound<std::optional<std::vector<std::string>>> opponent{this, "MatchManager", &IMatchContext::opponentCollectionItems,
                                                            &MatchReader::onOpponentItems};
    int locations = 0;
    std::optional<std::vector<std::string>> opponentItems;
};

// Its last path part is just "picture", a name many users would share, so the saved file is named
// after the user id instead: 42.png. The full address is also the key in the memory cache.
constexpr const char* OWN_PICTURE = "https://pics.test/42/picture?type=large";

// A complete record in the back end's form. The level sits under stats.exp, and the one collection
// item is what the bound reader later sees for the opponent.
json userRecord(const std::string& uid, const std::string& name, const std::string& avatar, int level) {
    return {{"uid", uid},
            {"name", name},
            {"avatar", avatar},
            {"gender", "female"},
            {"created", 1700},
            {"stats", {{"exp", {{"level", level}}}, {"sl", {{"rank", 2}, {"tiesl", 0}, {"wins", 5}, {"losses", 1}}}}},
            {"collection_items", {"egypt-1"}}};
}

// A blank picture; the tests tell pictures apart by their width alone.
std::shared_ptr<Texture> pictureOf(int width, int height) {
    return Texture::fromGpu(GpuTexture::fromBitmap(std::make_shared<const Bitmap>(width, height)));
}

class MatchManagerTest : public test::ApiServiceFixture {
protected:
    // The members are already built when this body runs, so the manager is constructed before the
    // folder is emptied. Clearing it first drops what an aborted run left behind, and the storage
    // folder exists before any SetUp() writes to it.
    MatchManagerTest() {
        std::filesystem::remove_all(_root);
        std::filesystem::create_directories(_root / "storage");
    }
    ~MatchManagerTest() override { std::filesystem::remove_all(_root); }

    void SetUp() override {
        // The cache is static and shared by the tests of one process; a picture left by an earlier
        // test would otherwise be served here.
        CacheUtil::remove(OWN_PICTURE);
        ApiServiceFixture::SetUp();
    }

    void addComponents(WiringContainer& container) override {
        // The names are the keys by which the parts find each other, so the fakes take the names
        // of what they replace: the prices answer as "StoresModel", the locations as
        // "LocationsController".
        container.add("ApiServiceExt", apiExt);
        container.add("ConfigManager", config);
        container.add("StatsModel", stats);
        container.add("RemoteAvatarManager", pictures);
        container.add("LocationsController", locations);
        container.add("StoresModel", prices);
        container.add("MatchManager", match);
        container.add("Reader", reader);
        events.listen(heard, PlatformEvent::USER_AVATAR_READY, [this] { ++ready; });
        events.listen(heard, PlatformEvent::REMOTE_AVATAR_FAILED, [this] { ++failed; });
        events.listen(heard, PlatformEvent::OUT_OF_CURRENCY, [this](const CurrencyShortage&) { ++shortages; });
    }

    /// Logs in as player 42, and lets the match context learn the id.
    void login() {
        // A fatal assertion leaves just the function it is in, so the wrapper is needed here, and
        // again around login() in the tests, to stop a test whose login failed.
        ASSERT_NO_FATAL_FAILURE(loginAsGuest());
        // The id reaches the match context a frame after the login.
        nextFrame();
        ASSERT_EQ(match.userId(), std::optional<std::string>("42"));
    }
    // Gives the records straight to the listeners of the success event, with no request behind
    // them.
    void users(json list) {
        events.dispatch(PlatformEvent::USER_AVATAR_SUCCESS, ServerReply{shared({{"d", {{"u", std::move(list)}}}})});
    }
    // The wallet arrives as a list with one entry per currency; here it holds coins alone.
    void wallet(int coins) {
        events.dispatch(PlatformEvent::USER_WALLET_SUCCESS, ServerReply{shared({{"d", {{{"cur", "coins"}, {"val", coins}}}}})});
    }
    std::filesystem::path stored(const std::string& name) const { return _root / "storage" / name; }

    /// ERROR lines that begin with `text`.
    int errors(std::string_view text) const {
        int found = 0;
        for (const test::LogRecorder::Line& line : _lines.lines())
            found += line.level == "ERROR" && line.message.rfind(text, 0) == 0;
        return found;
    }

    /// One folder a test; a test of a table is named "name/index", which must stay one folder.
    static std::string folderName() {
        // The name lacks the suite, so "CostsOnlyItsOwnStep/record" becomes
        // "rez-match-CostsOnlyItsOwnStep-record". Tests of different suites need different names
        // to get different folders.
        std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        std::replace(name.begin(), name.end(), '/', '-');
        return "rez-match-" + name;
    }

    test::LogRecorder _lines;
    // Must come before `_folders`, whose initialiser reads it; members are built in the order of
    // declaration.
    const std::filesystem::path _root = std::filesystem::temp_directory_path() / folderName();
    const AppFolders _folders{_root / "app", _root / "storage"};
    // A constant start value makes the practice draws the same on each run.
    Random _random{11};
    ServerApiExt apiExt;
    AppConfigManager config{console};
    UserStatsModel stats;
    RemoteAvatarManager pictures;
    FakeLocations locations;
    FakePrices prices;
    // Takes the folders and the random source, so both are declared above it and outlive it.
    MobileMatchManager match{_folders, _random};
    MatchReader reader;
    Owner heard;
    int ready = 0;
    int failed = 0;
    int shortages = 0;
};

TEST_F(MatchManagerTest, MatchingFillsTheOpponentAndItsRecordResetsTheWinsAgainstIt) {
    ASSERT_NO_FATAL_FAILURE(login());
    // The matching id comes as a number and is kept as text.
    events.dispatch(PlatformEvent::START_MATCHING_SUCCESS, ServerReply{shared({{"d", {{"mid", 899}}}})});
    EXPECT_EQ(match.matchingId(), std::optional<std::string>("899"));

    // The found match brings an id of its own, 900, which replaces the 899 given when the search
    // began.
    events.dispatch(
        PlatformEvent::SUITABLE_MATCHING_FOUND,
        ServerEventData{shared({{"opp", 7}, {"mid", 900}, {"host", {{"host_id", 1}, {"zone", "z"}, {"token", "t"}}}})});
    EXPECT_EQ(match.opponentId(), std::optional<std::string>("7"));
    EXPECT_EQ(match.matchingId(), std::optional<std::string>("900"));
    settle();
    ASSERT_FALSE(backEnd.received("gua").empty());
    // Finding an opponent makes the manager ask for the records of that one player, with the id as
    // text.
    EXPECT_EQ(backEnd.received("gua").back()["d"]["u"], json::array({"7"}));

    // A count other than zero, so that the reset by the opponent's record can be seen.
    match.userAvatar()->setMatchWins(3);
    CacheUtil::write(OWN_PICTURE, pictureOf(4, 4));
    // Records are told apart by uid: 42 fills the own profile, 7 the opponent's, and 8 belongs to
    // neither and must change nothing.
    users(json::array({userRecord("42", "Ada", OWN_PICTURE, 6), userRecord("7", "Bob", "https://pics.test/bob.png", 4),
                       userRecord("8", "Eve", "https://pics.test/eve.png", 2)}));
    EXPECT_EQ(match.userAvatar()->name(), "Ada");
    EXPECT_EQ(match.userAvatar()->matchWins(), 0);
    EXPECT_EQ(match.userLevel(), 6);
    EXPECT_EQ(match.opponentAvatar()->name(), "Bob");
    EXPECT_EQ(match.opponentAvatar()->matchWins(), 0);
    EXPECT_EQ(ready, 1) << "the own picture, from the memory cache";
    nextFrame();
    EXPECT_EQ(reader.opponentItems, (std::vector<std::string>{"egypt-1"}));

    match.setMatchID("m-1");
    match.setGameMode(std::string(MatchManager::MULTI));
    // The plain clear drops the opponent's id and both match ids, but keeps the mode and the
    // opponent's profile, which can still be shown after the match.
    match.clear();
    EXPECT_EQ(match.opponentId(), std::nullopt);
    EXPECT_EQ(match.matchingId(), std::nullopt);
    EXPECT_EQ(match.matchID(), "practice_mode");
    EXPECT_EQ(match.gameMode(), "multi") << "only a full clear ends the mode";
    EXPECT_EQ(match.opponentAvatar()->name(), "Bob");
    match.clear(true);
    EXPECT_EQ(match.gameMode(), "single");
    // The full clear drops the opponent's profile too, so the getter has to make one up. The
    // second call must return the same object, or the guest would change between two reads.
    const std::shared_ptr<UserAvatar> stranger = match.opponentAvatar();
    EXPECT_TRUE(stranger->isFake()) << "with no opponent, a made-up guest stands in";
    EXPECT_EQ(match.opponentAvatar(), stranger) << "and stays the same one";
}

TEST_F(MatchManagerTest, TheDeviceKeepsTheOwnRecordAndPictureAndForgetsThemOnRequest) {
    ASSERT_NO_FATAL_FAILURE(login());
    // The opponent's record carries the player's own picture address, so what decides about saving
    // is the uid and not the address.
    users(json::array({userRecord("7", "Opponent", OWN_PICTURE, 2)}));
    EXPECT_FALSE(std::filesystem::exists(stored("assets/avts/userAvatar.json"))) << "no own record yet, nothing to keep";
    CacheUtil::write(OWN_PICTURE, pictureOf(4, 3));
    users(json::array({userRecord("42", "Ada", OWN_PICTURE, 6)}));

    const json saved = json::parse(FileSystemService::readFromFile(stored("assets/avts/userAvatar.json")));
    EXPECT_EQ(saved["name"], "Ada");
    const std::optional<Bitmap> picture = ImageCodec::decode(FileSystemService::readFromFileBinary(stored("assets/avts/42.png")));
    ASSERT_TRUE(picture.has_value()) << "the shared name \"picture\" becomes the user id";
    EXPECT_EQ(picture->width(), 4);

    // A second picture in this run is not written again.
    FileSystemService::deleteFile(stored("assets/avts/42.png"));
    users(json::array({userRecord("42", "Ada", OWN_PICTURE, 6)}));
    EXPECT_FALSE(std::filesystem::exists(stored("assets/avts/42.png")));

    // Deletes the saved record and also lifts the once-a-run limit on writing the picture, which
    // is why the same records bring 42.png back below.
    match.clearUser();
    EXPECT_FALSE(std::filesystem::exists(stored("assets/avts/userAvatar.json")));
    EXPECT_EQ(match.userAvatar()->name(), "Ada") << "the profile in memory stays until the next records";
    users(json::array({userRecord("42", "Ada", OWN_PICTURE, 6)}));
    EXPECT_TRUE(std::filesystem::exists(stored("assets/avts/42.png"))) << "forgetting allows the next write";
}

TEST_F(MatchManagerTest, AProfileWithoutAWebAddressForItsPictureIsNotFetched) {
    ASSERT_NO_FATAL_FAILURE(login());
    // Lets the traffic of the login finish, so that a busy transport below could come only from
    // the records.
    settle();
    // Without stats the record's picture address is its name, even a name that reads as an address; a file
    // address is no better.
    for (const json& record : {json{{"uid", "42"}, {"name", "Ada"}}, json{{"uid", "42"}, {"name", "https://example.test/x.png"}},
                               userRecord("42", "Ada", "file:///etc/passwd", 6)}) {
        // The count runs on over the three records, so each is compared with the value just before
        // it.
        const int before = failed;
        users(json::array({record}));
        EXPECT_EQ(failed, before + 1) << "a failed load at once: " << record.dump();
        EXPECT_FALSE(transport->busy()) << "nothing was asked of the network";
    }
    EXPECT_EQ(ready, 0);
    // Gives a late load the chance to arrive before the count is read again.
    settle();
    EXPECT_EQ(ready, 0);
}

TEST_F(MatchManagerTest, SelectsLocationsAndAnswersWhetherTheyCanBePaid) {
    locations.add(test::locationEntry(1, "multi", 0, "egypt"));
    locations.add(test::locationEntry(2, "multi", 3, "greek"));
    locations.add(test::locationEntry(1, "single", 0, "practice-twin"));
    ASSERT_NO_FATAL_FAILURE(login());
    wallet(150);
    // Without a selection the answer is a plain no, with no shortage announced: the count is still
    // 1 after the refusal below.
    EXPECT_FALSE(match.isUserCanBuyGame()) << "no location selected";

    // Id 1 is held by a live location and by a practice one added later; the live one must be
    // found.
    match.selectLocationById(1);
    ASSERT_NE(match.location(), nullptr);
    EXPECT_EQ(match.location()->token(), "egypt") << "the first location with the id";
    // With 150 coins the fee of the first location can be paid, while the second costs 200.
    EXPECT_TRUE(match.isUserCanBuyGame());
    match.selectLocationById(2);
    EXPECT_FALSE(match.isUserCanBuyGame()) << "a fee of 200";
    EXPECT_EQ(shortages, 1);
    // Delivers the pending announcements first, so that the count taken next is settled.
    nextFrame();
    const int announced = reader.locations;
    match.selectLocationById(99);
    nextFrame();
    EXPECT_EQ(match.location()->id(), 2) << "an unknown id keeps the selection";
    EXPECT_EQ(reader.locations, announced) << "and announces nothing";

    // A missing price counts as "cannot buy", not as free.
    EXPECT_FALSE(match.isUserCanBuyCheapestInGameProduct()) << "no in-match store yet";
    // Against the 150 coins, 120 can be paid and 200 cannot.
    prices.price = 120;
    EXPECT_TRUE(match.isUserCanBuyCheapestInGameProduct());
    prices.price = 200;
    EXPECT_FALSE(match.isUserCanBuyCheapestInGameProduct());
}

TEST_F(MatchManagerTest, PracticePicksFavourTheMiddleLocations) {
    // A live location alone: it gives the test a selection to lose, yet leaves the practice list
    // empty once the locations are known.
    locations.add(test::locationEntry(1, "multi", 0, "egypt"));
    match.selectLocationById(1);
    locations.known = false;
    match.selectPracticeLocation();
    ASSERT_NE(match.location(), nullptr) << "nothing changes while the locations are unknown";
    locations.known = true;
    // The same call now clears the selection, because an empty list is an answer and an unknown
    // one is not.
    match.selectPracticeLocation();
    EXPECT_EQ(match.location(), nullptr) << "no practice location: none is selected";

    for (int id : {10, 11, 12}) locations.add(test::locationEntry(id, "single", 0, "practice"));
    std::map<int, int> picks;
    constexpr int DRAWS = 3000;
    for (int i = 0; i < DRAWS; ++i) {
        match.selectPracticeLocation();
        ++picks[match.location()->id()];
    }
    // The middle of three gets half of the 3000 draws, 1500, and each outer one a quarter, 750,
    // give or take 150. An even choice would give about 1000 each and fail all three checks.
    EXPECT_NEAR(picks[11], DRAWS / 2, DRAWS / 20);
    EXPECT_NEAR(picks[10], DRAWS / 4, DRAWS / 20);
    EXPECT_NEAR(picks[12], DRAWS / 4, DRAWS / 20);
}

TEST_F(MatchManagerTest, ThePlayerModelGivesTheOwnProfileItsLiveWalletAndLevel) {
    ASSERT_NO_FATAL_FAILURE(login());
    CacheUtil::write(OWN_PICTURE, pictureOf(2, 2));
    users(json::array({userRecord("42", "Ada", OWN_PICTURE, 6)}));
    // The player model learns the profile on the next frame, and then shares the same object
    // rather than a copy.
    nextFrame();
    ASSERT_EQ(stats.userAvatar(), match.userAvatar());
    wallet(320);
    EXPECT_EQ(match.userAvatar()->wallet(), stats.userWallet()) << "the live wallet itself, which follows later changes";
    // Cuts the player model's own coins off from the server, as during a match; the next wallet
    // reply must still reach the profile.
    stats.enabledSynchWithServer(false);
    wallet(330);
    EXPECT_EQ(match.userAvatar()->wallet()->coins(), 330) << "the profile shows the back end's coins, not the match's";
    // The level event alone raises the profile from 6 to 7, with no new user record.
    events.dispatch(PlatformEvent::LEVEL_CHANGE, ServerEventData{shared({{"v", 7}})});
    EXPECT_EQ(match.userAvatar()->level(), 7);
}

TEST(MatchPictureNames, ComeFromTheAddressAndOnlyFromPlainNames) {
    struct Case {
        const char* url;
        const char* uid;
        std::optional<std::string> name;
    };
    // The query is dropped and the last path part is the name. The shared name "picture" gives way
    // to the user id, a name without an extension gets .png, and of several dotted parts the first
    // two stay, so a.b.c.png gives a.b. No name comes out for an id with path signs, the record's
    // own file name, percent signs, an empty last part, or text that is no address.
    const Case cases[] = {
        {"https://graph.test/42/picture?type=large", "42", "assets/avts/42.png"},
        {"https://pics.test/u/photo.jpg?v=1", "42", "assets/avts/photo.jpg"},
        {"https://pics.test/a.b.c.png", "42", "assets/avts/a.b"},
        {"https://pics.test/face_2-x", "42", "assets/avts/face_2-x.png"},
        {"https://graph.test/picture", "../../escape", std::nullopt},
        {"https://pics.test/userAvatar.json", "42", std::nullopt},
        {"https://pics.test/..%2f..%2fx.png", "42", std::nullopt},
        {"https://pics.test/", "42", std::nullopt},
        {"Ada Lovelace", "42", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(MatchManager::localPictureName(c.url, c.uid), c.name) << c.url;
}

/// A device that kept the player's record and picture from an earlier run.
class MatchManagerRestartTest : public MatchManagerTest {
protected:
    void SetUp() override {
        // Both files must be there before the base set-up runs, since the record is read while the
        // parts are wired.
        FileSystemService::writeToFile(stored("assets/avts/userAvatar.json"), userRecord("42", "Ada", OWN_PICTURE, 6));
        // Three pixels wide, unlike the pictures the tests plant in the cache, so the width shows
        // which one was used.
        FileSystemService::writeBinaryToFile(stored("assets/avts/42.png"), ImageCodec::encodePng(Bitmap(3, 2)));
        MatchManagerTest::SetUp();
    }
};

TEST_F(MatchManagerRestartTest, ShowsTheSavedPlayerBeforeAnyLogin) {
    EXPECT_EQ(match.userId(), std::optional<std::string>("42"));
    EXPECT_EQ(match.userAvatar()->name(), "Ada");
    EXPECT_EQ(ready, 0) << "the picture is decoded on a later turn of the loop";
    // Runs the work that is already due without letting any time pass.
    _clock.advance(0);
    EXPECT_EQ(ready, 1);
    const std::shared_ptr<Texture> cached = CacheUtil::read<Texture>(OWN_PICTURE);
    ASSERT_NE(cached, nullptr) << "later requests for the address are served from memory";
    EXPECT_EQ(cached->gpu()->bitmap()->width(), 3);
}

TEST_F(MatchManagerRestartTest, AFailedPictureFallsBackOnTheSavedOne) {
    // Finishes restoring the saved picture, which counts as the first `ready`; the fallback below
    // must then bring a second one.
    _clock.advance(0);
    CacheUtil::remove(OWN_PICTURE);
    ASSERT_NO_FATAL_FAILURE(login());
    // An ftp address is not fetched, so the load fails at once and the saved picture takes its
    // place.
    users(json::array({userRecord("42", "Ada", "ftp://pics.test/42/picture", 6)}));
    EXPECT_EQ(failed, 1);
    _clock.advance(0);
    EXPECT_EQ(ready, 2);
    EXPECT_NE(CacheUtil::read<Texture>("ftp://pics.test/42/picture"), nullptr);
    // The set-up clears the usual address only, so this one has to be removed here or it would
    // stay for later tests.
    CacheUtil::remove("ftp://pics.test/42/picture");
}

TEST_F(MatchManagerRestartTest, AnOwnPictureTheNetworkRefusesFallsBackOnTheSavedOneAfterTheLoadersTries) {
    _clock.advance(0);
    ASSERT_EQ(ready, 1);
    ASSERT_NO_FATAL_FAILURE(login());
    // The back end serves no pictures: every try is answered 404.
    const std::string url = backEnd.url("/pics/42/picture");
    users(json::array({userRecord("42", "Ada", url, 6)}));
    // The tries run over the network and need many turns, so the loop is pumped until the failure
    // is announced.
    ASSERT_TRUE(pumpUntil([this] { return failed > 0; }));
    EXPECT_EQ(failed, 1);
    int refused = 0;
    for (const test::LogRecorder::Line& line : _lines.lines())
        refused += line.message.rfind("image load request status: 404", 0) == 0;
    EXPECT_EQ(refused, 3) << "the loader's three tries, then the failure\n" << _lines.all();
    // The failure comes first; the saved picture is decoded on a later turn, so nothing new is
    // ready yet.
    EXPECT_EQ(ready, 1);
    _clock.advance(0);
    EXPECT_EQ(ready, 2) << "the saved picture stands in";
    const std::shared_ptr<Texture> cached = CacheUtil::read<Texture>(url);
    ASSERT_NE(cached, nullptr) << "under the address that failed, so later requests need no network";
    EXPECT_EQ(cached->gpu()->bitmap()->width(), 3);
    CacheUtil::remove(url);
}

/// A start whose saved files or first user records are damaged.
struct BadStart {
    // Also the last part of the test's name, where GoogleTest accepts only letters, digits and
    // underscores.
    const char* what;
    std::string recordFile;
    std::string pictureFile;
    /// The back end's answer to the "gua" that follows the login.
    std::string userRecords;
    /// The one ERROR line it costs.
    std::string_view line;
    /// The saved profile, and its picture, are shown before the login.
    bool restored;
    // Kept apart from `restored`, because a sound record can come with a picture that cannot be
    // decoded.
    bool pictureShown;
};

// GoogleTest finds this by its name and argument type and prints the short label instead of the
// whole struct with its raw picture bytes.
void PrintTo(const BadStart& start, std::ostream* out) { *out << start.what; }

std::string savedRecord() { return userRecord("42", "Ada", OWN_PICTURE, 6).dump(); }
std::string savedPicture() {
    const std::vector<std::uint8_t> png = ImageCodec::encodePng(Bitmap(3, 2));
    // Copies by iterator pair, so zero bytes inside the PNG are kept and the picture fits the same
    // string field as a damaged one.
    return {png.begin(), png.end()};
}

// These are the beginnings of log lines; errors() compares the start alone, so the details that
// follow may vary.
constexpr std::string_view RECORD_UNREADABLE = "can't read user avatar file Error:";
constexpr std::string_view PICTURE_UNREADABLE = "onError: can't load local user pic: 0 ";
constexpr std::string_view RECORDS_CORRUPT = "corrupted user avatars data";

// The base is an ordinary fixture already, so the parameter is mixed in through the interface
// class.
class MatchManagerBadStartTest : public MatchManagerTest, public ::testing::WithParamInterface<BadStart> {
protected:
    void SetUp() override {
        for (const auto& [name, text] : {std::pair{"assets/avts/userAvatar.json", GetParam().recordFile},
                                         std::pair{"assets/avts/42.png", GetParam().pictureFile}})
            FileSystemService::writeBinaryToFile(stored(name), std::vector<std::uint8_t>(text.begin(), text.end()));
        // Scripted before the login that triggers the request. The status is 200, so the damage
        // lies in the body and not in the transfer.
        backEnd.script("gua", {200, GetParam().userRecords});
        MatchManagerTest::SetUp();
    }
};

TEST_P(MatchManagerBadStartTest, CostsOnlyItsOwnStep) {
    const BadStart& start = GetParam();
    _clock.advance(0);
    // With a broken record neither name nor id is restored, and the picture is not shown either,
    // though its file is sound.
    EXPECT_EQ(match.userAvatar()->name(), start.restored ? "Ada" : "");
    EXPECT_EQ(match.userId(), start.restored ? std::optional<std::string>("42") : std::nullopt);
    const int savedPictureShown = start.pictureShown ? 1 : 0;
    EXPECT_EQ(ready, savedPictureShown);

    ASSERT_NO_FATAL_FAILURE(login());
    // Exactly one request during the login, so the scripted answer has been used up and was read
    // once.
    ASSERT_EQ(backEnd.received("gua").size(), 1U);
    // Counts all three lines in each case: the expected one must appear once and the other two not
    // at all, so one damaged piece does not spoil the reading of the rest.
    for (std::string_view line : {RECORD_UNREADABLE, PICTURE_UNREADABLE, RECORDS_CORRUPT})
        EXPECT_EQ(errors(line), line == start.line ? 1 : 0) << line << "\n" << _lines.all();
    EXPECT_EQ(match.userAvatar()->name(), start.restored ? "Ada" : "") << "a bad reply leaves the profile as it was";

    // The next records are taken and kept as on any start.
    CacheUtil::write(OWN_PICTURE, pictureOf(5, 5));
    // Level 7 differs from the saved 6, so the checks below can tell a fresh record from the old
    // one in memory and on disk.
    users(json::array({userRecord("42", "Ada", OWN_PICTURE, 7)}));
    EXPECT_EQ(match.userAvatar()->level(), 7);
    // The planted picture is ready at once from the cache, one more than the damaged start had
    // shown.
    EXPECT_EQ(ready, savedPictureShown + 1);
    EXPECT_EQ(json::parse(FileSystemService::readFromFile(stored("assets/avts/userAvatar.json")))["stats"]["exp"]["level"], 7);
    const std::optional<Bitmap> picture = ImageCodec::decode(FileSystemService::readFromFileBinary(stored("assets/avts/42.png")));
    ASSERT_TRUE(picture.has_value());
    // The file held a picture 3 wide, or no picture at all. Restoring from it must not use up the
    // one write of the run, so the new picture, 5 wide, replaces it.
    EXPECT_EQ(picture->width(), 5) << "the first picture of the run is kept";
}

// Each row damages one piece: a record cut off in the middle, a picture that is plain text, or a
// reply whose list is under "users" instead of "u". An empty "u" list is a valid reply and logs
// nothing. The two flags give what is shown before the login: nothing, the profile alone, then the
// profile with its picture.
INSTANTIATE_TEST_SUITE_P(DamagedFiles, MatchManagerBadStartTest,
                         ::testing::Values(BadStart{"record", R"({"uid": "42", "name": )", savedPicture(), R"({"d":{"u":[]}})",
                                                    RECORD_UNREADABLE, false, false},
                                           BadStart{"picture", savedRecord(), "no picture at all", R"({"d":{"u":[]}})",
                                                    PICTURE_UNREADABLE, true, false},
                                           BadStart{"records", savedRecord(), savedPicture(), R"({"d":{"users":[]}})",
                                                    RECORDS_CORRUPT, true, true}),
                         [](const ::testing::TestParamInfo<BadStart>& info) { return std::string(info.param.what); });

}  // namespace
}  // namespace rez
