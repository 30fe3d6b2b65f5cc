#pragma once

#include <nlohmann/json_fwd.hpp>

#include <concepts>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace rez {

/// The kinds of value a JSON field is read as.
template <class T>
concept JsonScalar = std::same_as<T, bool> || std::same_as<T, int> || std::same_as<T, std::int64_t> || std::same_as<T, double> ||
    std::same_as<T, std::string>;

/// Reads outside JSON without trusting its shape. A value of the wrong kind, or a required field that
/// is missing, gives one log line naming where it was and an empty result; nothing throws.
///
/// Whole numbers read from reals are cut toward zero, and clamped to the type's range.
/// The reader refers to the value it was given, which must outlive it.
class JsonReader {
public:
    /// `where` names the document in log lines, e.g. "asset configuration".
    JsonReader(const nlohmann::json& value, std::string where);

    /// Parses a text; a malformed one gives a log line and nothing.
    static std::optional<nlohmann::json> parse(std::string_view text, std::string_view where);

    bool isObject() const;
    bool isArray() const;
    bool has(std::string_view key) const;

    /// A required field: missing or of the wrong kind, it is logged and empty.
    template <JsonScalar T>
    std::optional<T> get(std::string_view key) const;
    /// An optional field: missing, it is `fallback` without a word; of the wrong kind, logged and `fallback`.
    template <JsonScalar T>
    T get(std::string_view key, T fallback) const;
    /// The value itself, e.g. an element of an array.
    template <JsonScalar T>
    std::optional<T> as() const;

    /// A required nested object or array.
    std::optional<JsonReader> object(std::string_view key) const;
    std::optional<JsonReader> array(std::string_view key) const;

    /// Elements of an array; none for anything else.
    std::size_t size() const;
    JsonReader at(std::size_t index) const;

    const nlohmann::json& value() const { return *_value; }
    const std::string& where() const { return _where; }

private:
    const nlohmann::json* field(std::string_view key, bool required) const;
    std::optional<JsonReader> nested(std::string_view key, bool wantArray) const;

    const nlohmann::json* _value;
    std::string _where;
};

}  // namespace rez
