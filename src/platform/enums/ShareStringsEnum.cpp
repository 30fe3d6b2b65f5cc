/*
 * Builds the texts and link of a share: `compose` runs title and message through `fill` with the
 * same values, then tags the landing page with channel and campaign.
 */
#include "platform/enums/ShareStringsEnum.hpp"

#include <algorithm>
#include <utility>
#include <vector>

namespace rez {

std::string ShareStringsEnum::fill(std::string_view text, const ShareFill& values) {
    // Placeholders are found in the template alone, so a name that itself looks like one stays as typed.
    struct Slot {
        std::size_t at;
        std::string_view placeholder;
        std::string_view value;
    };
    std::vector<Slot> slots;
    for (const auto& [placeholder, value] : {std::pair{TEMPLATE_FIRST_NAME, std::string_view(values.firstName)},
                                             std::pair{TEMPLATE_LOCATION_NAME, std::string_view(values.locationName)},
                                             std::pair{TEMPLATE_LEVEL_NUM, std::string_view(values.newLevelNum)}}) {
        // Only the first occurrence of each placeholder is replaced; an absent one adds no slot.
        const auto at = text.find(placeholder);
        if (at != std::string_view::npos) slots.push_back({at, placeholder, value});
    }
    // Text order keeps `slot.at - from` from going below zero. For "{FirstName} reached
    // {NewLevelNum}" the slots lie at 0 and 20; after the first, `from` is 11, so " reached " is
    // copied next.
    std::sort(slots.begin(), slots.end(), [](const Slot& a, const Slot& b) { return a.at < b.at; });

    std::string filled;
    std::size_t from = 0;
    for (const Slot& slot : slots) {
        filled.append(text.substr(from, slot.at - from)).append(slot.value);
        from = slot.at + slot.placeholder.size();
    }
    filled.append(text.substr(from));
    return filled;
}

ShareRecord ShareStringsEnum::compose(std::string_view title, std::string_view message, const ShareFill& values,
                                      std::string_view landingPage, std::string_view campaign, std::string picture) {
    std::string link(landingPage);
    // The "?" is always added, so the landing page must come without a query.
    link.append("?pid=").append(SHARE_CHANNEL).append("&c=").append(campaign);
    return {fill(title, values), fill(message, values), std::move(picture), std::move(link)};
}

}  // namespace rez
