// The asset configuration comes from the back end, and from the copy the device stored of an earlier one: any
// text must give a configuration whose entries stay within the device's asset folders, or the reader's error.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/vo/assets/AssetConfigVO.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    try {
        const rez::AssetConfigVO config(std::move(text), "xhdpi");
        for (const rez::AssetVO& asset : config.assets()) {
            // A path leads into the asset cache: nothing the host writes may climb out of it.
            if (asset.path().find("..") != std::string::npos || asset.path().starts_with("/")) std::abort();
            if (config.getAssetByPath(asset.path()) == nullptr) std::abort();
            if (config.getAssetByUrl(asset.url()) == nullptr) std::abort();
        }
        // The device keeps the text and reads it again at the next start.
        const auto stored = config.clone();
        if (stored->assets().size() != config.assets().size()) std::abort();
    } catch (const rez::AssetConfigError&) {
        // The reader's ordinary refusal: the game keeps its configuration as it was.
    }
    return 0;
}
