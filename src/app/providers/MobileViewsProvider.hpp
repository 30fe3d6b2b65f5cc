#pragma once

#include <map>
#include <span>
#include <string>

#include "app/providers/IViewsProvider.hpp"
#include "engine/wiring/Bound.hpp"
#include "engine/wiring/Inject.hpp"

namespace rez {

class EventDispatcher;

/// One role of the catalogue: its class on a phone and on a tablet.
struct ViewCatalogueEntry {
    ViewRole role;
    const ViewClass* phone;
    const ViewClass* tablet;
};

/// The screen catalogue of a device, registered as "ViewsProvider". It picks the phone or tablet column once,
/// at its post-construct, and then raises "views are ready".
class MobileViewsProvider final : public Wireable, public IViewsProvider {
public:
    /// The game's catalogue; a role joins it with its screen class.
    static std::span<const ViewCatalogueEntry> gameCatalogue();

    explicit MobileViewsProvider(std::span<const ViewCatalogueEntry> catalogue = gameCatalogue());
    ~MobileViewsProvider() override;

    void postConstruct() override;
    const ViewClass* viewClass(ViewRole role) const override;

private:
    std::span<const ViewCatalogueEntry> _catalogue;
    Bound<std::string> _type;
    Inject<EventDispatcher> _dispatcher;
    std::map<ViewRole, const ViewClass*> _views;
};

}  // namespace rez
