#pragma once

#include <string>

namespace rez {

class AppFolders;
class AudioDevice;
class DeviceFacts;
class EncryptedStore;
class FrameClock;
class HttpClient;
class IAttributionService;
class IBillingService;
class IByteFetcher;
class IDebugConsole;
class ILinkOpener;
class INativeSplash;
class IPushService;
class ISocialNetwork;
class IVideoAds;
class NativeApp;
class NetworkState;
class Random;
class Stage;
class WallClock;
namespace gameserver {
class ClientFactory;
}

/// The deployment's settings as the game starts with them, launch parameters applied: addresses, versions,
/// and the ids and keys of outside services.
struct RootSettings {
    std::string apiUrl;
    std::string assetsUrl;
    std::string appVersion;
    std::string assetsVersion;
    std::string signingConstant;
    std::string trackingKey;
    std::string attributionKey;
    std::string billingKey;
    /// The video-advert network's ids of this application: the one for iOS, then the one for Android.
    std::string videoAdsIosId;
    std::string videoAdsAndroidId;
    /// Where the social network shows this application's page; invitations link to it.
    std::string socialAppPage;
    /// The display tree's GPU profile: "baselineExtended" or "baselineConstrained".
    std::string profile = "baselineExtended";
    /// The name of the local settings store.
    std::string settingsStoreName;
    /// The graphics driver's own description, for the debug console.
    std::string driverInfo;
    /// The developers' mailbox that the debug tools mail the log to, and from, with its display name.
    std::string debugMailbox;
    std::string debugMailboxName;
    /// The SMTP server of that mailbox; without it and the mailbox the log goes to the system's mail program.
    std::string debugSmtpHost;
    int debugSmtpPort = 25;
    /// Certificates that the server's encrypted link is checked against, as a PEM file; empty for the system's.
    std::string debugSmtpCaFile;
    /// The picture of a message's sender who is not among the player's friends.
    std::string defaultSenderPicture;
};

/// What the device gives the game: its screen and clocks, the transport and the game-server clients, sound,
/// storage, the debug console, the native splash and the outside services. The entry makes them and outlives
/// the root view; scenarios make their own on virtual time.
struct RootServices {
    Stage& stage;
    WallClock& wallClock;
    FrameClock& frameClock;
    NativeApp& app;
    HttpClient& transport;
    IByteFetcher& fetcher;
    AudioDevice& audio;
    DeviceFacts& device;
    NetworkState& network;
    AppFolders& folders;
    EncryptedStore& secureStore;
    Random& random;
    IDebugConsole& console;
    INativeSplash& splash;
    ISocialNetwork& social;
    IAttributionService& attribution;
    IVideoAds& videoAds;
    gameserver::ClientFactory& gameServers;
    IBillingService& billing;
    /// Hands web, mail and store links to the system's own programs.
    ILinkOpener& links;
    /// The push service; none on a device without one.
    IPushService* push = nullptr;
};

}  // namespace rez
