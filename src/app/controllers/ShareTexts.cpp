/*
 * Reads share texts from the feature's settings and fills in their placeholders; a missing setting
 * gives empty text, not an error.
 */
#include "app/controllers/ShareTexts.hpp"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <vector>

#include "platform/enums/ShareStringsEnum.hpp"
#include "platform/managers/web/configs/ConfigFeature.hpp"

namespace rez::ShareTexts {

std::string setting(const ConfigFeature& sharing, std::string_view key) {
    const auto& settings = sharing.settings();
    if (!settings || !settings->is_object()) return {};
    const auto found = settings->find(key);
    return found != settings->end() && found->is_string() ? found->get<std::string>() : std::string();
}

// Positions are all taken from `text` before anything is replaced, then one pass from left to
// right copies the pieces between them. In "A at B", with A as Ann and B as 7, the slots are 0 and
// 5 and the result is "Ann at 7".
std::string fill(std::string_view text, std::initializer_list<Placeholder> placeholders) {
    struct Slot {
        std::size_t at;
        Placeholder placeholder;
    };
    std::vector<Slot> slots;
    for (const Placeholder& placeholder : placeholders) {
        if (const auto at = text.find(placeholder.first); at != std::string_view::npos) slots.push_back({at, placeholder});
    }
    std::sort(slots.begin(), slots.end(), [](const Slot& a, const Slot& b) { return a.at < b.at; });
    std::string filled;
    std::size_t from = 0;
    for (const Slot& slot : slots) {
        if (slot.at < from) continue;  // inside a placeholder already replaced
        filled.append(text.substr(from, slot.at - from)).append(slot.placeholder.second);
        from = slot.at + slot.placeholder.first.size();
    }
    filled.append(text.substr(from));
    return filled;
}

std::string landingLink(const ConfigFeature& sharing, std::string_view campaign) {
    std::string link = setting(sharing, "landingPage");
    // The setting must have no query part of its own, since the `?` is added here.
    link.append("?pid=").append(ShareStringsEnum::SHARE_CHANNEL).append("&c=").append(campaign);
    return link;
}

}  // namespace rez::ShareTexts
