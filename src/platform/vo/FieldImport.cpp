#include "platform/vo/FieldImport.hpp"

#include <fmt/format.h>

#include <charconv>
#include <climits>
#include <cmath>
#include <nlohmann/json.hpp>
#include <set>
#include <utility>

#include "engine/core/Numbers.hpp"
#include "platform/utils/common/Assert.hpp"

namespace rez {

namespace {

using nlohmann::json;

std::string compact(const json& value) { return value.dump(-1, ' ', false, json::error_handler_t::replace); }

// A whole text read as a number; anything else reads as none.
std::optional<double> parseNumber(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
    if (text.empty()) return 0.0;
    if (text.front() == '+') text.remove_prefix(1);
    double number = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (error != std::errc() || end != text.data() + text.size() || std::isnan(number)) return std::nullopt;
    return number;
}

double numberOf(const json& value) {
    if (value.is_number()) return value.get<double>();
    if (value.is_boolean()) return value.get<bool>() ? 1 : 0;
    if (value.is_string()) return parseNumber(value.get_ref<const std::string&>()).value_or(0);
    return 0;
}

bool truthOf(const json& value) {
    if (value.is_boolean()) return value.get<bool>();
    if (value.is_number()) {
        const double number = value.get<double>();
        return number != 0 && !std::isnan(number);
    }
    if (value.is_string()) return !value.get_ref<const std::string&>().empty();
    return !value.is_null();
}

// Each field of each record class reports its first type mismatch only: a reply repeats the same shape many times.
bool firstMismatch(std::string_view field, std::string_view className) {
    static std::set<std::pair<std::string, std::string>, std::less<>> reported;
    return reported.emplace(std::string(field), std::string(className)).second;
}

// The checks shared by flags, numbers, texts, lists and plain objects; the value is stored whatever they find.
void checkScalar(const ImportSite& site, std::string_view field, const json& value, bool fits, std::string_view fieldType,
                 bool listField) {
    if (value.is_array() && !listField) {
        Assert::assertTrue(
            false, fmt::format("|S| Error during import property: '{}' to the class {}\n Encountered array ! Path:{}\n{}", field,
                               site.className, site.path, compact(site.source)));
    }
    if (fits) return;
    if (value.is_null()) {
        Assert::assertSilent(false, fmt::format("{} is null! Path:{}", field, site.path));
    } else if (firstMismatch(field, site.className)) {
        Assert::assertTrue(false, fmt::format("Error during import property: '{}' to the class {}\nPath:{}\n{}|S|", field,
                                              site.className, site.path, Assert::massageErrorIs(value, fieldType)));
    }
}

template <class T, class Convert>
void appendMatching(const ImportSite& site, std::string_view field, const json& value, std::string_view elementType,
                    std::vector<T>& target, Convert convert) {
    std::size_t index = 0;
    for (const json* element : FieldImport::vectorValues(site, field, value)) {
        if (FieldImport::typeOf(*element) == elementType) {
            target.push_back(convert(*element));
        } else {
            // The first character is a dot above: searches for this line rely on it.
            Assert::assertTrue(
                false, fmt::format("\u02D9Error during import property: '{}' to the class {}\n In the array encountered value "
                                   "that have different type from destenation vector!\ndestenation vector type:vector<{}>"
                                   "\narray variable type[{}]={}\narray variable value [{}]={}\n Path:{}\n{}",
                                   field, site.className, elementType, index, FieldImport::typeOf(*element), index,
                                   FieldImport::textOf(*element), site.path,
                                   site.source.dump(3, ' ', false, json::error_handler_t::replace)));
        }
        ++index;
    }
}

}  // namespace

bool FieldImport::flag(const ImportSite& site, std::string_view field, const json& value) {
    checkScalar(site, field, value, value.is_boolean(), "bool", false);
    return truthOf(value);
}

int FieldImport::integer(const ImportSite& site, std::string_view field, const json& value) {
    checkScalar(site, field, value, typeOf(value) == "int", "int", false);
    return truncateToInt(numberOf(value));
}

double FieldImport::real(const ImportSite& site, std::string_view field, const json& value) {
    checkScalar(site, field, value, value.is_number(), "double", false);
    return numberOf(value);
}

std::string FieldImport::text(const ImportSite& site, std::string_view field, const json& value) {
    checkScalar(site, field, value, value.is_string(), "string", false);
    return value.is_null() ? std::string() : textOf(value);
}

void FieldImport::jsonField(const ImportSite& site, std::string_view field, const nlohmann::json& value, JsonKind kind,
                            nlohmann::json& target) {
    if (target.is_null()) {
        uninitialised(site, field);
        return;
    }
    const bool list = kind == JsonKind::LIST;
    checkScalar(site, field, value, list ? value.is_array() : !value.is_null(), list ? "array" : "object", list);
    target = value;
}

std::optional<FieldImport::EnumRequest> FieldImport::enumeration(const ImportSite& site, std::string_view field,
                                                                 std::string_view enumType, const nlohmann::json& value) {
    if (value.is_array()) {
        Assert::assertTrue(
            false, fmt::format("Error during import property: '{}' to the class {}\n encountered array ! Path:{}\n{}", field,
                               site.className, site.path, compact(site.source)));
    }
    if (value.is_null()) {
        Assert::assertTrue(
            false, fmt::format("Error during import server responce: class: {}  property: {} class:{}  wrong value: \"null\"",
                               site.className, field, enumType));
        unknownConstant(site, field, enumType, "null");
        return std::nullopt;
    }
    EnumRequest request{textOf(value), textOf(value)};
    if (const auto blank = request.wanted.find(' '); blank != std::string::npos) request.wanted[blank] = '_';
    return request;
}

void FieldImport::unknownConstant(const ImportSite& site, std::string_view field, std::string_view enumType,
                                  std::string_view text) {
    Assert::assertTrue(false,
                       fmt::format("Error during import server responce: class: {}  property: {} class:{}   wrong value: \"{}\"",
                                   site.className, field, enumType, text));
}

bool FieldImport::nested(const ImportSite& site, std::string_view field, const nlohmann::json& value) {
    if (value.is_array()) {
        // A list has no keys that a record could take, so reporting it is all there is to do.
        Assert::assertTrue(
            false, fmt::format("Error during import property: '{}' to the class {}\n Encountered array ! Path:{}\n{}|S|", field,
                               site.className, site.path, compact(site.source)));
        return false;
    }
    return !value.is_null();
}

std::string FieldImport::nestedPath(const ImportSite& site, std::string_view field, std::optional<std::size_t> index) {
    std::string path = fmt::format("{}/{}", site.path, field);
    if (index) path += fmt::format("[{}]", *index);
    return path;
}

std::vector<const nlohmann::json*> FieldImport::vectorValues(const ImportSite& site, std::string_view field,
                                                             const nlohmann::json& value) {
    std::vector<const nlohmann::json*> values;
    if (value.is_null()) return values;
    if (!value.is_array()) {
        Assert::assertTrue(false, fmt::format("try to make vector from object that isn't array! {}\n{}", field, site.path));
        if (!value.is_object()) return values;
    }
    for (const auto& element : value) values.push_back(&element);
    return values;
}

void FieldImport::appendTexts(const ImportSite& site, std::string_view field, const nlohmann::json& value,
                              std::vector<std::string>& target) {
    appendMatching(site, field, value, "string", target,
                   [](const nlohmann::json& element) { return element.get<std::string>(); });
}

void FieldImport::appendIntegers(const ImportSite& site, std::string_view field, const nlohmann::json& value,
                                 std::vector<int>& target) {
    appendMatching(site, field, value, "int", target,
                   [](const nlohmann::json& element) { return truncateToInt(element.get<double>()); });
}

void FieldImport::appendObjects(const ImportSite& site, std::string_view field, const nlohmann::json& value,
                                std::vector<nlohmann::json>& target) {
    appendMatching(site, field, value, "object", target, [](const nlohmann::json& element) { return element; });
}

void FieldImport::uninitialised(const ImportSite& site, std::string_view field) {
    Assert::assertTrue(
        false, fmt::format("Error during import property: {} to the class: {}! destenation property isn't initialised!", field,
                           site.className));
    Assert::assertSilent(false, fmt::format("Variable was skipped: {} from class:  null", field));
}

std::string FieldImport::textOf(const nlohmann::json& value) {
    switch (value.type()) {
        case json::value_t::string: return value.get<std::string>();
        case json::value_t::null: return "null";
        case json::value_t::boolean: return value.get<bool>() ? "true" : "false";
        case json::value_t::number_integer: return std::to_string(value.get<std::int64_t>());
        case json::value_t::number_unsigned: return std::to_string(value.get<std::uint64_t>());
        case json::value_t::number_float: return shortestText(value.get<double>());
        case json::value_t::array: {
            std::string text;
            for (std::size_t i = 0; i < value.size(); ++i) {
                if (i > 0) text += ',';
                if (!value[i].is_null()) text += textOf(value[i]);
            }
            return text;
        }
        default: return compact(value);
    }
}

std::string_view FieldImport::typeOf(const nlohmann::json& value) {
    switch (value.type()) {
        case json::value_t::null: return "null";
        case json::value_t::boolean: return "bool";
        case json::value_t::number_integer:
        case json::value_t::number_unsigned:
        case json::value_t::number_float: {
            const double number = value.get<double>();
            return std::trunc(number) == number && number >= INT_MIN && number <= INT_MAX ? "int" : "double";
        }
        case json::value_t::string: return "string";
        case json::value_t::array: return "array";
        default: return "object";
    }
}

}  // namespace rez
