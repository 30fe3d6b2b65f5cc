/*
 * Tests how the development server hosts built assets: the gas call hands out the configuration
 * with its file list, and the asset host delivers the files and pictures named there. The
 * constructor writes a small asset set into a temporary folder and points the host at it, and the
 * tests then ask for files directly, without HTTP. Faults, changed hashes and a forced update are
 * switched on through admin requests. These switches are state held by the back end: some count
 * down with each matching request and others stay until cleared, so the order of requests within a
 * test matters.
 */
#include <fmt/format.h>

#include <fstream>
#include <functional>

#include "devserver/BackendFixture.hpp"
#include "support/TempFolder.hpp"

namespace rez::test {
namespace {

/// The back end hosting a small built asset set: two densities, a picture, its description, a sound and a layout.
class AssetHostTest : public BackendFixture {
protected:
    AssetHostTest() {
        for (const char* density : {"hdpi", "xhdpi"}) {
            // The density is written into the bytes, so a reply shows which folder it came from.
            write(std::string("textures/en/") + density + "/cards.png", std::string("\x89PNG of ") + density);
            write(std::string("textures/en/") + density + "/cards.xml", "<TextureAtlas/>");
            nlohmann::json urls = nlohmann::json::array();
            for (const char* file : {"cards.png", "cards.xml", "draw_card.mp3"}) {
                // Name and density both enter the hash, so the same file has a different address
                // in each density.
                const std::string hash = Digest::md5Hex(std::string(file) + density).substr(0, 12);
                urls.push_back({{"lt", "embedded"},
                                {"url", fmt::format("/fl/assets/1.37.335/en/tablet/{}/{}?h={}", density, file, hash)},
                                {"upd", hash}});
            }
            const nlohmann::json shipped = {{"h", std::string(density) == "hdpi" ? "0a0a0a0a" : "0b0b0b0b"},
                                            {"d", {{"version", "1.37.335"}, {"urls", urls}}}};
            write(std::string("cnfs/") + density + "_AssetsConfig.json", shipped.dump());
        }
        write("sounds/draw_card.mp3", "ID3 sound");
        write("spreads/tutorial-1.json", "{}");
        // These bytes lie in the root that is served from, but in none of its asset folders, so a
        // reply holding them would show that a name had led out of its folder.
        write("secret.txt", "outside the hosted folders");
        write("pictures/guest-avatar.png", "\x89PNG of a face");
        backend.assets().serveFrom(folder.path());
    }

    void write(const std::string& relative, const std::string& bytes) {
        std::filesystem::create_directories((folder / relative).parent_path());
        // Binary mode keeps the bytes as given, and the unnamed stream closes at the end of the
        // statement, so the file is complete before anything reads it.
        std::ofstream(folder / relative, std::ios::binary) << bytes;
    }
    devserver::ApiReply gas(const std::string& device, const std::string& density, nlohmann::json hash = nullptr,
                            const std::string& version = "0.1.0") {
        devserver::ApiRequest request;
        request.method = "gas";
        request.envelope = {{"m", "gas"},
                            {"v", version},
                            {"d", {{"assets_version", "1.37.335"}, {"device_type", device}, {"density_type", density}}}};
        // A null hash leaves "h" out altogether, while an empty string is sent as it is; the tests
        // need both forms.
        if (!hash.is_null()) request.envelope["h"] = hash;
        return backend.handle(request);
    }
    static std::map<std::string, std::string> entries(const devserver::ApiReply& reply) {
        std::map<std::string, std::string> byName;
        for (const nlohmann::json& entry : reply.body["d"]["urls"]) {
            const std::string url = entry["url"];
            // The name lies between the last slash and the question mark. In
            // "/fl/assets/1.37.335/en/phone/xhdpi/cards.png?h=" these stand at 34 and 44, so 44 -
            // 34 - 1 gives the 9 characters of "cards.png". It relies on the hash holding no
            // slash.
            byName[url.substr(url.rfind('/') + 1, url.find('?') - url.rfind('/') - 1)] = url;
        }
        return byName;
    }

    TempFolder folder;
};

TEST_F(AssetHostTest, GasAnswersTheShippedConfigurationOfTheAskingDevice) {
    const devserver::ApiReply phone = gas("phone", "xhdpi");
    ASSERT_EQ(phone.status, 200);
    EXPECT_EQ(phone.body["h"], "0b0b0b0b");
    EXPECT_FALSE(phone.body.contains("update"));
    // Searching backwards from position 0 can match just the start of the text, so a result of 0
    // means the address begins with this prefix.
    EXPECT_EQ(entries(phone)["cards.png"].rfind("/fl/assets/1.37.335/en/phone/xhdpi/cards.png?h=", 0), 0U);
    EXPECT_EQ(gas("tablet", "hdpi").body["h"], "0a0a0a0a");
    EXPECT_EQ(entries(gas("tablet", "hdpi"))["cards.png"].rfind("/fl/assets/1.37.335/en/tablet/hdpi/", 0), 0U);

    // Unchanged only for the hash it answers; a request without one, a retry, always gets the whole list.
    EXPECT_EQ(gas("phone", "xhdpi", "0b0b0b0b").body, (nlohmann::json{{"c", 1}}));
    EXPECT_EQ(gas("phone", "xhdpi", "0a0a0a0a").body["h"], "0b0b0b0b");
    EXPECT_EQ(gas("phone", "xhdpi", "").body["h"], "0b0b0b0b");

    // A density that was not built is the server's fault, never a refused login.
    EXPECT_EQ(gas("phone", "mdpi").status, 500);
    EXPECT_EQ(gas("watch", "xhdpi").status, 400);
    // An unknown density is the caller's mistake and gets a 400, unlike mdpi above, which is
    // accepted as a name but has no files here.
    EXPECT_EQ(gas("phone", "ldpi").status, 400);
}

TEST_F(AssetHostTest, ServesFilesByNameFromTheirFolderOnly) {
    struct Case {
        const char* density;
        const char* name;
        int status;
        // Null means the body is not compared, as for the 404 cases.
        const char* body;
    };
    // The picture depends on the density asked for, while the sound and the layout come from
    // folders shared by the densities. The refused names try parent folders, plain and
    // percent-encoded, a doubled extension and the name of a folder.
    const Case cases[] = {
        {"xhdpi", "cards.png", 200, "\x89PNG of xhdpi"},
        {"hdpi", "cards.png", 200, "\x89PNG of hdpi"},
        {"hdpi", "draw_card.mp3", 200, "ID3 sound"},
        {"hdpi", "tutorial-1.json", 200, "{}"},
        {"mdpi", "cards.png", 404, nullptr},
        {"hdpi", "missing.png", 404, nullptr},
        {"hdpi", "..", 404, nullptr},
        {"..", "secret.txt", 404, nullptr},
        {"hdpi", "..%2F..%2F..%2Fsecret.txt", 404, nullptr},
        {"hdpi", "cards.png.xml", 404, nullptr},
        {"hdpi", "cnfs", 404, nullptr},
    };
    for (const Case& scenario : cases) {
        SCOPED_TRACE(std::string(scenario.density) + "/" + scenario.name);
        const devserver::AssetHost::FileReply reply = backend.assets().file(scenario.density, scenario.name);
        EXPECT_EQ(reply.status, scenario.status);
        if (scenario.body != nullptr) {
            EXPECT_EQ(reply.body, scenario.body);
        }
    }
}

TEST_F(AssetHostTest, PicturesComeFromTheirOwnFolderByPlainNameUnderTheSameSwitches) {
    EXPECT_EQ(backend.assets().picture("guest-avatar.png").body, "\x89PNG of a face");
    EXPECT_EQ(backend.assets().picture("guest-avatar.png").contentType, "image/png");
    // Files that do exist elsewhere in the set are refused too, since a picture is looked up in
    // its own folder; an empty name must not reach the folder itself.
    for (const char* name : {"cards.png", "secret.txt", "..", "../secret.txt", "..%2Fsecret.txt", "pictures", ""}) {
        EXPECT_EQ(backend.assets().picture(name).status, 404) << name;
    }

    // Without "calls" a fault of one file lasts for a single request: the next line uses this one
    // up, and the redirect below is likewise gone on the second request.
    ASSERT_EQ(backend.admin({{"asset", "guest-avatar.png"}, {"not_a_picture", true}}).status, 200);
    EXPECT_EQ(backend.assets().picture("guest-avatar.png").contentType, "text/html");
    ASSERT_EQ(backend.admin({{"asset", "guest-avatar.png"}, {"redirect", true}}).status, 200);
    EXPECT_EQ(backend.assets().picture("guest-avatar.png").status, 302);
    EXPECT_EQ(backend.assets().picture("guest-avatar.png").status, 200);
    // The switch for the whole host has no count here and still holds on the second request; its
    // 503 carries the picture's bytes, so a client has to go by the status.
    ASSERT_EQ(backend.admin({{"asset_host", 503}}).status, 200);
    EXPECT_EQ(backend.assets().picture("guest-avatar.png").status, 503);
    EXPECT_EQ(backend.assets().picture("guest-avatar.png").body, "\x89PNG of a face");
}

TEST_F(AssetHostTest, FaultsOfOneFileCountOffAndLeaveTheOthersAlone) {
    struct Case {
        nlohmann::json request;
        // Run on both faulty replies, so it must hold for either density and not compare the exact
        // bytes.
        std::function<void(const devserver::AssetHost::FileReply&)> check;
    };
    const Case cases[] = {
        {{{"status", 404}, {"calls", 2}}, [](const auto& reply) { EXPECT_EQ(reply.status, 404); }},
        {{{"status", 500}, {"calls", 2}}, [](const auto& reply) { EXPECT_EQ(reply.status, 500); }},
        {{{"cut", true}, {"calls", 2}},
         [](const auto& reply) {
             EXPECT_EQ(reply.status, 200);
             // The test bodies are 12 or 13 bytes long, so the fallback of 99 makes a reply
             // without a cut fail here.
             EXPECT_LT(reply.cutAt.value_or(99), reply.body.size());
         }},
        {{{"delay_ms", 1500}, {"calls", 2}}, [](const auto& reply) { EXPECT_EQ(reply.delayMs, 1500); }},
        {{{"redirect", true}, {"calls", 2}},
         [](const auto& reply) {
             EXPECT_EQ(reply.status, 302);
             EXPECT_FALSE(reply.location.empty());
         }},
        {{{"not_a_picture", true}, {"calls", 2}},
         [](const auto& reply) {
             EXPECT_EQ(reply.status, 200);
             EXPECT_NE(reply.body.rfind("\x89PNG", 0), 0U);
         }},
    };
    for (const Case& scenario : cases) {
        SCOPED_TRACE(scenario.request.dump());
        nlohmann::json request = scenario.request;
        request["asset"] = "cards.png";
        ASSERT_EQ(backend.admin(request).status, 200);
        // The other file is fetched while the fault is armed: it has to arrive whole and must not
        // use up one of the two calls.
        EXPECT_EQ(backend.assets().file("xhdpi", "cards.xml").status, 200);
        scenario.check(backend.assets().file("xhdpi", "cards.png"));
        // The fault goes by file name, so both densities draw on the same count of two: one call
        // here and one above, and the third request is whole again.
        scenario.check(backend.assets().file("hdpi", "cards.png"));
        const devserver::AssetHost::FileReply clean = backend.assets().file("xhdpi", "cards.png");
        EXPECT_EQ(clean.status, 200);
        EXPECT_EQ(clean.body, "\x89PNG of xhdpi");
        EXPECT_FALSE(clean.cutAt);
        EXPECT_EQ(clean.delayMs, 0);
    }

    // For the whole host the count runs across files: cards.xml takes the first call, the sound
    // the second, and the third is served.
    ASSERT_EQ(backend.admin({{"asset_host", 503}, {"calls", 2}}).status, 200);
    EXPECT_EQ(backend.assets().file("xhdpi", "cards.xml").status, 503);
    EXPECT_EQ(backend.assets().file("hdpi", "draw_card.mp3").status, 503);
    EXPECT_EQ(backend.assets().file("hdpi", "draw_card.mp3").status, 200);
}

TEST_F(AssetHostTest, AChangedHashOrADroppedEntryIsANewConfigurationUntilCleared) {
    const std::map<std::string, std::string> shipped = entries(gas("phone", "xhdpi"));
    ASSERT_EQ(backend.admin({{"asset", "cards.png"}, {"change_hash", true}}).status, 200);
    // Sending the shipped hash is the real check: had the configuration kept it, the answer would
    // be a bare "c" without any "d".
    const devserver::ApiReply changed = gas("phone", "xhdpi", "0b0b0b0b");
    ASSERT_TRUE(changed.body.contains("d")) << "the old hash no longer names the set";
    EXPECT_NE(changed.body["h"], "0b0b0b0b");
    std::map<std::string, std::string> now = entries(changed);
    EXPECT_NE(now["cards.png"], shipped.at("cards.png"));
    EXPECT_EQ(now["cards.xml"], shipped.at("cards.xml"));
    for (const nlohmann::json& entry : changed.body["d"]["urls"]) {
        const std::string url = entry["url"];
        // The hash in the address and the entry's "upd" must change together, as a client may
        // compare either one.
        EXPECT_EQ(url.substr(url.find("h=") + 2), entry["upd"]);
    }

    // Added on top of the changed hash, which is still in force; of the three entries two remain.
    ASSERT_EQ(backend.admin({{"asset", "draw_card.mp3"}, {"drop", true}}).status, 200);
    now = entries(gas("phone", "xhdpi"));
    EXPECT_FALSE(now.contains("draw_card.mp3"));
    EXPECT_EQ(now.size(), 2U);
    EXPECT_NE(gas("phone", "xhdpi", changed.body["h"]).body["h"], changed.body["h"]) << "dropping changes the hash again";

    ASSERT_EQ(backend.admin({{"clear", true}}).status, 200);
    // Clearing removes both changes, so the shipped hash names the current set again.
    EXPECT_EQ(gas("phone", "xhdpi", "0b0b0b0b").body, (nlohmann::json{{"c", 1}}));
}

TEST_F(AssetHostTest, TheForcedUpdateIsOnlyThereWhenSwitchedOnAndTheClientIsOlder) {
    const nlohmann::json update = {{"min_version", "1.35.200"}, {"update_url", "https://store.example/rezavovov"}};
    ASSERT_EQ(backend.admin({{"force_update", update}}).status, 200);
    // Even the current hash gets the whole reply, or the client would never see the offer.
    const devserver::ApiReply older = gas("phone", "xhdpi", "0b0b0b0b", "1.9.999");
    EXPECT_EQ(older.body["update"], update);
    EXPECT_EQ(older.body["h"], "0b0b0b0b");
    // A client at exactly the minimum version is not asked to update.
    EXPECT_FALSE(gas("phone", "xhdpi", nullptr, "1.35.200").body.contains("update"));
    EXPECT_EQ(gas("phone", "xhdpi", "0b0b0b0b", "1.36.0").body, (nlohmann::json{{"c", 1}}));
    // Null turns the offer off, so even version 0.0.1 gets a plain reply.
    ASSERT_EQ(backend.admin({{"force_update", nullptr}}).status, 200);
    EXPECT_FALSE(gas("phone", "xhdpi", nullptr, "0.0.1").body.contains("update"));
}

TEST_F(AssetHostTest, RefusesSwitchesItDoesNotKnow) {
    // Each request has one thing wrong: a path in place of a name, a status that is not accepted,
    // an unknown switch, a count of zero, a name that is no string, a host status of 200, and an
    // update without its address.
    const nlohmann::json refused[] = {
        {{"asset", "../cards.png"}, {"status", 404}},
        {{"asset", "cards.png"}, {"status", 302}},
        {{"asset", "cards.png"}, {"melt", true}},
        {{"asset", "cards.png"}, {"cut", true}, {"calls", 0}},
        {{"asset", 7}, {"status", 404}},
        {{"asset_host", 200}},
        {{"force_update", {{"min_version", "1.0.0"}}}},
    };
    for (const nlohmann::json& request : refused) EXPECT_EQ(backend.admin(request).status, 400) << request.dump();
    // A refused request must leave nothing armed, although several of them name this very file.
    EXPECT_EQ(backend.assets().file("xhdpi", "cards.png").status, 200);
}

}  // namespace
}  // namespace rez::test
