#pragma once

#include <nlohmann/json_fwd.hpp>

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>

namespace rez {

/// Raised by `Assert::checkNotNull` for a value that must exist and does not.
class NullValueError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// How the game reports a broken expectation: a tagged line in the log, after which the caller
/// carries on with whatever defaults it has. Only a missing value that must exist raises.
class Assert {
public:
    /// Writes an ERROR line with the text when the condition is false; gives the condition.
    static bool assertTrue(bool condition, std::string_view text);
    /// Writes a WARN line with the text when the condition is false; gives the condition.
    static bool assertSilent(bool condition, std::string_view text);

    /// True for a present value: anything but a null pointer, an empty optional or a JSON null.
    /// Otherwise raises `NullValueError`, whose message carries the stack and the text ("null" when none).
    template <class T>
    static bool checkNotNull(const T& value, std::optional<std::string_view> text = std::nullopt) {
        if (!present(value)) raiseNull(text);
        return true;
    }

    /// "Type verification error!: " with the value, its JSON type and the expected type, for the
    /// messages of a record import.
    static std::string massageErrorIs(const nlohmann::json& value, std::string_view type);

private:
    template <class T>
    static bool present(const T& value) {
        if constexpr (std::is_null_pointer_v<T>) {
            return false;
        } else if constexpr (std::is_pointer_v<T>) {
            return value != nullptr;
        } else if constexpr (requires { value.has_value(); }) {
            return value.has_value();
        } else if constexpr (requires { value.is_null(); }) {
            return !value.is_null();
        } else if constexpr (requires {
                                 value.get();
                                 static_cast<bool>(value);
                             }) {
            return static_cast<bool>(value);
        } else {
            return true;
        }
    }

    [[noreturn]] static void raiseNull(std::optional<std::string_view> text);
};

}  // namespace rez
