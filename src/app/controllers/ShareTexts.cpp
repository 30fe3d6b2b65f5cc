#include "app/controllers/ShareTexts.hpp"

#include <nlohmann/json.hpp>

#include "platform/managers/web/configs/ConfigFeature.hpp"

namespace rez::ShareTexts {

std::string setting(const ConfigFeature& sharing, std::string_view key) {
    const auto& settings = sharing.settings();
    if (!settings || !settings->is_object()) return {};
    const auto found = settings->find(key);
    return found != settings->end() && found->is_string() ? found->get<std::string>() : std::string();
}

std::string replaceFirst(std::string text, std::string_view placeholder, const std::string& value) {
    if (const std::size_t at = text.find(placeholder); at != std::string::npos) text.replace(at, placeholder.size(), value);
    return text;
}

}  // namespace rez::ShareTexts
