/*
 * Reads a level-up record once, in the constructor, leaving a field at its default wherever the
 * JSON is absent or of another shape, and writes the record back out unchanged in toJson.
 */
#include "app/views/common/popups/levelup/LevelUpPopupOptions.hpp"

#include <nlohmann/json.hpp>

#include "engine/core/Numbers.hpp"

namespace rez {

namespace {

// Empty for a missing or non-numeric key, so a caller can tell that from a real 0; 7.9 gives 7.
std::optional<std::int32_t> wholeAt(const nlohmann::json& record, const char* key) {
    const auto found = record.find(key);
    if (found == record.end() || !found->is_number()) return std::nullopt;
    return truncateToInt(found->get<double>());
}

}  // namespace

LevelUpPopupOptions::LevelUpPopupOptions(SharedJson pAward) : award(std::move(pAward)) {
    if (!award || !award->is_object()) return;
    level = wholeAt(*award, "v").value_or(0);
    if (const auto rewards = award->find("award"); rewards != award->end() && rewards->is_array()) {
        for (const nlohmann::json& reward : *rewards) {
            if (!reward.is_object()) continue;
            const auto kind = reward.find("cid");
            const std::optional<std::int32_t> value = wholeAt(reward, "v");
            // An entry needs both a text cid and a numeric v: coins with the text "50" is skipped,
            // and the loop goes on.
            if (kind == reward.end() || !kind->is_string() || !value) continue;
            if (*kind == "location" && !unlockedLocationId) unlockedLocationId = *value;
            if (*kind == "coins") coinBonus = *value;
        }
    }
    const auto updated = award->find("updated_locations");
    hasUpdate = updated != award->end() && updated->is_array() && !updated->empty();
}

nlohmann::json LevelUpPopupOptions::toJson() const {
    nlohmann::json record = PopupOptions::toJson();
    if (award) record["award"] = *award;
    return record;
}

}  // namespace rez
