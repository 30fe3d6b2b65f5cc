/*
 * Drives the import of a JSON object into a record: each key is looked up in the record's
 * RecordType, and the matching RecordField writes the member. Keys without a field are ignored,
 * and members without a key stay as they are. preCheck and postCheck frame the work, and postCheck
 * is also reached after a source that is no object.
 */
#include "platform/vo/ValueObject.hpp"

#include <fmt/format.h>

#include <nlohmann/json.hpp>

#include "platform/utils/common/Assert.hpp"
#include "platform/vo/FieldImport.hpp"
#include "platform/vo/RecordType.hpp"

namespace rez {

void ValueObject::copyAllPropertiesFromObject(const nlohmann::json& source, std::optional<std::string> path) {
    _path = path ? std::move(*path) : std::string("null");
    preCheck(source);
    const RecordType& type = recordType();
    if (source.is_object()) {
        // Added before site is built, so that field messages carry the id: path "a." with id 7
        // becomes "a.iD=7".
        if (const auto id = source.find("id"); id != source.end()) _path += "iD=" + FieldImport::textOf(*id);
        const ImportSite site{type.className(), _path, source};
        for (auto entry = source.begin(); entry != source.end(); ++entry) {
            if (const RecordField* field = type.field(entry.key())) field->import(*this, entry.value(), site);
        }
    } else {
        // Nothing to take: the record keeps its defaults, and the reply that sent it is named.
        Assert::assertTrue(false, fmt::format("Error during import to the class: {}! The source isn't an object! Path:{}",
                                              type.className(), _path));
    }
    postCheck();
}

// The pointers lead into list, which must outlive them and stay unchanged; a source that is no
// list gives an empty result.
std::vector<const nlohmann::json*> ValueObject::elementsOf(const nlohmann::json& list) {
    std::vector<const nlohmann::json*> elements;
    if (!Assert::assertTrue(list.is_array(), "createVectorFromArray: the source isn't a list")) return elements;
    for (const auto& element : list) elements.push_back(&element);
    return elements;
}

}  // namespace rez
