/*
 * Registers long-lived components by id or by type, meets their needs and starts them in fixed
 * phases. Registration fills two lookup maps and, for wireable objects, one list in registration
 * order. `start` closes registration, walks that list to resolve, announce and post-construct, and
 * only then installs the commands and wires the waiting views. `findId` and `findType` answer from
 * the maps, and a failed lookup surfaces as a `WiringError`.
 */
#include "engine/wiring/WiringContainer.hpp"

#include <cxxabi.h>
#include <fmt/format.h>

#include <cstdlib>

#include "engine/core/FrameClock.hpp"
#include "engine/display/Stage.hpp"
#include "engine/wiring/ViewWiring.hpp"

namespace rez {

namespace {

std::string typeName(const std::type_info& type) {
    int status = 0;
    char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    // A failed demangling falls back to the raw name; either way the text is copied before the
    // buffer is freed.
    std::string name = status == 0 && demangled != nullptr ? demangled : type.name();
    std::free(demangled);  // NOLINT(cppcoreguidelines-owning-memory): the demangler hands over malloc'd memory
    return name;
}

}  // namespace

WiringContainer::WiringContainer(EventDispatcher& events, FrameClock& clock)
    : _events(events), _views(std::make_unique<ViewWiring>(*this)) {
    add(events);
    add(clock);
    add(_bindings);
}

WiringContainer::~WiringContainer() {
    // The stage outlives the container and would otherwise keep a pointer to the destroyed
    // `_views`.
    if (_stage != nullptr) _stage->setTreeObserver(nullptr);
}

void WiringContainer::addEntry(std::string id, Entry entry) {
    // Both checks come before any change, so a refused id leaves the map and the lists as they
    // were.
    if (_starting) throw WiringError(fmt::format("component \"{}\" registered after start", id));
    if (_byId.find(id) != _byId.end()) throw WiringError(fmt::format("two components with the id \"{}\"", id));
    if (entry.wireable != nullptr) _components.push_back(entry.wireable);
    _idOrder.push_back(id);
    _byId.emplace(std::move(id), entry);
}

void WiringContainer::addEntry(const std::type_info& type, Entry entry) {
    if (_starting) throw WiringError(fmt::format("component of type {} registered after start", typeName(type)));
    // `emplace` leaves an existing entry alone and reports false, so a duplicate throws before the
    // component joins `_components`.
    if (!_byType.emplace(std::type_index(type), entry).second) {
        throw WiringError(fmt::format("two components of type {}", typeName(type)));
    }
    if (entry.wireable != nullptr) _components.push_back(entry.wireable);
}

void WiringContainer::addCommand(std::string_view name, CommandInstaller installer) {
    for (const auto& [mapped, _] : _commands) {
        if (mapped == name) throw WiringError(fmt::format("two commands for the event \"{}\"", name));
    }
    _commands.emplace_back(std::string(name), std::move(installer));
    // Before `_started` the installer waits for `start` to run it; afterwards nothing else would,
    // so it runs here.
    if (_started) _commands.back().second(_events, _commandOwner);
}

const WiringContainer::Entry& WiringContainer::findId(std::string_view id, const std::type_info& wanted) const {
    auto it = _byId.find(id);
    if (it == _byId.end()) throw WiringError(fmt::format("no component \"{}\" (wanted as {})", id, typeName(wanted)));
    return it->second;
}

const WiringContainer::Entry& WiringContainer::findType(const std::type_info& type) const {
    auto it = _byType.find(std::type_index(type));
    if (it == _byType.end()) throw WiringError(fmt::format("no component registered by the type {}", typeName(type)));
    return it->second;
}

void WiringContainer::wrongType(std::string_view id, const std::type_info& actual, const std::type_info& wanted) {
    throw WiringError(fmt::format("component \"{}\" is a {}, not a {}", id, typeName(actual), typeName(wanted)));
}

void WiringContainer::resolve(Wireable& object) {
    try {
        for (InjectionPoint* point : object.injectionPoints()) point->resolve(*this);
    } catch (const WiringError& error) {
        // Adds the dynamic class of the needy object, giving for example `no component registered
        // by the type X, needed by Y`.
        throw WiringError(fmt::format("{}, needed by {}", error.what(), typeName(typeid(object))));
    }
}

void WiringContainer::inject(Wireable& object) {
    resolve(object);
    // A separate pass, so that `wired` runs only once all points of the object are resolved.
    for (InjectionPoint* point : object.injectionPoints()) point->wired();
}

void WiringContainer::start() {
    if (_starting) return;
    _starting = true;
    // Every need of every component is met before the first change handler or `postConstruct` runs.
    for (Wireable* component : _components) resolve(*component);
    for (Wireable* component : _components) {
        for (InjectionPoint* point : component->injectionPoints()) point->wired();
    }
    for (Wireable* component : _components) component->postConstruct();
    _started = true;
    for (auto& [name, installer] : _commands) installer(_events, _commandOwner);
    _views->wireWaiting();
}

void WiringContainer::attach(Stage& stage) {
    // Lets go of the former stage first: `_stage` remembers just one, so the destructor could not
    // detach the other.
    if (_stage != nullptr) _stage->setTreeObserver(nullptr);
    _stage = &stage;
    stage.setTreeObserver(_views.get());
}

}  // namespace rez
