#pragma once

#include <concepts>
#include <cstddef>
#include <string>
#include <string_view>

namespace rez {

class E_Enum;

/// A class of enumeration constants: derived from `E_Enum`, with its `CLASS_NAME` and its `CONSTANTS` table.
template <class T>
concept Enumeration = std::derived_from<T, E_Enum> && requires {
    { T::CLASS_NAME } -> std::convertible_to<std::string_view>;
    { T::CONSTANTS.size() } -> std::convertible_to<std::size_t>;
    { *T::CONSTANTS[0] } -> std::convertible_to<const T&>;
};

/// The base of object enumerations: each constant knows the name it is declared under, the name that travels on the wire.
///
/// A derived class declares its constants as static members and lists them, in order, in its `CONSTANTS` table; each
/// one is made with its declared name. An instance made anywhere else is none of the constants and has no name.
/// Constants are compared by identity, so they cannot be copied.
class E_Enum {
public:
    E_Enum(const E_Enum&) = delete;
    E_Enum& operator=(const E_Enum&) = delete;

    /// The declared name, spelt as the server spells it.
    constexpr std::string_view Text() const { return _text; }
    virtual std::string toString() const { return std::string(_text); }

    template <Enumeration T>
    static std::size_t getConstantsCount() {
        return T::CONSTANTS.size();
    }

    /// The constant at that position of the class's table; none, with an assertion line, past its end.
    template <Enumeration T>
    static const T* getConstantByIndex(std::ptrdiff_t index) {
        if (index < 0 || static_cast<std::size_t>(index) >= getConstantsCount<T>()) {
            reportOutOfRange();
            return nullptr;
        }
        return T::CONSTANTS[static_cast<std::size_t>(index)];
    }

    /// The constant declared under that name, or none.
    template <Enumeration T>
    static const T* getConstantByText(std::string_view text) {
        for (std::size_t i = 0; i < getConstantsCount<T>(); ++i) {
            if (T::CONSTANTS[i]->Text() == text) return T::CONSTANTS[i];
        }
        return nullptr;
    }

    /// Whether every constant has a name, and no two the same: a constant listed twice, or two under one name,
    /// would make lookups by name ambiguous.
    template <Enumeration T>
    static constexpr bool namesAreDistinct() {
        for (std::size_t i = 0; i < T::CONSTANTS.size(); ++i) {
            if (T::CONSTANTS[i]->Text().empty()) return false;
            for (std::size_t j = 0; j < i; ++j) {
                if (T::CONSTANTS[j]->Text() == T::CONSTANTS[i]->Text()) return false;
            }
        }
        return true;
    }

protected:
    constexpr E_Enum() = default;
    constexpr explicit E_Enum(std::string_view text) : _text(text) {}
    ~E_Enum() = default;

private:
    static void reportOutOfRange();

    std::string_view _text;
};

}  // namespace rez
