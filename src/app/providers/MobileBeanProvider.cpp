/*
 * Builds the game's long-lived components and hands them, together with the device's services, to
 * the wiring container. Construction comes first: the provider's constructor makes one Components
 * object, whose members receive services and settings directly where they need them from the
 * start. registerAll then offers the device's services by type, the three facilities by type, and
 * the components, nearly all by name, in the order in which they were constructed. pumps gives the
 * caller two objects reached through the same Components. The provider keeps ownership throughout,
 * so it has to outlive whatever uses the components.
 */
#include "app/providers/MobileBeanProvider.hpp"
#include "app/RootServices.hpp"
#include "app/commands/GameServerConnectionLostCommand.hpp"
#include "app/controllers/AppController.hpp"
#include "app/controllers/ApplicationVersionController.hpp"
#include "app/controllers/BenefitsOfFacebookController.hpp"
#include "app/controllers/CollectionController.hpp"
#include "app/controllers/DailyBonusController.hpp"
#include "app/controllers/DebugTools.hpp"
#include "app/controllers/FirstTimeLoadingController.hpp"
#include "app/controllers/FriendsController.hpp"
#include "app/controllers/LoadingTipsController.hpp"
#include "app/controllers/LobbyController.hpp"
#include "app/controllers/LocationsController.hpp"
#include "app/controllers/MatchingController.hpp"
#include "app/controllers/MobileFreeCoinsController.hpp"
#include "app/controllers/MobileNoNetworkController.hpp"
#include "app/controllers/MobileTutorialController.hpp"
#include "app/controllers/PermissionsRequestController.hpp"
#include "app/controllers/SoundController.hpp"
#include "app/controllers/StoresController.hpp"
#include "app/controllers/TournamentController.hpp"
#include "app/controllers/UserInfoController.hpp"
#include "app/controllers/UserTrackingController.hpp"
#include "app/controllers/game/JokerAnimationController.hpp"
#include "app/controllers/lobbyShownEventController/LobbyShownEventController.hpp"
#include "app/controllers/rateus/MobileRateUsController.hpp"
#include "app/mediators/EndGameMediator.hpp"
#include "app/mediators/EndGameTournamentMediator.hpp"
#include "app/mediators/FaceBookPromptMediator.hpp"
#include "app/mediators/GameScreenMediator.hpp"
#include "app/mediators/LoadingScreenMediator.hpp"
#include "app/mediators/LobbyOneVsOneScreenMediator.hpp"
#include "app/mediators/LobbyTournamentScreenMediator.hpp"
#include "app/mediators/LoginScreenMediator.hpp"
#include "app/mediators/NoNetworkMediator.hpp"
#include "app/mediators/RematchMediator.hpp"
#include "app/mediators/TopBarAndStreamsMediator.hpp"
#include "app/mediators/popups/CoinStoreMediator.hpp"
#include "app/mediators/popups/CollectionPopupMediator.hpp"
#include "app/mediators/popups/CountDownMediatorMediator.hpp"
#include "app/mediators/popups/DailyBonusMediator.hpp"
#include "app/mediators/popups/FreeCoinsPopupMediator.hpp"
#include "app/mediators/popups/LevelUpMediator.hpp"
#include "app/mediators/popups/LowCoinsStoreMediator.hpp"
#include "app/mediators/popups/PracticeGameEndMediator.hpp"
#include "app/mediators/popups/TournamentMapMediator.hpp"
#include "app/mediators/popups/WelcomeBonusMediator.hpp"
#include "app/mediators/tutorials/PlayButtonTutorialMediator.hpp"
#include "app/models/IPracticeProgress.hpp"
#include "app/models/MessageCenterModel.hpp"
#include "app/models/StoresModel.hpp"
#include "app/models/UserStatsModel.hpp"
#include "app/models/intro/IntroGpuFactory.hpp"
#include "app/models/liveModel/LiveModel.hpp"
#include "app/models/match/MobilePracticeConfigManager.hpp"
#include "app/models/match/PracticeModel.hpp"
#include "app/models/match/StuckController.hpp"
#include "app/providers/MobileViewsProvider.hpp"
#include "app/providers/popup/MobilePopupProvider.hpp"
#include "app/views/common/popups/game/BettingLiveCountdownPopup.hpp"
#include "app/views/common/popups/tournament/TournamentMapPopup.hpp"
#include "app/views/game/cards/CardsFactory.hpp"
#include "engine/app/NativeApp.hpp"
#include "engine/assets/AssetStore.hpp"
#include "engine/audio/AudioDevice.hpp"
#include "engine/core/FrameClock.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/WallClock.hpp"
#include "engine/device/DeviceFacts.hpp"
#include "engine/display/Stage.hpp"
#include "engine/net/HttpClient.hpp"
#include "engine/net/gameserver/GameServerClient.hpp"
#include "engine/services/IAttributionService.hpp"
#include "engine/services/ILinkOpener.hpp"
#include "engine/services/IVideoAds.hpp"
#include "engine/storage/AppFolders.hpp"
#include "engine/storage/EncryptedStore.hpp"
#include "engine/wiring/WiringContainer.hpp"
#include "platform/managers/common/I18nManager.hpp"
#include "platform/managers/common/MobileKeyboardManager.hpp"
#include "platform/managers/common/RemoteAvatarManager.hpp"
#include "platform/managers/common/RemoteImagesManager.hpp"
#include "platform/managers/common/UploadedImagesManager.hpp"
#include "platform/managers/common/UserTrackingManager.hpp"
#include "platform/managers/mobile/MobileActivityManager.hpp"
#include "platform/managers/mobile/MobileAppConfigManager.hpp"
#include "platform/managers/mobile/MobileAssetsManager.hpp"
#include "platform/managers/mobile/MobileAsyncRemoteImageManager.hpp"
#include "platform/managers/mobile/MobileMatchManager.hpp"
#include "platform/managers/mobile/MobileNetworkManager.hpp"
#include "platform/managers/mobile/MobilePopupManager.hpp"
#include "platform/managers/mobile/MobileProgressManager.hpp"
#include "platform/managers/mobile/MobileSoundManager.hpp"
#include "platform/managers/mobile/MobileStoresManager.hpp"
#include "platform/managers/web/IConnectivity.hpp"
#include "platform/managers/web/IMatchContext.hpp"
#include "platform/managers/web/INativeSplash.hpp"
#include "platform/services/adds/VungleService.hpp"
#include "platform/services/appsflyer/AppsFlyerController.hpp"
#include "platform/services/appsflyer/AppsFlyerService.hpp"
#include "platform/services/gameserverapi/IGameApiService.hpp"
#include "platform/services/gameserverapi/SmartfoxServiceManager.hpp"
#include "platform/services/notifications/NotificationsController.hpp"
#include "platform/services/notifications/PushWooshService.hpp"
#include "platform/services/serverapi/ServerApiExt.hpp"
#include "platform/services/serverapi/ServerApiService.hpp"
#include "platform/services/socialapi/MobileFacebookService.hpp"
#include "platform/services/stores/InAppStoreProxy.hpp"
#include "platform/services/stores/MobileStoreProvider.hpp"
#include "platform/ui/IViewLayers.hpp"
#include "platform/ui/TextsFactory.hpp"
#include "platform/utils/common/IBrowser.hpp"
#include "platform/utils/common/SystemBrowser.hpp"
#include "platform/utils/common/http/AsyncURLRequestManager.hpp"
#include "platform/utils/common/http/UrlRequestsManager.hpp"
#include "platform/utils/common/logging/LogErrorReport.hpp"
#include "platform/utils/mobile/AppDescriptorUtil.hpp"
#include "platform/utils/mobile/MobileEnvironmentUtil.hpp"
#include "platform/utils/web/EnvironmentUtil.hpp"

#include <filesystem>

namespace rez {

/// Every component, as members in list order, so that they are constructed in that order (and end in the
/// reverse one): the activity manager first, the video-ad service last. The list is the whole set of the game's
/// components; the three facilities after it are the device's, like the services of `RootServices`.
struct MobileBeanProvider::Components {
    // The list names only members that need a service or a setting at construction; the others are
    // default-constructed or carry their argument in their own declaration. Members are built in
    // declaration order whatever is written here, so the list follows the declarations. No
    // initialiser reads another member, which keeps a component from being given a neighbour that
    // does not exist yet. The descriptor's path is the application folder joined with FILE_NAME.
    // The four values of ServerApiSettings are positional and must keep the order of that struct's
    // fields.
    Components(RootServices& services, const RootSettings& settings)
        : environment(RuntimeFacts::of(services.device, settings.driverInfo, settings.profile), services.console),
          appDescriptor(services.folders.appFolder() / AppDescriptorUtil::FILE_NAME),
          storeProvider(services.billing, services.secureStore, services.wallClock),
          assetsManager(services.folders, settings.assetsUrl, &services.fetcher),
          configManager(services.folders, services.secureStore, services.console),
          tutorialPopupManager(ViewLayer::TUTORIAL_LAYER),
          endGamePopupManager(ViewLayer::POPUP_LAYER),
          matchManager(services.folders, services.random),
          networkManager(services.network),
          progressManager(services.secureStore),
          socialService(&services.social, settings.socialAppPage),
          apiService(
              ServerApiSettings{settings.appVersion, settings.assetsVersion, settings.signingConstant, settings.trackingKey}),
          gameApiService(&services.console),
          messageCenter(settings.defaultSenderPicture),
          appsFlyerController(settings.attributionKey),
          notificationsService(services.push),
          vungleService({settings.videoAdsIosId, settings.videoAdsAndroidId}),
          browser(services.links),
          debugTools(services.console, settings) {}

    // While these members are being constructed registerAll has not run, so a component's
    // constructor cannot reach another component through the container. What a member built
    // without arguments needs from its neighbours has to come to it after registration.
    MobileActivityManager activityManager;
    // The runtime facts are worked out once, as the initialiser runs, from the device and from the
    // driver information and profile in the settings.
    MobileEnvironmentUtil environment;
    MobileNoNetworkController noNetworkController;
    AppDescriptorUtil appDescriptor;
    MobileViewsProvider viewsProvider;
    MobilePopupProvider popupProvider;
    // Receives the same secure store as the configuration and progress managers, so the three work
    // on one encrypted storage. Its wall clock is the one that registerAll offers by type.
    MobileStoreProvider storeProvider;
    MobileSoundManager soundManager;
    UrlRequestsManager urlManager;
    AsyncURLRequestManager asyncUrlManager;
    RemoteImagesManager remoteImagesManager;
    MobileAsyncRemoteImageManager asyncRemoteImagesManager;
    UploadedImagesManager uploadedImagesManager;
    // The fetcher is passed by address, the folders and the assets URL directly. The asset store
    // of this manager is also one of the two objects that pumps returns.
    MobileAssetsManager assetsManager;
    MobilePracticeConfigManager practiceConfigManager;
    MobileAppConfigManager configManager;
    // Three managers of one class follow. This one is built with the class's own default, while
    // the tutorial and end-game managers are given TUTORIAL_LAYER and POPUP_LAYER. Since their
    // type cannot tell them apart, each is registered under a name of its own, and swapping two of
    // those names would still compile.
    MobilePopupManager popupManager;
    MobilePopupManager tutorialPopupManager;
    MobilePopupManager endGamePopupManager;
    MobileMatchManager matchManager;
    MobileNetworkManager networkManager;
    MobileProgressManager progressManager;
    MobileStoresManager storesManager;
    I18nManager i18n;
    AppController appController;
    TopBarAndStreamsMediator topBarAndStreamsMediator;
    MobileFacebookService socialService;
    // The settings are packed into one ServerApiSettings value and passed at construction. The
    // extension declared next gets none of them here.
    MobileServerApiService apiService;
    ServerApiExt apiServiceExt;
    SmartfoxServiceManager gameApiService;
    PracticeModel practiceModel;
    // The live model asks whether the live countdown is on screen when the opponent leaves before the start.
    LiveModel liveModel{&BettingLiveCountdownPopup::CLASS};
    UserStatsModel statsModel;
    LoadingScreenMediator loadingScreenMediator;
    LoginScreenMediator loginScreenMediator;
    LobbyTournamentScreenMediator lobbyTournamentScreenMediator;
    LobbyOneVsOneScreenMediator lobbyOneVsOneScreenMediator;
    GameScreenMediator gameScreenMediator;
    EndGameMediator endGameMediator;
    CoinStoreMediator coinStoreMediator;
    RematchMediator rematchMediator;
    NoNetworkMediator noNetworkMediator;
    PracticeGameEndMediator practiceGameEndMediator;
    LevelUpMediator levelUpMediator;
    CardsFactory cardsFactory;
    TextsFactory textsFactory;
    MessageCenterModel messageCenter;
    StoresModel storesModel;
    InAppStoreProxy inAppStore;
    UserTrackingManager userTracking;
    UserTrackingController userTrackingController;
    StoresController storesController;
    LobbyController lobbyController;
    LocationsController locationsController;
    SoundController soundController;
    AppsFlyerService appsFlyerService;
    // The attribution key from the settings goes to this controller; the service declared before
    // it is built without arguments.
    AppsFlyerController appsFlyerController;
    MobileTutorialController tutorialController;
    PermissionsRequestController permissionsController;
    IntroGpuFactory introFactory;
    StuckController stuckController;
    WelcomeBonusMediator welcomeBonusMediator;
    CollectionPopupMediator collectionPopupMediator;
    CollectionController collectionController;
    // Receives the device's push service directly. That service is not registered in the container
    // by this class, so this constructor argument is the way it enters the components.
    PushWooshService notificationsService;
    NotificationsController notificationsController;
    UserInfoController userInfoController;
    FaceBookPromptMediator faceBookPromptMediator;
    FriendsController friendsController;
    JokerAnimationController jokerAnimationController;
    LowCoinsStoreMediator lowCoinsStoreMediator;
    TournamentMapMediator tournamentMapMediator;
    MobileRateUsController rateUsController;
    // Like the live model, this controller is given the address of a popup's CLASS rather than a
    // popup, so no popup has to exist when it is constructed. The argument stands in the
    // declaration because it comes from neither the services nor the settings.
    TournamentController tournamentController{&TournamentMapPopup::CLASS};
    EndGameTournamentMediator endGameTournamentMediator;
    ApplicationVersionController applicationVersionController;
    DailyBonusController dailyBonusController;
    DailyBonusMediator dailyBonusMediator;
    FirstTimeLoadingController firstTimeLoadingController;
    PlayButtonTutorialMediator playButtonTutorialMediator;
    MobileFreeCoinsController freeCoinsController;
    FreeCoinsPopupMediator freeCoinsPopupMediator;
    BenefitsOfFacebookController benefitsOfFacebookController;
    RemoteAvatarManager remoteAvatarManager;
    LoadingTipsController loadingTipsController;
    CountDownMediatorMediator countDownMediator;
    LobbyShownEventController lobbyShownEventController;
    MatchingController matchingController;
    MobileKeyboardManager keyboardManager;
    // The two application ids are passed by position, the iOS one first and the Android one
    // second.
    VungleService vungleService;

    // Facilities of the device that some components reach by type; they are not components of the list, and they
    // end before it, so that nothing reports the list's last lines through a back-end client that has gone.
    SystemBrowser browser;
    // Members end in reverse order, so the teardown runs errorReport, debugTools, browser,
    // vungleService and so on back to activityManager. A new facility that uses a component
    // belongs after the list as well, so that it ends before the component it uses.
    DebugTools debugTools;
    LogErrorReport errorReport;
};

// All components exist once this constructor returns, but none is known to a container until
// registerAll is called. Holding them behind a unique_ptr gives them a fixed address and keeps
// their many headers out of the provider's own header. The services remain in use afterwards,
// because registerAll reads them again.
MobileBeanProvider::MobileBeanProvider(RootServices& services, const RootSettings& settings)
    : _services(services), _components(std::make_unique<Components>(services, settings)) {}

// Defaulted here rather than in the header because the unique_ptr can delete Components only where
// that type is complete.
MobileBeanProvider::~MobileBeanProvider() = default;

// Works through three groups: the device's services, the facilities declared after the component
// list, and the list itself. Billing, the secure store, the network, the social and push services,
// the console and the fetcher are not offered here; they reach components through constructor
// arguments alone. The wall clock, device facts, folders, random source and link opener go both
// ways.
void MobileBeanProvider::registerAll(WiringContainer& container) {
    // What the device gives, by type.
    container.add<Stage>(_services.stage);
    // An explicit type argument fixes the type under which the object is offered, whatever its
    // declared type is. The calls without one use the declared type of the argument, so changing
    // the type of such a member also changes the type it is registered by.
    container.add<WallClock>(_services.wallClock);
    container.add(_services.app);
    container.add(_services.transport);
    container.add(_services.audio);
    container.add(_services.device);
    container.add(_services.folders);
    container.add(_services.random);
    container.add<INativeSplash>(_services.splash);
    container.add<IAttributionService>(_services.attribution);
    container.add<IVideoAds>(_services.videoAds);
    // The same link opener also sits behind the browser registered below as IBrowser, so one
    // object serves two interfaces.
    container.add<ILinkOpener>(_services.links);
    container.add<gameserver::ClientFactory>(_services.gameServers);
    // The container itself, for the component that makes and wires the live match's model as matches come.
    container.add(container);
    // Opens web and store pages in the system's own program.
    container.add<IBrowser>(_components->browser);
    // The application controller's debug tools: the buttons, the console and the log mail.
    container.add(_components->debugTools);
    // Posts every ERROR line of the log to the back end once the back-end client is wired.
    container.add(_components->errorReport);

    // A new component needs a member in Components, an initialiser if it takes a service or a
    // setting, and a line here. Without the line it is constructed and destroyed with the others
    // but the container does not know it. The lines keep the order of the members, which makes a
    // gap easy to spot.
    Components& c = *_components;
    container.add("ActivityManager", c.activityManager);
    container.add("Environment", c.environment);
    // The names are a contract of their own and do not follow the class names.
    // MobileNoNetworkController is registered as NoNetworkController and MobileViewsProvider as
    // ViewsProvider, so a lookup by name does not mention the mobile variant. A misspelt name is
    // not caught by the compiler.
    container.add("NoNetworkController", c.noNetworkController);
    container.add("AppDescriptor", c.appDescriptor);
    container.add("ViewsProvider", c.viewsProvider);
    container.add("PopupProvider", c.popupProvider);
    container.add("StoreProvider", c.storeProvider);
    container.add("SoundManager", c.soundManager);
    container.add("UrlManager", c.urlManager);
    container.add("AsyncUrlManager", c.asyncUrlManager);
    container.add("RemoteImagesManager", c.remoteImagesManager);
    container.add("AsyncRemoteImagesManager", c.asyncRemoteImagesManager);
    container.add("UploadedImagesManager", c.uploadedImagesManager);
    container.add("AssetsManager", c.assetsManager);
    container.add("PracticeConfigManager", c.practiceConfigManager);
    container.add("ConfigManager", c.configManager);
    // The first of the three popup managers of one class; a user that needs the tutorial or
    // end-game layer has to ask for the matching name below.
    container.add("PopupManager", c.popupManager);
    container.add("TutorialPopupManager", c.tutorialPopupManager);
    container.add("EndGamePopupManager", c.endGamePopupManager);
    container.add("MatchManager", c.matchManager);
    container.add("NetworkManager", c.networkManager);
    container.add("ProgressManager", c.progressManager);
    container.add("StoresManager", c.storesManager);
    container.add("I18n", c.i18n);
    container.add("AppController", c.appController);
    container.add("TopBarAndStreamsMediator", c.topBarAndStreamsMediator);
    container.add("SocialService", c.socialService);
    container.add("ApiService", c.apiService);
    container.add("ApiServiceExt", c.apiServiceExt);
    container.add("GameApiService", c.gameApiService);
    container.add("PracticeModel", c.practiceModel);
    container.add("LiveModel", c.liveModel);
    // The name leaves out part of the class name, UserStatsModel, so it has to be looked up here
    // rather than derived from the type.
    container.add("StatsModel", c.statsModel);
    container.add("LoadingScreenMediator", c.loadingScreenMediator);
    container.add("LoginScreenMediator", c.loginScreenMediator);
    container.add("LobbyTournamentScreenMediator", c.lobbyTournamentScreenMediator);
    container.add("LobbyOneVsOneScreenMediator", c.lobbyOneVsOneScreenMediator);
    container.add("GameScreenMediator", c.gameScreenMediator);
    container.add("EndGameMediator", c.endGameMediator);
    container.add("CoinStoreMediator", c.coinStoreMediator);
    container.add("RematchMediator", c.rematchMediator);
    container.add("NoNetworkMediator", c.noNetworkMediator);
    container.add("PracticeGameEndMediator", c.practiceGameEndMediator);
    container.add("LevelUpMediator", c.levelUpMediator);
    container.add("CardsFactory", c.cardsFactory);
    container.add("TextsFactory", c.textsFactory);
    container.add("MessageCenter", c.messageCenter);
    container.add("StoresModel", c.storesModel);
    container.add("InAppStore", c.inAppStore);
    container.add("UserTracking", c.userTracking);
    container.add("UserTrackingController", c.userTrackingController);
    container.add("StoresController", c.storesController);
    container.add("LobbyController", c.lobbyController);
    container.add("LocationsController", c.locationsController);
    container.add("SoundController", c.soundController);
    container.add("AppsFlyerService", c.appsFlyerService);
    container.add("AppsFlyerController", c.appsFlyerController);
    container.add("TutorialController", c.tutorialController);
    container.add("PermissionsController", c.permissionsController);
    // Each lost game-server connection is answered by a command of its own.
    container.mapCommand<GameServerConnectionLostCommand>(
        PlatformEvent::GAMESERVER_CONNECTION_LOST, std::function<std::unique_ptr<GameServerConnectionLostCommand>()>([] {
            // The body runs when a command is made, not at registration, so devicePopups() is
            // asked anew for each command. The lambda captures nothing and therefore does not
            // depend on the lifetime of this provider.
            return std::make_unique<GameServerConnectionLostCommand>(MobileNoNetworkController::devicePopups());
        }));
    // The order of the members resumes here: the mapping above adds a command factory, not a
    // component, and has no counterpart in the list.
    container.add("IntroFactory", c.introFactory);
    container.add("StuckController", c.stuckController);
    container.add("WelcomeBonusMediator", c.welcomeBonusMediator);
    container.add("CollectionPopupMediator", c.collectionPopupMediator);
    container.add("CollectionController", c.collectionController);
    container.add("NotificationsService", c.notificationsService);
    container.add("NotificationsController", c.notificationsController);
    // The one component of the list that is registered by type alone. It has no name to be found
    // under, so its users have to ask for its class.
    container.add(c.userInfoController);
    container.add("FaceBookPromptMediator", c.faceBookPromptMediator);
    container.add("FriendsController", c.friendsController);
    container.add("JokerAnimationController", c.jokerAnimationController);
    container.add("LowCoinsStoreMediator", c.lowCoinsStoreMediator);
    container.add("TournamentMapMediator", c.tournamentMapMediator);
    container.add("RateUsController", c.rateUsController);
    container.add("TournamentController", c.tournamentController);
    container.add("EndGameTournamentMediator", c.endGameTournamentMediator);
    container.add("ApplicationVersionController", c.applicationVersionController);
    container.add("DailyBonusController", c.dailyBonusController);
    container.add("DailyBonusMediator", c.dailyBonusMediator);
    container.add("FirstTimeLoadingController", c.firstTimeLoadingController);
    container.add("PlayButtonTutorialMediator", c.playButtonTutorialMediator);
    container.add("FreeCoinsController", c.freeCoinsController);
    container.add("FreeCoinsPopupMediator", c.freeCoinsPopupMediator);
    container.add("BenefitsOfFacebookController", c.benefitsOfFacebookController);
    container.add("RemoteAvatarManager", c.remoteAvatarManager);
    container.add("LoadingTipsController", c.loadingTipsController);
    // The name repeats the doubled word of the class, while the member is called
    // countDownMediator; a lookup under the shorter name would not match this line.
    container.add("CountDownMediatorMediator", c.countDownMediator);
    container.add("LobbyShownEventController", c.lobbyShownEventController);
    container.add("MatchingController", c.matchingController);
    container.add("KeyboardManager", c.keyboardManager);
    // The last component of the list. The three facilities declared after it are not repeated
    // here, because they were registered by type above.
    container.add("VungleService", c.vungleService);
}

// Returns a fresh list on each call, with the asset store ahead of the debug tools. The pointers
// are not owning: the caller must not delete them, and must stop using them before the provider is
// destroyed. The asset store is reached through its manager, so the list holds the store and not
// the manager itself. A further component that needs pumping has to be added here, since
// registration in the container does not put it in this list.
std::vector<FramePump*> MobileBeanProvider::pumps() {
    return {&_components->assetsManager.assetStore(), &_components->debugTools};
}

}  // namespace rez
