#include "platform/managers/mobile/MobileMatchManager.hpp"

#include <nlohmann/json.hpp>

#include <stdexcept>
#include <system_error>
#include <typeinfo>

#include "engine/image/Bitmap.hpp"
#include "engine/image/ImageCodec.hpp"
#include "engine/storage/AppFolders.hpp"
#include "platform/features/models/IAffordability.hpp"
#include "platform/features/models/IInGamePrices.hpp"
#include "platform/managers/common/PictureFetch.hpp"
#include "platform/managers/common/RemoteAvatarManager.hpp"
#include "platform/managers/web/IMatchContext.hpp"
#include "platform/managers/web/IMatchLocations.hpp"
#include "platform/services/filesystem/FileSystemService.hpp"
#include "platform/services/serverapi/ServerApiService.hpp"
#include "platform/utils/common/logging/ILogger.hpp"
#include "platform/utils/common/logging/Logging.hpp"
#include "platform/utils/common/logging/StackText.hpp"
#include "platform/vo/UserAvatar.hpp"

// What the match context is wired with must be whole wherever its class is.
#include "engine/device/DeviceFacts.hpp"
#include "engine/net/HttpClient.hpp"
#include "platform/managers/common/I18nManager.hpp"
#include "platform/managers/web/INativeSplash.hpp"
#include "platform/utils/web/EnvironmentUtil.hpp"

namespace rez {

namespace {

/// The number a failure carries: the system's error code, the JSON reader's error id, else 0.
int errorNumber(const std::exception& error) {
    if (const auto* system = dynamic_cast<const std::system_error*>(&error)) return system->code().value();
    if (const auto* json = dynamic_cast<const nlohmann::json::exception*>(&error)) return json->id;
    return 0;
}

}  // namespace

MobileMatchManager::MobileMatchManager(const AppFolders& folders, Random& random)
    : MatchManager(random), _folders(folders), _recordFile(*folders.inStorage(USER_AVATAR_FILE)), _clock(this) {}

void MobileMatchManager::postConstruct() {
    MatchManager::postConstruct();
    restore();
}

void MobileMatchManager::clearUser() {
    const std::optional<std::filesystem::path> picture = pictureFile();
    if (!userAvatar()->avatar()) return;
    try {
        if (picture) FileSystemService::deleteFile(*picture);
        FileSystemService::deleteFile(_recordFile);
        log()->info("removed user pic and user avatar");
    } catch (const std::exception& error) {
        log()->error("can't remove user pic and user avatar {}", error.what());
    }
    _pictureSaved = false;
}

void MobileMatchManager::onUserRecords() {
    // Until a reply has brought the own record there is nothing to keep; an empty one would restore a made-up guest.
    if (userAvatar()->rawData()->empty()) return;
    try {
        FileSystemService::writeToFile(_recordFile, *userAvatar()->rawData());
    } catch (const std::exception& error) {
        log()->error("can't save user avatar {}", error.what());
    }
}

void MobileMatchManager::onOwnPictureLoaded(const std::string& url, const std::shared_ptr<const Bitmap>& picture) {
    const std::optional<std::string> name = localPictureName(url, userAvatar()->uid());
    if (!name) {
        log()->warn("own picture address names no plain file, not saved: {}", url);
        return;
    }
    if (_pictureSaved) {
        log()->info("avatar was already saved path {}", *name);
        return;
    }
    log()->info("path to save user pic {}", *name);
    try {
        FileSystemService::writeBinaryToFile(*_folders.inStorage(*name), ImageCodec::encodePng(*picture));
        _pictureSaved = true;
    } catch (const std::exception& error) {
        log()->error("can't save user pic {}  errorMsg {}", *name, error.what());
    }
}

void MobileMatchManager::onOwnPictureFailed() { loadSavedPicture(); }

void MobileMatchManager::restore() {
    if (!std::filesystem::exists(_recordFile)) {
        log()->info("no saved user avatar");
        return;
    }
    try {
        const nlohmann::json record = nlohmann::json::parse(FileSystemService::readFromFile(_recordFile));
        if (!record.is_object()) throw std::invalid_argument("the saved user avatar is not an object");
        restoreUserAvatar(record);
    } catch (const std::exception& error) {
        log()->error("can't read user avatar file Error: {} {} {} {}", errorNumber(error), Logging::className(typeid(error)),
                     error.what(), stackText().value_or(""));
        return;
    }
    loadSavedPicture();
}

void MobileMatchManager::loadSavedPicture() {
    if (!userAvatar()->avatar()) return;
    // Decoded on the next turn of the loop, as a picture from the network would come: never inside the call.
    _clock->cancel(_pictureLoad);
    _pictureLoad = _clock->setTimeout(*this, 0, [this] {
        const std::optional<std::filesystem::path> file = pictureFile();
        if (!file || !std::filesystem::exists(*file)) {
            log()->info("user pic file doesn't exists");
            return;
        }
        std::optional<Bitmap> picture;
        try {
            picture = PictureFetch::decode(FileSystemService::readFromFileBinary(*file));
        } catch (const std::exception& error) {
            log()->error("onError: can't load local user pic: {} {}", errorNumber(error), error.what());
            return;
        }
        if (!picture) {
            // The decoder tells no reason of its own, only that these bytes are no picture.
            log()->error("onError: can't load local user pic: {} {}", 0, "not a picture that can be decoded");
            return;
        }
        useSavedPicture(std::make_shared<const Bitmap>(std::move(*picture)));
    });
}

std::optional<std::filesystem::path> MobileMatchManager::pictureFile() const {
    const std::optional<std::string>& url = userAvatar()->avatar();
    if (!url) return std::nullopt;
    const std::optional<std::string> name = localPictureName(*url, userAvatar()->uid());
    if (!name) return std::nullopt;
    return _folders.inStorage(*name);
}

}  // namespace rez
