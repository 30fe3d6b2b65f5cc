/*
 * Runs an asset store against real files in a temporary folder and checks both what it serves by
 * name and what it reports. Files are queued first, then a load is started, a worker decodes them,
 * and a poll on the test's own thread takes in the results and raises the events. The tests wait
 * for the worker before they poll, so the outcome does not hang on timing. Events are written down
 * as short text lines, which lets a test compare the whole course of a load in one go. Web
 * addresses go through a fetcher that holds its answers until the test releases them.
 */
#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/assets/AssetStore.hpp"
#include "engine/assets/IByteFetcher.hpp"
#include "engine/assets/TextureAtlas.hpp"
#include "engine/audio/Sound.hpp"
#include "engine/audio/ToneFixture.hpp"
#include "engine/core/EngineLog.hpp"
#include "engine/image/ImageCodec.hpp"
#include "engine/text/BitmapFont.hpp"
#include "engine/text/BitmapFontFixture.hpp"

namespace rez::test {
namespace {

namespace fs = std::filesystem;

// The regions must match the picture made below: 16 pixels wide, with columns 0 to 7 red and 8 to
// 15 blue.
constexpr const char* CARDS_XML = R"(<TextureAtlas imagePath="cards.png">
  <SubTexture name="red" x="0" y="0" width="8" height="16"/>
  <SubTexture name="blue" x="8" y="0" width="8" height="16"/>
</TextureAtlas>)";

// Encodes a real PNG, so that the store's own decoder has work to do and the atlas regions fall on
// known pixels.
std::vector<std::uint8_t> cardsPng() {
    Bitmap bitmap(16, 16);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) bitmap.setPixel(x, y, x < 8 ? Bitmap::Pixel{255, 0, 0, 255} : Bitmap::Pixel{0, 0, 255, 255});
    return ImageCodec::encodePng(bitmap);
}

/// Everything a load reports, in order, as short lines.
struct Reports : Owner {
    std::vector<std::string> lines;
    std::vector<AssetFailure> failures;

    // Call this before the load whose lines are wanted, since earlier events are not recorded.
    // Ratios are cut to three decimals, so one file of three reads "progress 0.333" and can be
    // compared as text.
    void hear(AssetStore& store) {
        store.listen(*this, AssetStoreEvent::PROGRESS,
                     [this](const AssetProgress& progress) { lines.push_back(fmt::format("progress {:.3f}", progress.ratio)); });
        store.listen(*this, AssetStoreEvent::FAILED, [this](const AssetFailure& failure) {
            lines.push_back("failed " + failure.name);
            failures.push_back(failure);
        });
        store.listen(*this, AssetStoreEvent::LOADED, [this] { lines.emplace_back("loaded"); });
    }
};

/// An address fetcher that answers only when told, as the network layer does between frames.
class HeldFetcher final : public IByteFetcher {
public:
    // Keeps a link to the owner and not a plain reference, so that answering later can tell
    // whether the one who asked is still there.
    void fetch(const Owner& owner, const std::string& address, std::function<void(FetchedBytes)> done) override {
        _pending.push_back({OwnerLink(owner), address, std::move(done)});
    }
    /// Answers every fetch: from `files` by the address's last part, else 404.
    void answerAll(const std::map<std::string, std::vector<std::uint8_t>>& files) {
        // The list is emptied before the callbacks run: a callback that fetches again adds to the
        // fresh list and cannot upset the one being walked.
        for (auto& pending : std::exchange(_pending, {})) {
            // A reply whose owner is gone is dropped, because its callback may reach into an
            // object that no longer exists.
            if (!pending.owner.alive()) continue;
            FetchedBytes reply;
            const std::string file = pending.address.substr(pending.address.rfind('/') + 1);
            const std::string key = file.substr(0, file.find('?'));
            if (auto it = files.find(key); it != files.end()) {
                reply.status = 200;
                reply.body = it->second;
            } else {
                reply.status = 404;
            }
            pending.done(std::move(reply));
        }
    }
    // Lists the fetches still waiting for an answer; after answerAll it holds only those asked for
    // since.
    std::vector<std::string> addresses() const {
        std::vector<std::string> result;
        for (const auto& pending : _pending) result.push_back(pending.address);
        return result;
    }

private:
    struct Pending {
        OwnerLink owner;
        std::string address;
        std::function<void(FetchedBytes)> done;
    };
    std::vector<Pending> _pending;
};

class AssetStoreTest : public ::testing::Test {
protected:
    // Gives the test a folder of its own holding one good file of several kinds and one broken
    // picture. Tests that need other files write them into the same folder.
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "asset-store-XXXXXX").string();
        // mkdtemp replaces the X's in the buffer itself, so afterwards the pattern holds the name
        // of the folder it made.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = pattern;
        write("cards.png", cardsPng());
        write("cards.xml", CARDS_XML);
        write("digits.png", ImageCodec::encodePng(*solidBitmap()));
        write("digits.fnt", TEST_FONT_XML);
        write("sparkle.pex", "<particleEmitterConfig><duration value=\"-1\"/></particleEmitterConfig>");
        write("beep.wav", wavBytes(tone(440, 100)));
        // Only the first four bytes are those of a PNG, so the file can be read but not decoded.
        write("broken.png", "\x89PNG not really a picture");
        // Warnings of the failures the tests provoke are expected; keep the output clean.
        EngineLog::setSink([](LogLevel, std::string_view, std::string_view) {});
    }
    void TearDown() override {
        // The sink is shared by the whole process, so the one a test has set must not stay for the
        // next test, least of all one that refers to that test's local variables.
        EngineLog::setSink(nullptr);
        fs::remove_all(dir);
    }

    static std::shared_ptr<Bitmap> solidBitmap() {
        auto bitmap = std::make_shared<Bitmap>(64, 64);
        bitmap->fill({255, 255, 255, 255});
        return bitmap;
    }
    void write(const std::string& name, const std::vector<std::uint8_t>& bytes) const {
        // The stream is a temporary that closes at the end of the statement, so the file is
        // complete on disk before a store can read it. Binary mode keeps the bytes as they are.
        std::ofstream(dir / name, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    }
    void write(const std::string& name, std::string_view text) const { std::ofstream(dir / name) << text; }
    std::string path(const std::string& name) const { return (dir / name).string(); }

    /// Lets the worker finish and takes in what it decoded, as the next frame would.
    void settle(AssetStore& store) {
        // The order matters: a poll hands over only what has been decoded by then, so polling
        // first could find the load unfinished.
        store.awaitDecoded();
        store.poll();
    }

    fs::path dir;
};

TEST_F(AssetStoreTest, PairsPicturesWithTheirDescriptionsAndKeepsTheRestByName) {
    AssetStore store;
    store.setScaleFactor(2);
    Reports reports;
    reports.hear(store);
    // The cards come picture first and the digits description first, so pairing is checked in both
    // orders.
    for (const char* file : {"cards.png", "cards.xml", "digits.fnt", "digits.png", "sparkle.pex", "beep.wav"}) {
        store.enqueue(path(file));
    }
    ASSERT_TRUE(store.loadQueue());
    settle(store);
    ASSERT_FALSE(reports.lines.empty());
    EXPECT_EQ(reports.lines.back(), "loaded");
    EXPECT_TRUE(reports.failures.empty());

    auto atlas = store.getTextureAtlas("cards");
    ASSERT_TRUE(atlas);
    EXPECT_EQ(atlas->names(), (std::vector<std::string>{"blue", "red"}));
    // The region stays in the picture's pixels, while the width is divided by the scale factor: 8
    // pixels at factor 2 give 4.
    EXPECT_EQ(atlas->texture("blue")->pixelRegion(), (Rect{8, 0, 8, 16}));
    EXPECT_FLOAT_EQ(atlas->texture("blue")->width(), 4) << "the store's scale factor";
    ASSERT_TRUE(store.getTexture("cards")) << "the atlas's picture stays under its name";
    EXPECT_FALSE(store.getXml("cards")) << "a description that became an atlas is not kept as XML";

    auto font = store.getBitmapFont("digits");
    ASSERT_TRUE(font);
    EXPECT_FLOAT_EQ(font->size(), 5);
    EXPECT_FALSE(store.getTexture("digits")) << "the name stands for the font alone";

    auto pex = store.getXml("sparkle");
    ASSERT_TRUE(pex);
    EXPECT_STREQ(pex->first_child().name(), "particleEmitterConfig");

    auto beep = store.getSound("beep");
    ASSERT_TRUE(beep);
    EXPECT_NEAR(beep->durationMs(), 100, 1);
    EXPECT_FALSE(store.loading());
}

// Four files are queued and three of them fail in different ways: one cannot be decoded, and two
// were never written to the folder. The good one sits between them, to show that a failure before
// it does not stop it.
TEST_F(AssetStoreTest, AFileThatFailsIsReportedAndTheLoadGoesOn) {
    AssetStore store;
    Reports reports;
    reports.hear(store);
    // The game's log is not safe to write from the worker: its lines must come on this thread.
    std::vector<std::thread::id> logThreads;
    // Takes the place of the quiet sink from SetUp and notes the thread of each line, to be
    // compared with the test's own thread at the end.
    EngineLog::setSink([&](LogLevel, std::string_view, std::string_view) { logThreads.push_back(std::this_thread::get_id()); });
    store.enqueue(path("broken.png"));
    store.enqueue(path("absent.png"));
    store.enqueue(path("cards.png"));
    store.enqueue(path("notes.txt"));
    store.loadQueue();
    settle(store);

    // A failed file counts towards progress like a good one, so each of the four adds 0.250. The
    // failure is told just before the progress of its file, and the files follow the order of the
    // queue.
    EXPECT_EQ(reports.lines, (std::vector<std::string>{"failed broken", "progress 0.250", "failed absent", "progress 0.500",
                                                       "progress 0.750", "failed notes", "progress 1.000", "loaded"}));
    ASSERT_EQ(reports.failures.size(), 3u);
    EXPECT_EQ(reports.failures[0].source, path("broken.png"));
    EXPECT_NE(reports.failures[0].reason.find("picture"), std::string::npos);
    EXPECT_NE(reports.failures[1].reason.find("cannot be read"), std::string::npos);
    EXPECT_FALSE(store.getTexture("broken"));
    EXPECT_TRUE(store.getTexture("cards"));
    EXPECT_GE(logThreads.size(), 4u) << "the decoder's own line and one for each failure";
    for (std::thread::id id : logThreads) EXPECT_EQ(id, std::this_thread::get_id());
}

TEST_F(AssetStoreTest, ADescriptionWithoutItsPictureFails) {
    AssetStore store;
    Reports reports;
    reports.hear(store);
    // The picture lies in the same folder but is not queued: the store pairs what it was asked to
    // load and does not go looking on disk.
    store.enqueue(path("cards.xml"));
    store.loadQueue();
    settle(store);
    ASSERT_EQ(reports.failures.size(), 1u);
    EXPECT_EQ(reports.failures[0].name, "cards");
    EXPECT_FALSE(store.getTextureAtlas("cards"));
    EXPECT_FALSE(store.getXml("cards"));
}

TEST_F(AssetStoreTest, ABrokenAtlasOrFontDescriptionBesideItsPictureFails) {
    // The four are wrong in different ways: XML cut off in the middle, well-formed XML that is no
    // atlas, well-formed XML that is no font, and a font description in plain text where XML is
    // expected.
    const std::vector<std::pair<std::string, std::string>> descriptions = {
        {"torn.xml", R"(<TextureAtlas imagePath="torn.png"><SubTexture name="a" x="0")"},
        {"plain.xml", "<regions><region name=\"a\"/></regions>"},
        {"glyphs.fnt", "<notes/>"},
        {"textual.fnt", "info face=\"x\" size=12\ncommon lineHeight=14"},
    };
    AssetStore store;
    Reports reports;
    reports.hear(store);
    for (const auto& [file, text] : descriptions) {
        const std::string name = file.substr(0, file.find('.'));
        // The picture beside each description is a good one, so only the description can be the
        // cause of the failure.
        write(name + ".png", cardsPng());
        write(file, text);
        store.enqueue(path(name + ".png"));
        store.enqueue(path(file));
    }
    store.loadQueue();
    settle(store);
    std::vector<std::string> failed;
    for (const AssetFailure& failure : reports.failures) failed.push_back(failure.name);
    // Sorted because this test asks which names failed and not in what order; the files were
    // queued as torn, plain, glyphs, textual.
    std::sort(failed.begin(), failed.end());
    EXPECT_EQ(failed, (std::vector<std::string>{"glyphs", "plain", "textual", "torn"}));
    for (const auto& [file, text] : descriptions) {
        const std::string name = file.substr(0, file.find('.'));
        // The bad description must not slip through under another kind either, such as a plain XML
        // document.
        EXPECT_FALSE(store.getTextureAtlas(name)) << name;
        EXPECT_FALSE(store.getBitmapFont(name)) << name;
        EXPECT_FALSE(store.getXml(name)) << name;
    }
    EXPECT_EQ(reports.lines.back(), "loaded");
}

TEST_F(AssetStoreTest, NothingIsReportedBeforeTheCallThatStartedItReturns) {
    AssetStore store;
    Reports reports;
    reports.hear(store);

    // An empty queue is done at once, but says so only at the next frame.
    EXPECT_TRUE(store.loadQueue());
    EXPECT_TRUE(reports.lines.empty());
    // The store counts as busy while it still has an end to report, so a caller that polls only
    // busy stores does not miss it.
    EXPECT_TRUE(store.busy());
    store.poll();
    // With no files there is no share to work out, yet the load ends with full progress and
    // "loaded", so listeners need no special case for it.
    EXPECT_EQ(reports.lines, (std::vector<std::string>{"progress 1.000", "loaded"}));

    reports.lines.clear();
    store.enqueue(path("cards.png"));
    store.loadQueue();
    // Waiting for the worker makes the result ready but raises nothing; taking it in and telling
    // the listeners are left to the poll.
    store.awaitDecoded();
    EXPECT_TRUE(reports.lines.empty()) << "decoded, but not yet handed over";
    EXPECT_FALSE(store.getTexture("cards"));
    store.poll();
    EXPECT_EQ(reports.lines, (std::vector<std::string>{"progress 1.000", "loaded"}));
}

TEST_F(AssetStoreTest, FilesQueuedDuringALoadWaitForTheNextOne) {
    AssetStore store;
    Reports reports;
    reports.hear(store);
    // The pattern of the game's asset manager: at the end of a load, start the next if files are waiting.
    Owner restarter;
    int loads = 0;
    store.listen(restarter, AssetStoreEvent::PROGRESS, [&](const AssetProgress& progress) {
        // Earlier progress is passed over; a ratio of 1 marks the end of a load. The listener runs
        // inside the store's poll, so the store must already accept a new load at that moment.
        if (progress.ratio < 1) return;
        ++loads;
        if (store.queuedCount() > 0) {
            EXPECT_TRUE(store.loadQueue());
        }
    });

    store.enqueue(path("cards.png"));
    store.loadQueue();
    store.enqueue(path("beep.wav"));
    // The refused call leaves the queue as it was: the sound still waits there, to be picked up by
    // the listener.
    EXPECT_FALSE(store.loadQueue()) << "one load at a time";
    EXPECT_EQ(store.queuedCount(), 1u);
    settle(store);
    EXPECT_EQ(loads, 1);
    EXPECT_TRUE(store.getTexture("cards"));
    // The first settle ends only the load of the picture. The sound belongs to the load started
    // from the listener and needs a wait and a poll of its own.
    EXPECT_FALSE(store.getSound("beep"));
    EXPECT_TRUE(store.loading()) << "the next load started from the listener";
    settle(store);
    EXPECT_EQ(loads, 2);
    EXPECT_TRUE(store.getSound("beep"));
}

TEST_F(AssetStoreTest, AddressesComeThroughTheFetcherAndAreNamedWithoutTheirQuery) {
    HeldFetcher fetcher;
    AssetStore store(&fetcher);
    Reports reports;
    reports.hear(store);
    // The picture and its description carry different queries and still pair up, because both are
    // named "cards" once folder, extension and query are gone.
    store.enqueue("https://assets.test/fl/hdpi/cards.png?h=1f35af7dfe46");
    store.enqueue("https://assets.test/fl/hdpi/cards.xml?h=99");
    store.enqueue("http://assets.test/fl/hdpi/gone.png");
    store.loadQueue();
    // All three fetches go out at once, without waiting for one another's answers.
    EXPECT_EQ(fetcher.addresses().size(), 3u);
    // There is no entry for gone.png, so it is answered with 404, and that number must turn up in
    // the reason of its failure.
    fetcher.answerAll(
        {{"cards.png", cardsPng()}, {"cards.xml", std::vector<std::uint8_t>(CARDS_XML, CARDS_XML + std::strlen(CARDS_XML))}});
    // The callbacks have run by now, but an answer from the network is held back until the poll
    // just as a decoded file is.
    EXPECT_TRUE(reports.lines.empty());
    settle(store);
    ASSERT_TRUE(store.getTextureAtlas("cards"));
    ASSERT_EQ(reports.failures.size(), 1u);
    EXPECT_EQ(reports.failures[0].name, "gone");
    EXPECT_NE(reports.failures[0].reason.find("404"), std::string::npos);
    EXPECT_EQ(reports.lines.back(), "loaded");

    // Without a fetcher an address fails like any other file.
    AssetStore offline;
    Reports offlineReports;
    offlineReports.hear(offline);
    offline.enqueue("https://assets.test/a.png");
    offline.loadQueue();
    // One poll is enough here, with no wait for the worker: there is nothing to decode, and the
    // failure must be ready for the next frame.
    offline.poll();
    EXPECT_EQ(offlineReports.lines, (std::vector<std::string>{"failed a", "progress 1.000", "loaded"}));
}

TEST_F(AssetStoreTest, RemovingReleasesGpuTexturesAndPurgeDropsTheLoadUnderWay) {
    AssetStore store;
    for (const char* file : {"cards.png", "cards.xml", "digits.png", "digits.fnt", "sparkle.pex", "beep.wav"})
        store.enqueue(path(file));
    store.loadQueue();
    settle(store);
    // The region and the font are held on to past their removal, to show that the store releases
    // the texture beneath them even while someone still has the object.
    auto region = store.getTextureAtlas("cards")->texture("red");
    auto font = store.getBitmapFont("digits");
    store.removeTextureAtlas("cards");
    EXPECT_TRUE(region->released()) << "whatever shows a region of it draws nothing";
    EXPECT_FALSE(store.getTextureAtlas("cards"));
    store.removeBitmapFont("digits");
    EXPECT_TRUE(font->texture()->released());
    store.removeXml("sparkle");
    store.removeSound("beep");
    store.removeSound("beep");  // absent names do nothing
    EXPECT_FALSE(store.getXml("sparkle"));
    EXPECT_FALSE(store.getSound("beep"));

    Reports reports;
    reports.hear(store);
    auto picture = store.getTexture("cards");
    store.enqueue(path("beep.wav"));
    store.loadQueue();
    // At the purge one file is in the load under way and another is only queued, so both must be
    // dropped.
    store.enqueue(path("digits.png"));
    store.purge();
    EXPECT_TRUE(picture->released());
    EXPECT_EQ(store.queuedCount(), 0u);
    EXPECT_FALSE(store.loading());
    // The worker may still finish the sound after the purge; waiting and polling here gives such a
    // late result its chance to show up, and it must be thrown away.
    settle(store);
    EXPECT_TRUE(reports.lines.empty()) << "a purged load reports nothing";
    EXPECT_FALSE(store.getSound("beep"));
}

TEST_F(AssetStoreTest, TexturesAreListedByPrefixInNameOrder) {
    AssetStore store;
    for (const char* name : {"frame_2", "frame_10", "frame_1", "other"}) {
        store.addTexture(name, Texture::fromGpu(GpuTexture::fromBitmap(solidBitmap())));
    }
    // Names are ordered character by character and not by number, so "frame_10" comes before
    // "frame_2". Code that plays frames in this order needs numbers padded to equal length.
    EXPECT_EQ(store.getTextureNames("frame_"), (std::vector<std::string>{"frame_1", "frame_10", "frame_2"}));
    EXPECT_EQ(store.getTextures("frame_").size(), 3u);
    EXPECT_EQ(store.getTextures().size(), 4u);
}

/// Rewrites a document in place with words of the same length and gives it back its old time: to the store it is
/// the same file, so only a decoding done before the rewrite can still show the old words.
void rewriteUnnoticed(const fs::path& file, std::string_view text) {
    const auto time = fs::last_write_time(file);
    {
        // Opening for both reading and writing keeps the old content and writes over it from the
        // start. A shorter text would leave the old tail behind and a longer one would change the
        // size, so the length must match.
        std::fstream out(file, std::ios::in | std::ios::out | std::ios::binary);
        out.write(text.data(), static_cast<std::streamsize>(text.size()));
    }
    // This has to come after the block above: closing the stream writes out its buffer, which
    // would set a new time again.
    fs::last_write_time(file, time);
}

// Gives "none" when the store has no such document and an empty string when the document lacks the
// value, so the two cases can be told apart.
std::string valueOf(const AssetStore& store, std::string_view name) {
    const auto xml = store.getXml(name);
    return xml ? xml->child("doc").attribute("value").as_string() : "none";
}

TEST_F(AssetStoreTest, APreparedFileIsTakenByTheNextLoadUnlessItChangedOnDisk) {
    write("kept.pex", R"(<doc value="old"/>)");
    write("replaced.pex", R"(<doc value="old"/>)");
    write("unasked.pex", R"(<doc value="old"/>)");
    AssetStore store;
    for (const char* file : {"kept.pex", "replaced.pex", "unasked.pex", "absent.pex"}) store.prepare(path(file));
    // Without this wait the worker might read a file only after it was rewritten below, and "old"
    // would not be certain.
    store.awaitDecoded();
    EXPECT_FALSE(store.getXml("kept")) << "preparing serves nothing by itself";

    rewriteUnnoticed(dir / "kept.pex", R"(<doc value="new"/>)");
    // As a download does: written beside and renamed over the old file.
    write("replaced.tmp", R"(<doc value="new"/>)");
    // The new text is as long as the old, so the size alone does not give the replacement away.
    // Unlike the rewrite above, the old time is not put back.
    fs::rename(dir / "replaced.tmp", dir / "replaced.pex");
    Reports reports;
    reports.hear(store);
    // The absent file was prepared too, but its failure is told only now, at its place in the
    // load: after two of three files, just before the last progress.
    for (const char* file : {"kept.pex", "replaced.pex", "absent.pex"}) store.enqueue(path(file));
    store.loadQueue();
    settle(store);
    EXPECT_EQ(valueOf(store, "kept"), "old") << "decoded while it was prepared";
    EXPECT_EQ(valueOf(store, "replaced"), "new") << "a file replaced since is read again";
    EXPECT_EQ(reports.lines,
              (std::vector<std::string>{"progress 0.333", "progress 0.667", "failed absent", "progress 1.000", "loaded"}))
        << "the load reports as any other";

    // What the load did not take was let go at its end: a later load reads the file as it is then.
    rewriteUnnoticed(dir / "unasked.pex", R"(<doc value="new"/>)");
    // Size and time on disk are unchanged, so a prepared copy that had outlived the first load
    // would be taken here and show "old".
    store.enqueue(path("unasked.pex"));
    store.loadQueue();
    settle(store);
    EXPECT_EQ(valueOf(store, "unasked"), "new");
}

TEST_F(AssetStoreTest, ALoadThatComesWhilePreparedFilesAreDecodedTakesThemInItsOrder) {
    // Whether each file is waiting, at work or done when the load asks for it is the threads' affair: the load
    // ends the same in every case.
    const std::vector<std::string> files{"cards.png", "cards.xml", "digits.png", "digits.fnt", "beep.wav", "sparkle.pex"};
    // Repeated so that the worker is met at different points of its work. A new store in each
    // round keeps results of one round out of the next.
    for (int round = 0; round < 20; ++round) {
        AssetStore store;
        for (const std::string& file : files) store.prepare(path(file));
        Reports reports;
        reports.hear(store);
        for (const std::string& file : files) store.enqueue(path(file));
        store.loadQueue();
        settle(store);
        // Six files give steps of one sixth, and the absence of any "failed" line shows that none
        // was lost or taken twice on the way from preparing to loading.
        ASSERT_EQ(reports.lines, (std::vector<std::string>{"progress 0.167", "progress 0.333", "progress 0.500", "progress 0.667",
                                                           "progress 0.833", "progress 1.000", "loaded"}));
        ASSERT_TRUE(store.getTextureAtlas("cards"));
        ASSERT_TRUE(store.getBitmapFont("digits"));
        ASSERT_TRUE(store.getSound("beep"));
        ASSERT_TRUE(store.getXml("sparkle"));
    }
}

}  // namespace
}  // namespace rez::test
