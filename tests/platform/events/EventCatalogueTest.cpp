/*
 * Guards the event catalogues, in which each event pairs a text with the type of its payload.
 * Literal tables pin chosen texts and payload types, one pass over all six catalogues compares
 * equal names with each other, and a last test sends events through a real dispatcher. Because the
 * text is what identifies an event, changing one can cut off a listener or merge two events, and
 * these tests are where that shows. A new constant also needs the expected size of its catalogue
 * raised.
 */
#include <gtest/gtest.h>

#include <map>
#include <span>
#include <string>
#include <typeinfo>

#include "engine/core/EventDispatcher.hpp"
#include "engine/core/Owner.hpp"
#include "platform/events/AdvertisementEvent.hpp"
#include "platform/events/AnimationEvent.hpp"
#include "platform/events/AppEvent.hpp"
#include "platform/events/AssetsEvent.hpp"
#include "platform/events/PlatformEvent.hpp"
#include "platform/events/TutorialEvent.hpp"

namespace rez {
namespace {

// One row of the cross-catalogue check: the label for messages, a view of the catalogue's list,
// and the number of events it should hold. The view owns nothing and relies on the list living as
// long as the program.
struct Catalogue {
    const char* name;
    std::span<const EventName> events;
    std::size_t size;
};

// The sizes are written out by hand instead of being taken from the lists, so that adding or
// dropping an entry of an ALL list fails until the number here is changed too.
const Catalogue CATALOGUES[] = {
    {"PlatformEvent", PlatformEvent::ALL, 117},  {"AppEvent", AppEvent::ALL, 87},
    {"TutorialEvent", TutorialEvent::ALL, 16},   {"AssetsEvent", AssetsEvent::ALL, 8},
    {"AnimationEvent", AnimationEvent::ALL, 11}, {"AdvertisementEvent", AdvertisementEvent::ALL, 4},
};

// The names travel to listeners written against the literal texts, misspellings and all.
TEST(EventCatalogues, NamesAreTheTextsListenersUse) {
    // Picks texts that can't be worked out from the constant's name: some use spaces and some
    // underscores, one is in capitals, and near twins differ by little, such as "match ready" in
    // PlatformEvent and "match_ready" in AppEvent. Tidying a text to fit its constant breaks this
    // table.
    const std::pair<EventName, const char*> cases[] = {
        {PlatformEvent::OFFER_RECIEVED, "match offer is recieved"},
        {PlatformEvent::MATCH_START_DIDNOT_COME, "match_start_didnt_come"},
        {PlatformEvent::GAMESERVER_HOST_RECEIVED, "smartfox host received"},
        {PlatformEvent::USER_RESOURCES_CHECK_FAILED, "resources check failed"},
        {PlatformEvent::USER_AVATAR_READY, "users avatars ready"},
        {PlatformEvent::REMOTE_ASSET_LOADED, "separate asset loaded"},
        {PlatformEvent::POPUP_ADDED_TO_STAGE, "popup is added to stage"},
        {PlatformEvent::NETWORK_CHANGE, "network connection has changed"},
        {PlatformEvent::MATCH_READY, "match ready"},
        {PlatformEvent::LEVEL_CHANGE, "level has changed"},
        {PlatformEvent::SUITABLE_MATCHING_FOUND, "suitable match found"},
        {PlatformEvent::ASSETS_LOADED, "assets_loaded"},
        {PlatformEvent::ON_USER_ITEMS_CHANGED_ON_SERVERSIDE, "on_user_items_changed_on_serverside"},
        {AppEvent::MATCH_READY, "match_ready"},
        {AppEvent::LEVEL_CHANGED, "level_changed"},
        {AppEvent::SHOW_SUGGEST_PRACTICE_MOD, "show_suggest_practice_mod"},
        {AppEvent::HIDE_SUGGEST_PRACTICE_MOD, "hide_suggest_practice_mod"},
        {AppEvent::ON_FAKE_MATCHING_FOUND_SOUND, "suitable_matching_found_sound"},
        {AppEvent::DRAW_CARD_ARE_BOUGHT, "draw cards are bought"},
        {AppEvent::CARD_IN_PILE_TOUCHED, "card in draw pile is touched"},
        {AppEvent::OPPONENT_GOLDEN_NUM, "opponent gold cards number update"},
        {AppEvent::FINISH_COUNTDOWN, "finish countdown"},
        {AppEvent::PLAY_FIRST_TIME_GAME_ASSETS_COMPLETED, "PLAY_FIRST_TIME_GAME_ASSETS_COMPLETED"},
        {AppEvent::SHOW_TOP_BAR, "show_top_bar"},
        {TutorialEvent::ON_RELEASED_FIRST_GC, "released_first_gc"},
        {TutorialEvent::SHOW_COLLECT_6_ITEMS_TO_COMPLETE_TUTORIAL, "show_collect_6_items_to_complete_tutorial"},
        {AssetsEvent::LOBBY_TOURNAMENT_SCREEN_ASSETS_LOADED, "lobby_tournament_screen_assets_loaded"},
        {AssetsEvent::GAME_SCREEN_ASSETS_FAILED, "game screen assets failed"},
        {AnimationEvent::MOVE_CARD_TO_PILE_COMPLETED, "move_card_to_pile_complete"},
        {AnimationEvent::FINISH_CARDS_DEALING, "finish_cards_dealing"},
        {AnimationEvent::PLAY_UNLOCK_LOCATION_ANIMATION, "play_unlock_animation"},
        {AnimationEvent::REMATCH_SCENE_READY, "rematch_scene_ready"},
    };
    for (const auto& [event, text] : cases) EXPECT_EQ(event.name, text);
}

TEST(EventCatalogues, PayloadsCarryWhatListenersRead) {
    // The payload is held as a pointer to the type's type_info, so events with different payload
    // types fit in one table. NoPayload stands for an event that carries no data. Note the near
    // twins again: LEVEL_CHANGE brings ServerEventData, LEVEL_CHANGED a LevelChange.
    const std::pair<EventName, const std::type_info*> cases[] = {
        {PlatformEvent::APP_ACTIVATE, &typeid(AppActivation)},
        {PlatformEvent::GUEST_LOGIN_SUCCESS, &typeid(ServerReply)},
        {PlatformEvent::GUEST_LOGIN_FAILED, &typeid(NoPayload)},
        {PlatformEvent::LEVEL_CHANGE, &typeid(ServerEventData)},
        {PlatformEvent::FACEBOOK_IMAGE_SUCCESS, &typeid(UrlLoaded)},
        {PlatformEvent::POPUP_ADDED_TO_STAGE, &typeid(PopupShown)},
        {PlatformEvent::POPUP_CONFIRMED, &typeid(PopupResult)},
        {PlatformEvent::PURCHASE_FAILED, &typeid(PurchaseFailure)},
        {PlatformEvent::GAMESERVER_CONNECTION_LOST, &typeid(ConnectionLoss)},
        {AppEvent::USER_WINS, &typeid(MatchEndData)},
        {AppEvent::USER_LOST, &typeid(MatchEndData)},
        {AnimationEvent::REMATCH_SCENE_READY, &typeid(MatchEndData)},
        {AppEvent::INITIATE_MATCH, &typeid(MatchInitiation)},
        {AppEvent::LEVEL_CHANGED, &typeid(LevelChange)},
        {AppEvent::MATCH_READY, &typeid(NoPayload)},
        {AppEvent::MOVE_IS_MISSED, &typeid(CardList)},
        {TutorialEvent::SHOW_MATCH_TWICE_TUTORIAL, &typeid(CardList)},
        {TutorialEvent::CONDITIONAL_TUTORIAL_COMPLETED, &typeid(PopupResult)},
    };
    // Compares the type_info objects and not their addresses, because the language doesn't promise
    // a single object per type.
    for (const auto& [event, payload] : cases) EXPECT_EQ(*event.payload, *payload) << event.name;
}

// Equal names are one event, so a name that two catalogues list must carry one payload type; and each
// catalogue lists every one of its constants once.
TEST(EventCatalogues, ANameHasOnePayloadAcrossAllCatalogues) {
    // Maps an event's text to the label of the catalogue that listed it first and to the payload
    // type given there. It lives outside the loop, so that later catalogues are compared with
    // earlier ones.
    std::map<std::string_view, std::pair<const char*, const std::type_info*>> seen;
    for (const Catalogue& catalogue : CATALOGUES) {
        EXPECT_EQ(catalogue.events.size(), catalogue.size) << catalogue.name;
        for (const EventName& event : catalogue.events) {
            // try_emplace leaves an entry that is already there untouched, so a repeated name gets
            // the first listing back in it, with added false.
            const auto [it, added] = seen.try_emplace(event.name, catalogue.name, event.payload);
            if (!added) {
                // This compares pointers, not text. That is enough here: the label stored for an
                // event is the very pointer of its row, so the two are equal exactly when the name
                // was first seen in this same catalogue.
                EXPECT_NE(it->second.first, catalogue.name) << event.name << " is listed twice in " << catalogue.name;
                // Sharing a name across catalogues is allowed as long as both listings agree on
                // the payload, since a listener of one will also hear the other.
                EXPECT_EQ(*it->second.second, *event.payload)
                    << event.name << " in " << it->second.first << " and " << catalogue.name;
            }
        }
    }
}

TEST(EventCatalogues, NamesThatLookAlikeAreDifferentEvents) {
    EventDispatcher dispatcher;
    Owner owner;
    std::vector<std::string> heard;
    // Each listener leaves its own mark, so the order and the content of the list tell which one
    // ran for which dispatch.
    dispatcher.listen(owner, PlatformEvent::MATCH_READY, [&] { heard.emplace_back("server ready"); });
    dispatcher.listen(owner, AppEvent::MATCH_READY, [&] { heard.emplace_back("local ready"); });
    // LEVEL_CHANGE is never dispatched below. Its mark could only appear if LEVEL_CHANGED reached
    // it by mistake.
    dispatcher.listen(owner, PlatformEvent::LEVEL_CHANGE, [&] { heard.emplace_back("server level"); });
    dispatcher.listen(owner, AppEvent::LEVEL_CHANGED,
                      [&](const LevelChange& change) { heard.push_back("level " + std::to_string(change.level)); });

    // The local event goes first although its listener was added second, so the expected order
    // follows the dispatches and not the registrations.
    dispatcher.dispatch(AppEvent::MATCH_READY);
    dispatcher.dispatch(PlatformEvent::MATCH_READY);
    // The payload reaches the listener by its type: LevelChange{7} is written down as "level 7".
    dispatcher.dispatch(AppEvent::LEVEL_CHANGED, LevelChange{7});
    EXPECT_EQ(heard, (std::vector<std::string>{"local ready", "server ready", "level 7"}));
}

}  // namespace
}  // namespace rez
