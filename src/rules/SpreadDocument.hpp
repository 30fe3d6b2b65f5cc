#pragma once

#include <nlohmann/json_fwd.hpp>

#include <optional>
#include <string>
#include <string_view>

#include "rules/Spread.hpp"

namespace rez::rules {

/// A spread read from its document, or the reason it was refused.
struct SpreadReading {
    std::optional<Spread> spread;
    /// What is wrong with the document; empty when it was read.
    std::string fault;

    explicit operator bool() const { return spread.has_value(); }
};

/// Reads a spread document ({draw_pile_cards, layout_cards, url}) and checks every rule a match relies on
/// (`spreadFault`). A spread that breaks one is refused whole: the engine and the table would otherwise crash on
/// it or loop without end, so callers treat a refusal as a spread that could not be had.
SpreadReading readSpread(std::string_view text);
SpreadReading readSpreadDocument(const nlohmann::json& document);

/// The document of a spread, keys in the order the format lists them.
nlohmann::ordered_json spreadDocument(const Spread& spread);
/// The document as text with one card a line, as the stored spreads are kept.
std::string spreadDocumentText(const Spread& spread);

}  // namespace rez::rules
