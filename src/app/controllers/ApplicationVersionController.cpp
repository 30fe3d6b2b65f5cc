/*
 * Decides from one server reply whether start-up is held behind the update offer. needForceUpdate
 * looks for an "update" field, has countsAsTrue judge it, fills the popup options from fixed texts
 * plus the record's optional link, queues the popup and returns true.
 */
#include "app/controllers/ApplicationVersionController.hpp"

#include "engine/core/FrameClock.hpp"
#include "platform/managers/common/IAssetsManager.hpp"
#include "platform/utils/common/IBrowser.hpp"

#include <nlohmann/json.hpp>

#include "app/providers/popup/AbstractPopupProvider.hpp"
#include "app/views/common/popups/UpdateApplicationOfferPopup.hpp"
#include "platform/enums/AtlasEnum.hpp"
#include "platform/managers/web/PopupManager.hpp"

namespace rez {

namespace {

// Objects and arrays count as true even when empty, and so does any non-empty text, "0" and
// "false" included.
bool countsAsTrue(const nlohmann::json& value) {
    if (value.is_null()) return false;
    if (value.is_boolean()) return value.get<bool>();
    if (value.is_number()) return value.get<double>() != 0;
    if (value.is_string()) return !value.get_ref<const std::string&>().empty();
    return true;
}

}  // namespace

ApplicationVersionController::ApplicationVersionController(bool debuggerRuntime)
    : _popupManager(this, "PopupManager"), _popupProvider(this, "PopupProvider"), _debuggerRuntime(debuggerRuntime) {}

ApplicationVersionController::~ApplicationVersionController() = default;

bool ApplicationVersionController::needForceUpdate(const ServerReply& reply) {
    // A missing or non-object body counts as no update, so the lookup by key below runs on an
    // object.
    if (_debuggerRuntime || !reply.reply || !reply.reply->is_object()) return false;
    const auto update = reply.reply->find("update");
    if (update == reply.reply->end() || !countsAsTrue(*update)) return false;

    auto options = std::make_shared<UpdateApplicationOfferPopupOptions>();
    // The offer is shown before anything has been downloaded: its pictures are the ones built into the program.
    options->atlas = std::string(AtlasEnum::NO_NETWORK_POPUP_TOKEN);
    options->title = TITLE;
    options->text = TEXT;
    options->buttonText = BUTTON_TEXT;
    // The store page is the back end's to name; a record without one still stops start-up.
    if (update->is_object()) {
        // A missing or non-text update_url leaves options->url at its default, and the offer is
        // queued all the same.
        const auto url = update->find("update_url");
        if (url != update->end() && url->is_string()) options->url = url->get<std::string>();
    }
    _popupManager->add(&_popupProvider->updateApplicationOfferPopup(), {}, std::nullopt, std::nullopt, 0, true, options);
    return true;
}

}  // namespace rez
