#pragma once

#include <nlohmann/json_fwd.hpp>

#include <optional>
#include <string>
#include <vector>

namespace rez {

class RecordType;

/// The base of typed records filled from parsed JSON: each public field takes the value under its own key.
///
/// A record lists its fields once, in the `RecordType` its `recordType` gives. A value of the wrong kind is
/// reported as an assertion line, converted and stored; the import never stops at a bad value. Importing again
/// overwrites scalars and enumerations and appends to vectors.
class ValueObject {
public:
    virtual ~ValueObject() = default;

    /// Imports a JSON object: the path names where it came from (the word "null" when none is given) and grows by
    /// the source's "id".
    void copyAllPropertiesFromObject(const nlohmann::json& source, std::optional<std::string> path = std::nullopt);

    /// Where in which reply the record came from, for diagnostics.
    const std::string& path() const { return _path; }
    void setPath(std::string path) { _path = std::move(path); }

    /// Called after the fields are filled.
    virtual void postCheck() {}
    /// Called before the fields are filled, with the whole source.
    virtual void preCheck(const nlohmann::json& source) { (void)source; }

    virtual const RecordType& recordType() const = 0;

    template <class R>
    static R createFromObject(const nlohmann::json& source) {
        R record;
        record.copyAllPropertiesFromObject(source);
        return record;
    }

    /// One record for each element of a list.
    template <class R>
    static std::vector<R> createVectorFromArray(const nlohmann::json& list) {
        std::vector<R> records;
        for (const nlohmann::json* element : elementsOf(list)) records.push_back(createFromObject<R>(*element));
        return records;
    }

protected:
    ValueObject() = default;
    ValueObject(const ValueObject&) = default;
    ValueObject& operator=(const ValueObject&) = default;
    ValueObject(ValueObject&&) = default;
    ValueObject& operator=(ValueObject&&) = default;

private:
    static std::vector<const nlohmann::json*> elementsOf(const nlohmann::json& list);

    std::string _path;
};

}  // namespace rez
