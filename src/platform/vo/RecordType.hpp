#pragma once

#include <string_view>
#include <vector>

#include "platform/vo/RecordField.hpp"

namespace rez {

/// The fields of one record class, listed once beside it, under the class's name for the import's messages.
///
/// The names are literals: the table keeps views of them for the whole run.
class RecordType {
public:
    RecordType(std::string_view className, std::vector<RecordField> fields) : _className(className), _fields(std::move(fields)) {}

    std::string_view className() const { return _className; }

    /// The field that takes the key `name`, if the record has one.
    const RecordField* field(std::string_view name) const {
        for (const RecordField& field : _fields) {
            if (field.name() == name) return &field;
        }
        return nullptr;
    }

private:
    std::string_view _className;
    std::vector<RecordField> _fields;
};

}  // namespace rez
