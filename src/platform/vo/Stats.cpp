#include "platform/vo/Stats.hpp"

#include <nlohmann/json.hpp>

#include <string_view>

#include "engine/core/Numbers.hpp"

namespace rez {

namespace {

// The back end's key when the data has it, else the record's own; a value that is not a number reads as 0.
std::int32_t readEither(const nlohmann::json& data, std::string_view serverKey, std::string_view ownKey) {
    const auto found = data.find(serverKey);
    const auto value = found != data.end() ? found : data.find(ownKey);
    if (value == data.end() || !value->is_number()) return 0;
    return truncateToInt(value->get<double>());
}

}  // namespace

void Stats::fromData(const nlohmann::json& data) {
    if (!data.is_object()) {
        *this = Stats{};
        return;
    }
    xp = readEither(data, "xp", "xp");
    xpLimit = readEither(data, "lvl_limit", "xpLimit");
    level = readEither(data, "lvl", "level");
    xpPrevLimit = readEither(data, "lvl_prev_limit", "xpPrevLimit");
    nextLimit = xpLimit;
    nextLevel = level;
}

nlohmann::json Stats::toJson() const {
    return {{"xp", xp},
            {"xpLimit", xpLimit},
            {"level", level},
            {"xpPrevLimit", xpPrevLimit},
            {"nextLimit", nextLimit},
            {"nextLevel", nextLevel}};
}

}  // namespace rez
