/*
 * Picks the screen class for each view role according to the kind of device. A constant table
 * pairs a phone class with a tablet class per role; postConstruct copies one of the two columns
 * into the _views map, and viewClass answers from that map alone. Before postConstruct has run the
 * map is empty, so lookups give null.
 */
#include "app/providers/MobileViewsProvider.hpp"

#include "app/models/intro/IntroGpuFactory.hpp"
#include "app/views/common/topbar/TopBarAndStreamsView.hpp"
#include "app/views/game/PhoneGameScreenView.hpp"
#include "app/views/phone/PhoneLoadingScreenView.hpp"
#include "app/views/phone/PhoneLobbyScreenView.hpp"
#include "app/views/phone/PhoneLobbySettingsWidget.hpp"
#include "app/views/phone/PhoneLobbyTournamentScreenView.hpp"
#include "app/views/phone/PhoneLoginScreenView.hpp"
#include "app/views/phone/PhoneTopBarAndStreamsView.hpp"
#include "app/views/tablet/TabletLoadingScreenView.hpp"
#include "app/views/tablet/TabletLobbyScreenView.hpp"
#include "app/views/tablet/TabletLobbySettingsWidget.hpp"
#include "app/views/tablet/TabletLobbyTournamentScreenView.hpp"
#include "app/views/tablet/TabletLoginScreenView.hpp"
#include "engine/core/EventDispatcher.hpp"
#include "engine/core/FrameClock.hpp"
#include "engine/core/Random.hpp"
#include "platform/events/PlatformEvent.hpp"
#include "platform/managers/common/IAssetsManager.hpp"
#include "platform/utils/web/EnvironmentUtil.hpp"

namespace rez {

namespace {

// Row order has no effect, because the rows end up in a map keyed by role; if a role were listed
// twice, the later row would win.
const ViewCatalogueEntry GAME_CATALOGUE[] = {
    {ViewRole::LoadingScreen, &PhoneLoadingScreenView::CLASS, &TabletLoadingScreenView::CLASS},
    {ViewRole::LoginScreen, &PhoneLoginScreenView::CLASS, &TabletLoginScreenView::CLASS},
    {ViewRole::LobbyOneVsOneScreen, &PhoneLobbyScreenView::CLASS, &TabletLobbyScreenView::CLASS},
    {ViewRole::LobbyTournamentScreen, &PhoneLobbyTournamentScreenView::CLASS, &TabletLobbyTournamentScreenView::CLASS},
    {ViewRole::TopBarAndStreams, &PhoneTopBarAndStreamsView::CLASS, &PhoneTopBarAndStreamsView::CLASS},
    {ViewRole::LobbySettings, &PhoneLobbySettingsWidget::CLASS, &TabletLobbySettingsWidget::CLASS},
    // One table serves both.
    {ViewRole::GameScreen, &PhoneGameScreenView::CLASS, &PhoneGameScreenView::CLASS},
};

}  // namespace

// The span points into a constant array with static storage, so it stays valid for the whole run.
std::span<const ViewCatalogueEntry> MobileViewsProvider::gameCatalogue() { return GAME_CATALOGUE; }

// The span does not own its rows: a caller passing its own array must keep it alive until
// postConstruct has read it. The environment type is not read here either, only in postConstruct.
MobileViewsProvider::MobileViewsProvider(std::span<const ViewCatalogueEntry> catalogue)
    : _catalogue(catalogue), _type(this, "Environment", &EnvironmentUtil::envType), _dispatcher(this) {}

MobileViewsProvider::~MobileViewsProvider() = default;

void MobileViewsProvider::postConstruct() {
    // A screen of no known class (a "web" one, outside the density buckets) is laid out as a phone: an empty
    // catalogue would leave the game without a loading screen.
    const bool tablet = *_type == EnvironmentUtil::ENV_TABLET;
    // On a tablet LobbySettings maps to TabletLobbySettingsWidget, otherwise to
    // PhoneLobbySettingsWidget.
    for (const ViewCatalogueEntry& entry : _catalogue) _views[entry.role] = tablet ? entry.tablet : entry.phone;
    // Dispatched after the loop, so a listener that calls viewClass in response finds the map
    // filled.
    _dispatcher->dispatch(PlatformEvent::VIEWS_ARE_READY);
}

const ViewClass* MobileViewsProvider::viewClass(ViewRole role) const {
    // Uses find because operator[] would insert a null entry for an unknown role and cannot be
    // called on a const map.
    const auto found = _views.find(role);
    return found != _views.end() ? found->second : nullptr;
}

}  // namespace rez
