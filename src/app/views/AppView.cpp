#include "app/views/AppView.hpp"

#include "app/managers/ViewManager.hpp"
#include "app/providers/MobileBeanProvider.hpp"
#include "engine/core/DebugTrace.hpp"
#include "engine/core/FrameClock.hpp"
#include "engine/device/DeviceFacts.hpp"
#include "engine/display/Stage.hpp"
#include "engine/storage/AppFolders.hpp"
#include "engine/wiring/WiringContainer.hpp"
#include "platform/enums/AppTrackingEventsEnum.hpp"
#include "platform/managers/common/I18nManager.hpp"
#include "platform/managers/common/UserTrackingManager.hpp"
#include "platform/managers/web/IConnectivity.hpp"
#include "platform/managers/web/IMatchContext.hpp"
#include "platform/services/serverapi/ServerApiService.hpp"
#include "platform/services/stores/GooglePlayStore.hpp"
#include "platform/ui/IViewLayers.hpp"
#include "platform/utils/common/SharedObjectUtil.hpp"
#include "platform/utils/common/http/AsyncURLRequestManager.hpp"
#include "platform/utils/common/http/UrlRequestsManager.hpp"
#include "platform/utils/web/EnvironmentUtil.hpp"

namespace rez {

namespace {
// Not fully opaque: kept as the game has always drawn its root.
constexpr float ROOT_ALPHA = 0.999F;
constexpr std::string_view LOADING_LOG = "loading log";
}  // namespace

AppView::AppView(RootServices services, RootSettings settings) : _services(services), _settings(std::move(settings)) {}

AppView::~AppView() {
    // Views leave while the components they were wired with still exist.
    if (_container) removeChildren();
    _container.reset();
}

void AppView::start() {
    setAlpha(ROOT_ALPHA);
    SharedObjectUtil::name = _settings.settingsStoreName;
    // The settings live with the rest of the device's files, wherever the device keeps them.
    SharedObjectUtil::localPath = _services.folders.storageFolder();
    UserTrackingManager::initLog(LOADING_LOG, _services.wallClock);
    UserTrackingManager::logEvent(LOADING_LOG, AppTrackingEventsEnum::LOADING_LOG_TYPE_APP_STARTED.toString(),
                                  _services.wallClock);

    // The four back-end clients share one endpoint.
    ServerApiService::setApiUrl(_settings.apiUrl);
    UrlRequestsManager::setApiUrl(_settings.apiUrl);
    AsyncURLRequestManager::setApiUrl(_settings.apiUrl);
    // The billing store starts with the application's public key, before any component does.
    GooglePlayStore::setAppKey(_settings.billingKey);

    _components = std::make_unique<MobileBeanProvider>(_services, _settings);
    _viewManager = std::make_unique<ViewManager>(*this);

    _container = std::make_unique<WiringContainer>(_events, _services.frameClock);
    _components->registerAll(*_container);
    _container->add(*_viewManager);
    // The popup queues and widgets see only the layers.
    _container->add<IViewLayers>(*_viewManager);
    _container->attach(_services.stage);
    _container->start();

    DebugTrace::write("appVersion: " + _settings.appVersion);
    DebugTrace::write("assetsVersion: " + _settings.assetsVersion);
}

std::vector<FramePump*> AppView::pumps() { return _components ? _components->pumps() : std::vector<FramePump*>{}; }

void AppView::deliverBoundValues() {
    if (_container) _container->bindings().deliverPending();
}

}  // namespace rez
