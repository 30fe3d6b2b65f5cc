#pragma once

#include <string>

#include "engine/wiring/Wireable.hpp"

namespace rez {

/// The language of the game's texts, registered as "I18n". The game speaks one language for the whole run.
class I18nManager final : public Wireable {
public:
    static constexpr const char* DEFAULT_LANGUAGE = "en";

    const std::string& lang() const { return _lang; }

private:
    std::string _lang = DEFAULT_LANGUAGE;
};

}  // namespace rez
