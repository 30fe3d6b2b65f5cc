#pragma once

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "engine/core/Event.hpp"
#include "engine/core/EventDispatcher.hpp"
#include "engine/core/Owner.hpp"
#include "engine/wiring/BindingRegistry.hpp"
#include "engine/wiring/Wireable.hpp"

namespace rez {

class FrameClock;
class Stage;
class ViewWiring;

/// Start-up stops with this when a need cannot be met; the message names the id or type.
class WiringError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// Holds the game's long-lived components, fills in what each declares it needs, and starts them.
///
/// Components are built elsewhere, then registered here under an id or under their type. `start` wires
/// every component (injections and bound values), then calls every `postConstruct`; no component may
/// count on another's `postConstruct` having run first. The global dispatcher, the frame clock and the
/// binding registry are there by type. Once attached to a stage, views are wired as they enter the tree
/// (see `ViewWiring`). An event mapped to a command makes, wires and runs a fresh command each time.
class WiringContainer {
public:
    WiringContainer(EventDispatcher& events, FrameClock& clock);
    ~WiringContainer();
    WiringContainer(const WiringContainer&) = delete;
    WiringContainer& operator=(const WiringContainer&) = delete;

    /// Registers a component under an id; it must outlive the container. An id is registered once.
    template <class T>
    void add(std::string id, T& component) {
        addEntry(std::move(id), entryOf(component));
    }
    /// Registers a component (or a service) under its type, for `Inject<T>` without an id; a type other than
    /// the object's own is named: `add<ViewManager>(tabletViews)`.
    template <class T>
    void add(T& component) {
        addEntry(typeid(T), entryOf(component));
    }

    /// From `start` on, each `event` on the global dispatcher makes a command with `factory`, injects it
    /// (without `postConstruct`) and calls its `execute` with the payload; the command is dropped after it.
    /// An event has one command at most.
    template <class Command, class P>
    requires std::derived_from<Command, Wireable>
    void mapCommand(const Event<P>& event, std::function<std::unique_ptr<Command>()> factory) {
        addCommand(event.name, [this, event, factory = std::move(factory)](EventDispatcher& events, const Owner& owner) {
            events.listen(owner, event, [this, factory](const P& payload) {
                std::unique_ptr<Command> command = factory();
                inject(*command);
                if constexpr (std::is_same_v<P, NoPayload> && std::is_invocable_v<decltype(&Command::execute), Command&>) {
                    command->execute();
                } else {
                    command->execute(payload);
                }
            });
        });
    }
    /// The same, for a command made by its default constructor.
    template <class Command, class P>
    requires std::derived_from<Command, Wireable> && std::is_default_constructible_v<Command>
    void mapCommand(const Event<P>& event) {
        mapCommand<Command>(event, std::function<std::unique_ptr<Command>()>([] { return std::make_unique<Command>(); }));
    }

    /// Wires every component, starts them, sets up the commands, then wires the views that entered the tree meanwhile.
    void start();
    bool started() const { return _started; }

    /// Wires views as they enter this stage's tree and tears them down as they leave. The stage outlives the container.
    void attach(Stage& stage);

    /// A registered component; throws a `WiringError` when there is none under `id` or it is not a `T`.
    template <class T>
    T& get(std::string_view id) const {
        const Entry& entry = findId(id, typeid(T));
        T* object = cast<T>(entry);
        if (object == nullptr) wrongType(id, *entry.type, typeid(T));
        return *object;
    }
    /// The component registered under the type `T`; throws a `WiringError` when there is none.
    template <class T>
    T& get() const {
        return *static_cast<T*>(findType(typeid(T)).object);
    }
    bool has(std::string_view id) const { return _byId.find(id) != _byId.end(); }
    /// The ids of the components, in the order they were registered.
    const std::vector<std::string>& ids() const { return _idOrder; }
    /// Whether a component is registered under the type `T`.
    template <class T>
    bool has() const {
        return _byType.find(std::type_index(typeid(T))) != _byType.end();
    }

    /// Fills in every need of `object`, then lets its bound values hand over their first values.
    /// A need that cannot be met throws a `WiringError` naming it and `object`'s class.
    void inject(Wireable& object);

    BindingRegistry& bindings() { return _bindings; }
    ViewWiring& views() { return *_views; }

private:
    struct Entry {
        void* object = nullptr;
        const std::type_info* type = nullptr;
        Wireable* wireable = nullptr;  // components are; services such as the dispatcher are not
    };
    struct IdHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
    };
    using CommandInstaller = std::function<void(EventDispatcher& events, const Owner& owner)>;

    template <class T>
    static Entry entryOf(T& component) {
        Entry entry{static_cast<void*>(&component), &typeid(T), nullptr};
        if constexpr (std::is_base_of_v<Wireable, T>) entry.wireable = &component;
        return entry;
    }
    template <class T>
    static T* cast(const Entry& entry) {
        if (*entry.type == typeid(T)) return static_cast<T*>(entry.object);
        return entry.wireable != nullptr ? dynamic_cast<T*>(entry.wireable) : nullptr;
    }

    void resolve(Wireable& object);
    void addEntry(std::string id, Entry entry);
    void addEntry(const std::type_info& type, Entry entry);
    void addCommand(std::string_view name, CommandInstaller installer);
    const Entry& findId(std::string_view id, const std::type_info& wanted) const;
    const Entry& findType(const std::type_info& type) const;
    [[noreturn]] static void wrongType(std::string_view id, const std::type_info& actual, const std::type_info& wanted);

    EventDispatcher& _events;
    BindingRegistry _bindings;
    std::unordered_map<std::string, Entry, IdHash, std::equal_to<>> _byId;
    std::unordered_map<std::type_index, Entry> _byType;
    std::vector<Wireable*> _components;  // in the order registered
    std::vector<std::string> _idOrder;
    std::vector<std::pair<std::string, CommandInstaller>> _commands;
    Owner _commandOwner;
    std::unique_ptr<ViewWiring> _views;
    Stage* _stage = nullptr;
    bool _starting = false;  // from the first moment of `start`: no more registrations
    bool _started = false;
};

}  // namespace rez
