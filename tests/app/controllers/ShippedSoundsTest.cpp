// The sounds that the build made, read as the game reads them: a cue or a place's music without its file
// would keep its screen from loading.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "app/models/vo/LocationData.hpp"
#include "engine/audio/Sound.hpp"
#include "engine/storage/FileIo.hpp"
#include "platform/support/SoundIds.hpp"

namespace rez {
namespace {

namespace fs = std::filesystem;

TEST(ShippedSounds, EverySoundIdAndTheMusicOfEveryPlaceIsAFileTheGameDecodes) {
    std::vector<std::string> names(std::begin(test::SOUND_FILE_IDS), std::end(test::SOUND_FILE_IDS));
    const char* root = std::getenv("REZ_SOURCE_DIR");
    std::ifstream locations(fs::path(root != nullptr ? root : ".") / "data" / "devserver" / "locations.json");
    ASSERT_TRUE(locations.is_open());
    const auto places = LocationData::listFromConfig(nlohmann::json::parse(locations));
    ASSERT_FALSE(places.empty());
    for (const auto& place : places) names.push_back(place->musicFile());

    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        const std::optional<std::string> bytes = FileIo::read(fs::path(REZ_BUILT_ASSETS) / "sounds" / (name + ".mp3"));
        if (!bytes) {
            ADD_FAILURE() << "no file";
            continue;
        }
        const auto sound = Sound::decode({reinterpret_cast<const std::uint8_t*>(bytes->data()), bytes->size()}, name);
        EXPECT_TRUE(sound && sound->durationMs() > 0) << "not decoded";
    }
}

}  // namespace
}  // namespace rez
