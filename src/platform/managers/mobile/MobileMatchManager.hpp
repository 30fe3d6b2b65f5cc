#pragma once

#include <filesystem>
#include <optional>

#include "engine/core/WallClock.hpp"
#include "platform/managers/web/MatchManager.hpp"

namespace rez {

class AppFolders;

/// The match context on a device: the own user record and picture kept in files of the storage folder, and
/// taken back at start, so that the player is shown before any login.
class MobileMatchManager final : public MatchManager {
public:
    /// The own user record, as the back end last sent it.
    static constexpr std::string_view USER_AVATAR_FILE = "assets/avts/userAvatar.json";

    MobileMatchManager(const AppFolders& folders, Random& random);

    /// Restores the saved profile once the events are heard.
    void postConstruct() override;
    void clearUser() override;

protected:
    void onUserRecords() override;
    void onOwnPictureLoaded(const std::string& url, const std::shared_ptr<const Bitmap>& picture) override;
    void onOwnPictureFailed() override;

private:
    void restore();
    void loadSavedPicture();
    /// The own picture's file; none without a picture address or for one that names no plain file.
    std::optional<std::filesystem::path> pictureFile() const;

    const AppFolders& _folders;
    std::filesystem::path _recordFile;
    /// A picture was written in this run: later ones are not.
    bool _pictureSaved = false;
    TimerHandle _pictureLoad;

    Inject<WallClock> _clock;
};

}  // namespace rez
