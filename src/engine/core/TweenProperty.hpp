#pragma once

#include <concepts>
#include <type_traits>

#include "engine/core/Numbers.hpp"

namespace rez {

/// A numeric property of objects of class `T` that a tween reads at its start and writes as it runs.
///
/// Made from a pair of plain functions (lambdas that capture nothing), or from member pointers with
/// `memberProperty`. A capturing lambda, a getter that is not const or not numeric, and a tween of
/// a property on an object of another class all fail to compile.
template <class T>
class TweenProperty {
public:
    using Reader = double (*)(const T&);
    using Writer = void (*)(T&, double);

    constexpr TweenProperty(Reader reader, Writer writer) : _reader(reader), _writer(writer) {}

    double read(const T& object) const { return _reader(object); }
    void write(T& object, double value) const { _writer(object, value); }
    Reader reader() const { return _reader; }
    Writer writer() const { return _writer; }

private:
    Reader _reader;
    Writer _writer;
};

namespace tween_detail {

template <class M>
struct Member;
template <class C, class R>
struct Member<R (C::*)() const> {
    using Class = C;
    using Value = std::remove_cvref_t<R>;
};
template <class C, class R>
struct Member<R (C::*)() const noexcept> : Member<R (C::*)() const> {};
template <class C, class A>
struct Member<void (C::*)(A)> {
    using Class = C;
    using Value = std::remove_cvref_t<A>;
};
template <class C, class A>
struct Member<void (C::*)(A) noexcept> : Member<void (C::*)(A)> {};
template <class C, class V>
requires(!std::is_function_v<V>) struct Member<V C::*> {
    using Class = C;
    using Value = V;
};

template <class V>
V fromDouble(double value) {
    if constexpr (std::is_floating_point_v<V>) {
        return static_cast<V>(value);
    } else {
        return static_cast<V>(truncateToInt64(value));
    }
}

template <auto GETTER, class T>
double read(const T& object) {
    if constexpr (std::is_member_function_pointer_v<decltype(GETTER)>) {
        return static_cast<double>((object.*GETTER)());
    } else {
        return static_cast<double>(object.*GETTER);
    }
}

template <auto SETTER, class T>
void write(T& object, double value) {
    using Value = typename Member<decltype(SETTER)>::Value;
    if constexpr (std::is_member_function_pointer_v<decltype(SETTER)>) {
        (object.*SETTER)(fromDouble<Value>(value));
    } else {
        object.*SETTER = fromDouble<Value>(value);
    }
}

}  // namespace tween_detail

/// A property from a const getter and a one-argument setter, or from one numeric data member:
/// `memberProperty<&Card::x, &Card::setX>`, `memberProperty<&Meter::level>`. The setter may belong to a base class.
template <auto GETTER, auto SETTER = GETTER>
requires std::is_member_pointer_v<decltype(GETTER)> && std::is_member_pointer_v<decltype(SETTER)>
inline constexpr auto memberProperty = [] {
    using Class = typename tween_detail::Member<decltype(GETTER)>::Class;
    using SetterClass = typename tween_detail::Member<decltype(SETTER)>::Class;
    static_assert(std::is_arithmetic_v<typename tween_detail::Member<decltype(GETTER)>::Value>, "a tweened property is numeric");
    static_assert(std::is_arithmetic_v<typename tween_detail::Member<decltype(SETTER)>::Value>, "a tweened property is numeric");
    static_assert(std::is_base_of_v<SetterClass, Class>, "the setter belongs to the getter's class or to a base of it");
    return TweenProperty<Class>(&tween_detail::read<GETTER, Class>, &tween_detail::write<SETTER, Class>);
}();

}  // namespace rez
