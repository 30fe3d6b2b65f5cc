#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

namespace rez {

class ConfigFeature;

/// The texts of a feed post, as the configuration feature "sharing" words them.
namespace ShareTexts {

/// The setting `key` of the feature as text; empty when it is missing or no text.
std::string setting(const ConfigFeature& sharing, std::string_view key);
/// A placeholder of a share's text and what stands in for it.
using Placeholder = std::pair<std::string_view, std::string_view>;
/// `text` with the first of each placeholder replaced by its value: each text names its player, level or place
/// once. Placeholders are found in the text alone, so a name that itself looks like one stays as typed.
std::string fill(std::string_view text, std::initializer_list<Placeholder> placeholders);
/// The feature's landing page, tagged with the sharing channel and the share's campaign.
std::string landingLink(const ConfigFeature& sharing, std::string_view campaign);

}  // namespace ShareTexts

}  // namespace rez
