#pragma once

#include <nlohmann/json_fwd.hpp>

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace rez {

/// Where an import stands, for its messages: the record's class, its path and the whole source object.
struct ImportSite {
    std::string_view className;
    std::string_view path;
    const nlohmann::json& source;
};

/// What a JSON-valued field holds: any list, or any object.
enum class JsonKind { LIST, OBJECT };

/// The rules by which one JSON value goes into one field of a record, with their assertion lines.
///
/// Each rule reports what does not fit and still stores the value, converted to the field's kind, so that a
/// reply with a bad value remains usable.
class FieldImport {
public:
    static bool flag(const ImportSite& site, std::string_view field, const nlohmann::json& value);
    static int integer(const ImportSite& site, std::string_view field, const nlohmann::json& value);
    static double real(const ImportSite& site, std::string_view field, const nlohmann::json& value);
    static std::string text(const ImportSite& site, std::string_view field, const nlohmann::json& value);
    static void jsonField(const ImportSite& site, std::string_view field, const nlohmann::json& value, JsonKind kind,
                          nlohmann::json& target);

    /// The name an enumeration source asks for, as sent and with its first blank made "_"; none for a null source,
    /// which is reported here.
    struct EnumRequest {
        std::string text;
        std::string wanted;
    };
    static std::optional<EnumRequest> enumeration(const ImportSite& site, std::string_view field, std::string_view enumType,
                                                  const nlohmann::json& value);
    /// Reports a name that no constant of the enumeration is declared under.
    static void unknownConstant(const ImportSite& site, std::string_view field, std::string_view enumType, std::string_view text);

    /// Whether a value goes into the nested record of a field.
    static bool nested(const ImportSite& site, std::string_view field, const nlohmann::json& value);
    /// The path of a nested record, or of the element at `index` of a vector of records.
    static std::string nestedPath(const ImportSite& site, std::string_view field, std::optional<std::size_t> index = {});

    /// The values a vector field takes, in order; a source that is not a list is reported and gives its members.
    static std::vector<const nlohmann::json*> vectorValues(const ImportSite& site, std::string_view field,
                                                           const nlohmann::json& value);
    static void appendTexts(const ImportSite& site, std::string_view field, const nlohmann::json& value,
                            std::vector<std::string>& target);
    static void appendIntegers(const ImportSite& site, std::string_view field, const nlohmann::json& value,
                               std::vector<int>& target);
    static void appendObjects(const ImportSite& site, std::string_view field, const nlohmann::json& value,
                              std::vector<nlohmann::json>& target);

    /// Reports a field that holds no value and therefore takes none.
    static void uninitialised(const ImportSite& site, std::string_view field);

    /// The text form of a value: a text as it is, a list as its elements' texts joined by ",", an object as JSON.
    static std::string textOf(const nlohmann::json& value);
    /// The name of a value's type: "null", "bool", "int" (a whole number), "double", "string", "array" or "object".
    static std::string_view typeOf(const nlohmann::json& value);
};

}  // namespace rez
