#pragma once

#include <nlohmann/json_fwd.hpp>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/wiring/Inject.hpp"
#include "engine/wiring/Wireable.hpp"
#include "platform/events/EventData.hpp"

namespace rez {

class BindingRegistry;
class EventDispatcher;
class ILogger;
class ServerApiService;

/// The stores the back end defines (coin store, low-coins offer, in-match store, special offers), kept by
/// store type as the back end last sent them, registered as "StoresManager". A reload sends the hash of the
/// last full list, so that an unchanged catalogue costs only the short answer.
class StoresManager : public Wireable {
public:
    /// Store records as received, by their `attributes.type`.
    using StoreRecords = std::map<std::string, SharedJson, std::less<>>;

    StoresManager();
    ~StoresManager() override;

    /// Starts hearing the back end's answers to "gust".
    void postConstruct() override;
    void preDestroy() override;

    /// Asks the back end for the stores again, with the hash of the last full list when one is known.
    void reload();

    /// Entries are added or replaced by type and never removed: a type missing from a later list keeps its
    /// earlier record. Announced after every answer and after the saved list is read.
    const StoreRecords& stores() const { return _stores; }

protected:
    /// Takes the hash and stores of a full list; false, changing nothing, when it holds no store list.
    bool takeList(const nlohmann::json& list, std::string_view source);
    /// A full list has just been taken.
    virtual void onListTaken(const nlohmann::json& reply) { (void)reply; }

    void announceStores();

    std::shared_ptr<ILogger> _log;

private:
    void onStoresLoaded(const ServerReply& loaded);

    StoreRecords _stores;
    std::optional<std::string> _hash;

    Inject<EventDispatcher> _events{this};
    Inject<BindingRegistry> _bindings{this};
    // Made in the constructor, so that includers of this header need not see the whole back-end client.
    std::unique_ptr<Inject<ServerApiService>> _api;
};

}  // namespace rez
