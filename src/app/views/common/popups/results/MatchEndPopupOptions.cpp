/*
 * Writes the ended match's fields flat beside those of the base options; with no match record, the
 * base fields alone are returned.
 */
#include "app/views/common/popups/results/MatchEndPopupOptions.hpp"

#include <nlohmann/json.hpp>

#include "platform/vo/MatchEndOptions.hpp"

namespace rez {

nlohmann::json MatchEndPopupOptions::toJson() const {
    nlohmann::json record = PopupOptions::toJson();
    if (options) {
        record["type"] = options->type;
        record["reason"] = options->reason;
        record["isWin"] = options->isWin;
        record["isTie"] = options->isTie;
        record["needInterruptEgs"] = options->needInterruptEgs;
    }
    return record;
}

}  // namespace rez
