/*
 * Ties a JSON key to a member of a record and chooses at compile time, from the member's C++ type,
 * how a value is converted into it. The factories wrap a member pointer in a closure, and import
 * runs that closure on the record it is given. importValue then hands plain values to FieldImport
 * and sends nested records back through copyAllPropertiesFromObject with a longer path. A field
 * holds no record of its own, so one instance can serve many records of the same class.
 */
#pragma once

#include <nlohmann/json_fwd.hpp>

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/enums/E_Enum.hpp"
#include "platform/vo/FieldImport.hpp"
#include "platform/vo/ValueObject.hpp"

namespace rez {

/// One field of a record: its JSON key and the rule by which a value goes into it.
class RecordField {
public:
    using Import = std::function<void(ValueObject& record, const nlohmann::json& value, const ImportSite& site)>;

    RecordField(std::string_view name, Import import) : _name(name), _import(std::move(import)) {}

    /// A field whose rule follows from its type: a flag, an integer, a real number, a text, an enumeration constant
    /// (`const E*`, none until imported), a nested record (held or shared), or a vector of records, texts, integers
    /// or plain objects.
    template <class R, class M>
    static RecordField of(std::string_view name, M R::*member) {
        // The member's type alone cannot tell a list from an object, and importValue has no branch
        // for a plain JSON member, so the caller has to name the kind.
        static_assert(!std::is_same_v<M, nlohmann::json>, "a JSON-valued field is a list() or an object()");
        // The closure captures by value because it outlives this call. Its static_cast is
        // unchecked, so the field may only be run on a record that really is an R.
        return RecordField(name, [member, name](ValueObject& record, const nlohmann::json& value, const ImportSite& site) {
            importValue(static_cast<R&>(record).*member, value, site, name);
        });
    }
    /// A field holding any JSON list.
    template <class R>
    static RecordField list(std::string_view name, nlohmann::json R::*member) {
        return json(name, member, JsonKind::LIST);
    }
    /// A field holding any JSON value, as a rule an object.
    template <class R>
    static RecordField object(std::string_view name, nlohmann::json R::*member) {
        return json(name, member, JsonKind::OBJECT);
    }

    std::string_view name() const { return _name; }
    void import(ValueObject& record, const nlohmann::json& value, const ImportSite& site) const { _import(record, value, site); }

private:
    template <class T>
    struct SharedRecord : std::false_type {};
    // A shared pointer counts only when it points to a ValueObject; one to a text, say, stays
    // false and ends at the static_assert in importValue.
    template <class T>
    struct SharedRecord<std::shared_ptr<T>> : std::is_base_of<ValueObject, T> {};
    template <class T>
    struct RecordVector : std::false_type {};
    // Elements may be records held by value or through a shared pointer; makeRecord and recordOf
    // hide the difference.
    template <class T>
    struct RecordVector<std::vector<T>> : std::bool_constant<std::is_base_of_v<ValueObject, T> || SharedRecord<T>::value> {};
    // The pointed-to type must be const, since constants are shared and a field only selects one.
    template <class T>
    static constexpr bool ENUM_POINTER = std::is_pointer_v<T>&& std::is_const_v<std::remove_pointer_t<T>>&&
        Enumeration<std::remove_const_t<std::remove_pointer_t<T>>>;

    template <class R>
    static RecordField json(std::string_view name, nlohmann::json R::*member, JsonKind kind) {
        return RecordField(name, [member, name, kind](ValueObject& record, const nlohmann::json& value, const ImportSite& site) {
            FieldImport::jsonField(site, name, value, kind, static_cast<R&>(record).*member);
        });
    }

    // Only the branch that fits M is compiled, so each may use operations that other member types
    // lack. Types are matched exactly: a float or a 64-bit integer member is refused at compile
    // time rather than converted.
    template <class M>
    static void importValue(M& target, const nlohmann::json& value, const ImportSite& site, std::string_view field) {
        if constexpr (std::is_same_v<M, bool>) {
            target = FieldImport::flag(site, field, value);
        } else if constexpr (std::is_same_v<M, int>) {
            target = FieldImport::integer(site, field, value);
        } else if constexpr (std::is_same_v<M, double>) {
            target = FieldImport::real(site, field, value);
        } else if constexpr (std::is_same_v<M, std::string>) {
            target = FieldImport::text(site, field, value);
        } else if constexpr (ENUM_POINTER<M>) {
            using E = std::remove_const_t<std::remove_pointer_t<M>>;
            // The target keeps its earlier constant both when no request comes back and when the
            // text matches no constant. The lookup uses wanted, while the message shows text.
            if (auto request = FieldImport::enumeration(site, field, E::CLASS_NAME, value)) {
                if (const E* constant = E_Enum::getConstantByText<E>(request->wanted)) {
                    target = constant;
                } else {
                    FieldImport::unknownConstant(site, field, E::CLASS_NAME, request->text);
                }
            }
        } else if constexpr (std::is_base_of_v<ValueObject, M>) {
            // The nested record is filled in place, so members whose keys are missing from the
            // value keep what they held.
            if (FieldImport::nested(site, field, value))
                target.copyAllPropertiesFromObject(value, FieldImport::nestedPath(site, field));
        } else if constexpr (SharedRecord<M>::value) {
            // A null pointer is reported and skipped, not filled with a new object: the owning
            // record has to create it before the import.
            if (!target) {
                FieldImport::uninitialised(site, field);
                return;
            }
            // The second call sees the pointed-to type and so lands in the nested-record branch
            // above.
            importValue(*target, value, site, field);
        } else if constexpr (std::is_same_v<M, std::vector<std::string>>) {
            FieldImport::appendTexts(site, field, value, target);
        } else if constexpr (std::is_same_v<M, std::vector<int>>) {
            FieldImport::appendIntegers(site, field, value, target);
        } else if constexpr (std::is_same_v<M, std::vector<nlohmann::json>>) {
            FieldImport::appendObjects(site, field, value, target);
        } else if constexpr (RecordVector<M>::value) {
            // Counts the elements that vectorValues returns, from 0, so that messages can name the
            // one at fault.
            std::size_t index = 0;
            for (const nlohmann::json* element : FieldImport::vectorValues(site, field, value)) {
                // Each element is filled before it joins the vector. The vector is not cleared
                // first: importing two elements into one that holds three leaves five.
                typename M::value_type record = makeRecord<typename M::value_type>();
                recordOf(record).copyAllPropertiesFromObject(*element, FieldImport::nestedPath(site, field, index++));
                target.push_back(std::move(record));
            }
        } else {
            // The condition depends on M, so it fails only when a member of an unsupported type
            // reaches this branch, not whenever the header is read.
            static_assert(sizeof(M) == 0,
                          "a record field is a flag, a number, a text, an enumeration, a record or a vector of these");
        }
    }

    template <class T>
    static T makeRecord() {
        // A default-made shared pointer would be null, and recordOf dereferences it at once, so
        // the object is created here.
        if constexpr (SharedRecord<T>::value) {
            return std::make_shared<typename T::element_type>();
        } else {
            return T();
        }
    }
    template <class T>
    static ValueObject& recordOf(T& record) {
        if constexpr (SharedRecord<T>::value) {
            return *record;
        } else {
            return record;
        }
    }

    // A view, also captured by the closures: the characters must outlive the field and its copies.
    std::string_view _name;
    Import _import;
};

}  // namespace rez
