/*
 * Reads typed values out of a parsed JSON tree, turning each mismatch into a log line and an empty
 * or fallback result. Lookups go through field, conversions through convert, and the public
 * accessors add the logging, since they know the path. Nested readers point into the same tree and
 * extend the path, so a log line can name a place such as "config.levels[2].name".
 */
#include "engine/core/JsonReader.hpp"

#include <nlohmann/json.hpp>

#include <limits>

#include "engine/core/EngineLog.hpp"
#include "engine/core/Numbers.hpp"

namespace rez {

namespace {

constexpr std::string_view SOURCE = "JsonReader";

template <class T>
constexpr std::string_view kindName() {
    if constexpr (std::is_same_v<T, bool>) return "a boolean";
    if constexpr (std::is_same_v<T, std::string>) return "a text";
    if constexpr (std::is_same_v<T, double>) return "a number";
    return "a whole number";
}

// Expects a number of any JSON kind and fits it into Int. As int, 3000000000 becomes 2147483647,
// -3000000000 becomes -2147483648, and the real 2.9 becomes 2.
template <class Int>
Int clampedInt(const nlohmann::json& value) {
    // Must come before the signed test: is_number_integer also holds for unsigned values, and
    // reading one above the int64 maximum as signed would turn it negative.
    if (value.is_number_unsigned()) {
        const auto number = value.get<std::uint64_t>();
        return number > static_cast<std::uint64_t>(std::numeric_limits<Int>::max()) ? std::numeric_limits<Int>::max()
                                                                                    : static_cast<Int>(number);
    }
    if (value.is_number_integer()) {
        const auto number = value.get<std::int64_t>();
        if (number > std::numeric_limits<Int>::max()) return std::numeric_limits<Int>::max();
        if (number < std::numeric_limits<Int>::min()) return std::numeric_limits<Int>::min();
        return static_cast<Int>(number);
    }
    if constexpr (std::is_same_v<Int, int>) {
        return truncateToInt(value.get<double>());
    } else {
        return truncateToInt64(value.get<double>());
    }
}

// Stays silent on a mismatch and leaves the logging to its callers. Kinds are not coerced into one
// another: the text "5" is no number and true is not 1. Among numbers it is lenient, so a whole 3
// reads as the double 3.0.
template <class T>
std::optional<T> convert(const nlohmann::json& value) {
    if constexpr (std::is_same_v<T, bool>) {
        if (value.is_boolean()) return value.get<bool>();
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (value.is_string()) return value.get<std::string>();
    } else if constexpr (std::is_same_v<T, double>) {
        if (value.is_number()) return value.get<double>();
    } else {
        if (value.is_number()) return clampedInt<T>(value);
    }
    return std::nullopt;
}

std::string path(const std::string& where, std::string_view key) { return where + "." + std::string(key); }

}  // namespace

JsonReader::JsonReader(const nlohmann::json& value, std::string where) : _value(&value), _where(std::move(where)) {}

std::optional<nlohmann::json> JsonReader::parse(std::string_view text, std::string_view where) {
    // The false turns exceptions off; malformed text then comes back as a discarded value, which
    // is tested next.
    nlohmann::json parsed = nlohmann::json::parse(text, nullptr, false);
    if (parsed.is_discarded()) {
        EngineLog::error(SOURCE, "{}: not valid JSON ({} bytes)", where, text.size());
        return std::nullopt;
    }
    return parsed;
}

bool JsonReader::isObject() const { return _value->is_object(); }
bool JsonReader::isArray() const { return _value->is_array(); }

// A key whose value is null still counts as present.
bool JsonReader::has(std::string_view key) const { return _value->is_object() && _value->contains(key); }

// Returns a pointer into the tree, or null when there is no such field. A value that is not an
// object is logged even for an optional field; only a missing key is silent then. A field holding
// null is found, so the accessors report it as the wrong kind instead of missing.
const nlohmann::json* JsonReader::field(std::string_view key, bool required) const {
    if (!_value->is_object()) {
        EngineLog::error(SOURCE, "{}: an object was expected, found {}", _where, _value->type_name());
        return nullptr;
    }
    auto it = _value->find(key);
    if (it == _value->end()) {
        if (required) EngineLog::error(SOURCE, "{}: missing", path(_where, key));
        return nullptr;
    }
    return &*it;
}

template <JsonScalar T>
std::optional<T> JsonReader::get(std::string_view key) const {
    const nlohmann::json* value = field(key, true);
    if (value == nullptr) return std::nullopt;
    auto result = convert<T>(*value);
    if (!result) EngineLog::error(SOURCE, "{}: {} was expected, found {}", path(_where, key), kindName<T>(), value->type_name());
    return result;
}

template <JsonScalar T>
T JsonReader::get(std::string_view key, T fallback) const {
    const nlohmann::json* value = field(key, false);
    if (value == nullptr) return fallback;
    auto result = convert<T>(*value);
    // The fallback also covers a field of the wrong kind, but with a log line, so bad data differs
    // visibly from absent data.
    if (!result) {
        EngineLog::error(SOURCE, "{}: {} was expected, found {}", path(_where, key), kindName<T>(), value->type_name());
        return fallback;
    }
    return std::move(*result);
}

// Converts the reader's own value, so the log line carries its path with no key added.
template <JsonScalar T>
std::optional<T> JsonReader::as() const {
    auto result = convert<T>(*_value);
    if (!result) EngineLog::error(SOURCE, "{}: {} was expected, found {}", _where, kindName<T>(), _value->type_name());
    return result;
}

std::optional<JsonReader> JsonReader::nested(std::string_view key, bool wantArray) const {
    const nlohmann::json* value = field(key, true);
    if (value == nullptr) return std::nullopt;
    // Exactly one kind passes: an object is refused where an array is wanted, and the other way
    // round.
    if (wantArray ? !value->is_array() : !value->is_object()) {
        EngineLog::error(SOURCE, "{}: {} was expected, found {}", path(_where, key), wantArray ? "an array" : "an object",
                         value->type_name());
        return std::nullopt;
    }
    return JsonReader(*value, path(_where, key));
}

std::optional<JsonReader> JsonReader::object(std::string_view key) const { return nested(key, false); }
std::optional<JsonReader> JsonReader::array(std::string_view key) const { return nested(key, true); }

// The library's size() also counts object members and gives 1 for a plain scalar, hence the array
// test. It makes a loop up to size() run zero times on anything else.
std::size_t JsonReader::size() const { return _value->is_array() ? _value->size() : 0; }

JsonReader JsonReader::at(std::size_t index) const {
    // Outside the array (or on a non-array) the element reads as null, which no accessor accepts.
    static const nlohmann::json none;
    const nlohmann::json& element = index < size() ? (*_value)[index] : none;
    return JsonReader(element, _where + "[" + std::to_string(index) + "]");
}

// The template bodies live in this source file, so each scalar type is instantiated here for other
// sources to link against. A type added to JsonScalar needs its own line below, and a branch in
// convert unless it is a whole number.
#define REZ_JSON_READS(T)                                                     \
    template std::optional<T> JsonReader::get<T>(std::string_view key) const; \
    template T JsonReader::get<T>(std::string_view key, T fallback) const;    \
    template std::optional<T> JsonReader::as<T>() const;

REZ_JSON_READS(bool)
REZ_JSON_READS(int)
REZ_JSON_READS(std::int64_t)
REZ_JSON_READS(double)
REZ_JSON_READS(std::string)

#undef REZ_JSON_READS

}  // namespace rez
