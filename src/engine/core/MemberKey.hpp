#pragma once

#include <array>
#include <cstring>
#include <type_traits>

namespace rez {

/// A comparable copy of a member-function pointer, so that a registration can be recognised again.
class MemberKey {
public:
    MemberKey() = default;

    template <class M>
    requires std::is_member_pointer_v<M>
    explicit MemberKey(M member) {
        static_assert(sizeof(M) <= sizeof(_bytes), "member pointer too large");
        std::memcpy(_bytes.data(), &member, sizeof(M));
        _size = sizeof(M);
    }

    bool empty() const { return _size == 0; }
    bool operator==(const MemberKey& other) const = default;

private:
    std::array<unsigned char, 16> _bytes{};
    unsigned char _size = 0;
};

/// The class a member pointer belongs to.
template <class M>
struct MemberClass;
template <class C, class M>
struct MemberClass<M C::*> {
    using Type = C;
};
template <class M>
using MemberClassOf = typename MemberClass<M>::Type;

}  // namespace rez
