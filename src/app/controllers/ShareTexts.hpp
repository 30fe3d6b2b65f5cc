#pragma once

#include <string>
#include <string_view>

namespace rez {

class ConfigFeature;

/// The texts of a feed post, as the configuration feature "sharing" words them.
namespace ShareTexts {

/// The setting `key` of the feature as text; empty when it is missing or no text.
std::string setting(const ConfigFeature& sharing, std::string_view key);
/// `text` with its first `placeholder` replaced by `value`: each text names its player, level or place once.
std::string replaceFirst(std::string text, std::string_view placeholder, const std::string& value);

}  // namespace ShareTexts

}  // namespace rez
