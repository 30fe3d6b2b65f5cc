/*
 * Builds the options of the three tutorial dialogs from a configured feature and writes them as
 * JSON. Each builder asks for the feature's settings, then reads its texts by key. The offer lays
 * configured texts over its defaults one by one, while the two round ends take either the
 * configured texts or the defaults as a whole. A text still unset afterwards is filled in by the
 * dialog that draws it.
 */
#include "app/views/common/popups/tutorial/TutorialDialogOptions.hpp"

#include <nlohmann/json.hpp>

#include <algorithm>

#include "app/views/common/popups/tutorial/EndFirstRoundPopup.hpp"
#include "app/views/common/popups/tutorial/EndSecondRoundPopup.hpp"
#include "app/views/common/popups/tutorial/PlayFirstTimePopup.hpp"
#include "platform/managers/web/configs/ConfigFeature.hpp"

namespace rez {

namespace {

/// The feature's settings while it is on; none otherwise.
const nlohmann::json* settingsOf(const ConfigFeature* tutorial) {
    // The null checks must precede the uses. Settings that are not a JSON object count as none, so
    // callers can look up keys straight away.
    if (tutorial == nullptr || !tutorial->enabled() || !tutorial->settings() || !tutorial->settings()->is_object())
        return nullptr;
    // A borrowed pointer: it is good only as long as the feature keeps these settings.
    return tutorial->settings().get();
}

std::optional<std::string> text(const nlohmann::json& settings, const char* key) {
    // A missing key and a value of another type, such as a number or null, both give no text,
    // where `get` alone would throw on the wrong type. An empty string is returned as it is.
    const auto found = settings.find(key);
    if (found == settings.end() || !found->is_string()) return std::nullopt;
    return found->get<std::string>();
}

}  // namespace

nlohmann::json TutorialDialogOptions::toJson() const {
    nlohmann::json json = PopupOptions::toJson();
    // Unset fields get no key at all, so a reader can tell them from empty texts.
    if (title) json["title"] = *title;
    if (subTitle) json["subTitle"] = *subTitle;
    if (button) json["button"] = *button;
    if (delay) json["delay"] = *delay;
    return json;
}

std::shared_ptr<TutorialDialogOptions> TutorialDialogOptions::offer(const ConfigFeature* tutorial) {
    auto texts = std::make_shared<TutorialDialogOptions>();
    // The defaults go in first, so all three texts are filled whichever way the method ends.
    texts->title = std::string(PlayFirstTimePopup::DEFAULT_TITLE);
    texts->subTitle = std::string(PlayFirstTimePopup::DEFAULT_SUBTITLE);
    texts->button = std::string(PlayFirstTimePopup::DEFAULT_BUTTON);
    const nlohmann::json* settings = settingsOf(tutorial);
    if (settings == nullptr) return texts;
    const auto replace = [settings](std::optional<std::string>& field, const char* key) {
        auto given = text(*settings, key);
        // An empty text counts as not given: "" under `tutorial_start_button` leaves "Play" in
        // place.
        if (given && !given->empty()) field = std::move(given);
    };
    replace(texts->title, "tutorial_start_title");
    replace(texts->subTitle, "tutorial_start_subtitle");
    replace(texts->button, "tutorial_start_button");
    return texts;
}

std::shared_ptr<TutorialDialogOptions> TutorialDialogOptions::firstRoundEnd(const ConfigFeature* tutorial) {
    auto texts = std::make_shared<TutorialDialogOptions>();
    if (const nlohmann::json* settings = settingsOf(tutorial)) {
        // No default is mixed in here: a missing title stays unset and an empty one stays empty.
        // The dialog treats both alike and draws its own default.
        texts->title = text(*settings, "tutorial_first_title");
        texts->subTitle = text(*settings, "tutorial_first_subtitle");
        texts->button = text(*settings, "tutorial_first_button");
    } else {
        texts->title = std::string(EndFirstRoundPopup::DEFAULT_TITLE);
        texts->subTitle = std::string(EndFirstRoundPopup::DEFAULT_SUBTITLE);
        texts->button = std::string(EndFirstRoundPopup::DEFAULT_BUTTON);
    }
    return texts;
}

std::shared_ptr<TutorialDialogOptions> TutorialDialogOptions::secondRoundEnd(const ConfigFeature* tutorial) {
    auto texts = std::make_shared<TutorialDialogOptions>();
    // Set ahead of the settings, so that each path below has a delay.
    texts->delay = DEFAULT_DELAY;
    if (const nlohmann::json* settings = settingsOf(tutorial)) {
        texts->title = text(*settings, "tutorial_second_title");
        texts->subTitle = text(*settings, "tutorial_second_subtitle");
        // Without a usable number the second game must still end.
        const auto timeout = settings->find("popup_timeout");
        // A negative time becomes 0, which ends the game on the next frame; 2.5 is kept; the
        // string "3" is not a number and leaves the default of 1.
        if (timeout != settings->end() && timeout->is_number()) texts->delay = std::max(0.0, timeout->get<double>());
    } else {
        texts->title = std::string(EndSecondRoundPopup::DEFAULT_TITLE);
        texts->subTitle = std::string(EndSecondRoundPopup::DEFAULT_SUBTITLE);
    }
    return texts;
}

}  // namespace rez
