#pragma once

#include <fmt/format.h>

#include <concepts>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/core/Numbers.hpp"

namespace rez {

/// A value that a log line writes through its text form; reals and pointers are not among them.
template <class T>
concept TextFormattable = !std::is_pointer_v<T> && !std::is_floating_point_v<T> && fmt::is_formattable<T>::value;

/// One argument of a log call, as text: a word, a number, a flag, or nothing at all (a null
/// pointer, an empty optional), which a line writes as "null" inside a pattern and as "" elsewhere.
class LogArg {
public:
    LogArg(std::nullptr_t) {}
    LogArg(std::nullopt_t) {}
    LogArg(const char* text) {
        if (text != nullptr) _text = text;
    }
    LogArg(std::string text) : _text(std::move(text)) {}
    LogArg(std::string_view text) : _text(std::string(text)) {}
    LogArg(bool value) : _text(value ? "true" : "false") {}
    template <class T>
    LogArg(const std::optional<T>& value) {
        if (value) _text = LogArg(*value)._text;
    }
    /// Reals in their shortest form: 0.1 shows as "0.1", 2.0 as "2".
    template <std::floating_point T>
    LogArg(T value) : _text(shortestText(static_cast<double>(value))) {}
    /// Whole numbers and anything else that has a text form.
    template <TextFormattable T>
    LogArg(const T& value) : _text(fmt::format("{}", value)) {}

    /// The text, or none for an argument that holds no value.
    const std::optional<std::string>& text() const { return _text; }

private:
    std::optional<std::string> _text;
};

}  // namespace rez
