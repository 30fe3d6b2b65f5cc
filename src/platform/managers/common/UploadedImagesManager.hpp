#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/wiring/Inject.hpp"
#include "engine/wiring/Wireable.hpp"
#include "platform/events/EventData.hpp"
#include "platform/managers/common/IUploadedImages.hpp"

namespace rez {

class EventDispatcher;
class ILogger;
class ServerApiService;

/// The addresses of the back end's own pictures (store products, rewards, bonuses, sharing) by image id, as the
/// back end last listed them, registered as "UploadedImagesManager". A reload sends the hash of the last full
/// list, so that an unchanged list costs only the short answer.
class UploadedImagesManager : public Wireable, public IUploadedImages {
public:
    UploadedImagesManager();
    ~UploadedImagesManager() override;

    /// Starts hearing the back end's answers to "gia".
    void postConstruct() override;
    void preDestroy() override;

    /// Asks the back end for the list again, with the hash of the last full one when one is known.
    void reload();
    std::optional<std::string> getImageURLFor(std::string_view id) const override;

private:
    void onImageAssetsLoaded(const ServerReply& loaded);
    void onImageAssetsFailed();

    std::optional<std::map<std::string, std::string, std::less<>>> _items;
    std::optional<std::string> _hash;
    std::shared_ptr<ILogger> _log;

    Inject<EventDispatcher> _events{this};
    // Made in the constructor, so that includers of this header need not see the whole back-end client.
    std::unique_ptr<Inject<ServerApiService>> _api;
};

}  // namespace rez
