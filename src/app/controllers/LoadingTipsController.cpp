/*
 * Receives the tip list from a server event, writes it to the local settings and draws one tip at
 * random on request. Each draw reads the settings again, so a stored list replaces the one in
 * memory.
 */
#include "app/controllers/LoadingTipsController.hpp"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>

#include "engine/core/EventDispatcher.hpp"
#include "engine/core/Random.hpp"
#include "platform/events/PlatformEvent.hpp"
#include "platform/utils/common/SharedObjectUtil.hpp"

namespace rez {

namespace {

/// The elements of a list as texts: a text as it is, anything else (a number, say) as its JSON.
std::vector<std::string> textsOf(const nlohmann::json& list) {
    std::vector<std::string> texts;
    // A text is taken directly because `dump` would keep its quotation marks: `["Hi", 5]` gives
    // `Hi` and `5`.
    for (const nlohmann::json& element : list) texts.push_back(element.is_string() ? element.get<std::string>() : element.dump());
    return texts;
}

}  // namespace

LoadingTipsController::LoadingTipsController() : _dispatcher(this), _random(this) {}

LoadingTipsController::~LoadingTipsController() = default;

void LoadingTipsController::postConstruct() {
    _dispatcher->listen(this, PlatformEvent::ON_UPDATE_LOADING_TIPS, &LoadingTipsController::onUpdateLoadingTips);
}

void LoadingTipsController::onUpdateLoadingTips(const ServerEventData& data) {
    // A malformed event leaves the list kept so far untouched.
    if (!data.d || !data.d->is_object()) return;
    const auto tips = data.d->find(TIPS_KEY);
    if (tips == data.d->end() || !tips->is_array()) return;
    _tips = textsOf(*tips);
    SharedObjectUtil::write(SETTINGS_KEY, nlohmann::json(*_tips));
}

std::string LoadingTipsController::getTip() {
    if (const auto stored = SharedObjectUtil::read(SETTINGS_KEY); stored && stored->is_array()) _tips = textsOf(*stored);
    if (!_tips || _tips->empty()) return std::string(DEFAULT_TIP);
    const auto count = static_cast<double>(_tips->size());
    // With 4 tips a draw of 0.6 gives floor(2.4), index 2; the `min` keeps the index at 3 should
    // rounding ever reach 4.
    const auto index = std::min(_tips->size() - 1, static_cast<std::size_t>(std::floor(_random->unit() * count)));
    return (*_tips)[index];
}

}  // namespace rez
