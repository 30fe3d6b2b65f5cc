#pragma once

#include <memory>
#include <string_view>

namespace rez {

/// Names a class of views without its header: the name (the view token), the base's descriptor, and
/// whether mediators see views of it. Each descriptor is one constant; it is compared by identity.
class ClassDescriptor {
public:
    constexpr explicit ClassDescriptor(std::string_view name, const ClassDescriptor* base = nullptr, bool mediated = false)
        : _name(name), _base(base), _mediated(mediated) {}
    ClassDescriptor(const ClassDescriptor&) = delete;
    ClassDescriptor& operator=(const ClassDescriptor&) = delete;

    std::string_view name() const { return _name; }
    const ClassDescriptor* base() const { return _base; }
    bool mediated() const { return _mediated; }

    /// This very class.
    bool operator==(const ClassDescriptor& other) const { return this == &other; }
    /// This class or one derived from it, at any depth.
    bool isA(const ClassDescriptor& other) const {
        for (const ClassDescriptor* node = this; node != nullptr; node = node->_base) {
            if (node == &other) return true;
        }
        return false;
    }

private:
    std::string_view _name;
    const ClassDescriptor* _base;
    bool _mediated;
};

/// A class descriptor that also makes instances, as `Product`s, from typed options.
template <class Product, class Options>
class TypedClassDescriptor final : public ClassDescriptor {
public:
    using Factory = std::shared_ptr<Product> (*)(const Options& options);

    constexpr TypedClassDescriptor(std::string_view name, const ClassDescriptor* base, bool mediated, Factory factory)
        : ClassDescriptor(name, base, mediated), _factory(factory) {}

    std::shared_ptr<Product> make(const Options& options = {}) const { return _factory(options); }

private:
    Factory _factory;
};

}  // namespace rez
