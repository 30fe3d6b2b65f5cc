/*
 * Covers the popups that ask friends for coins and invite new ones. The fake model supplies the
 * friends and notes what is sent; the popup fills its grid from it, chooses everybody at first,
 * and sends the chosen friends on a press of the action button. Model changes reach an open popup
 * only by events, so the tests alter the model's fields first and then dispatch. A search takes
 * effect a second after typing, which the tests step over with advance().
 */
#include "app/views/common/popups/messagecenter/AskCoinsPopup.hpp"

#include "app/views/common/popups/messagecenter/EnergyRequestPage.hpp"
#include "app/views/common/popups/messagecenter/FriendRequestItem.hpp"
#include "app/views/common/popups/messagecenter/FriendSelectionGrid.hpp"
#include "app/views/common/popups/messagecenter/InviteFriendsPopup.hpp"
#include "app/views/common/popups/messagecenter/MessageCenterRig.hpp"
#include "app/views/common/popups/messagecenter/ProgressTextField.hpp"
#include "engine/display/Image.hpp"
#include "engine/display/Quad.hpp"
#include "engine/text/BitmapFontTextField.hpp"
#include "platform/features/events/MessageCenterEvent.hpp"
#include "platform/features/events/SocialServiceEvent.hpp"
#include "platform/ui/Scale3ZoneButton.hpp"

namespace rez::test {
namespace {

class AskCoinsPopupTest : public MessageCenterRig {
protected:
    // Keeps the order of the names, on which the tests rely when they pick a cell by its index.
    // The flag decides whether the friends already play.
    static FriendList named(std::initializer_list<const char*> names, bool appFriends = true) {
        FriendList list;
        for (const char* name : names) list.push_back(FakeMessageCenter::friendNamed(name, appFriends));
        return list;
    }
    static std::vector<std::string> namesOf(const FriendList& friends) {
        std::vector<std::string> names;
        for (const auto& one : friends) names.push_back(one->name);
        return names;
    }
    // Reads the grid's records row by row, not its cells, so friends scrolled out of view are
    // included.
    static std::vector<std::string> shown(const AskCoinsPopup& popup) {
        std::vector<std::string> names;
        for (const auto& row : popup.grid()->rows())
            for (const auto& record : row) names.push_back(record->userFriendVO()->name);
        return names;
    }
};

TEST_F(AskCoinsPopupTest, OpensWithEveryFriendChosenAndSelectNoneThenCountsEachChoice) {
    model.askable = named({"John Annet", "Joanna", "Jane", "Peter", "Paul"});
    auto popup = open<AskCoinsPopup>();
    // Three friends to a row, so five make one full row and one of two.
    EXPECT_EQ(popup->grid()->rows().size(), 2u);
    EXPECT_TRUE(popup->selectNoneText()->visible());
    EXPECT_FALSE(popup->selectAllText()->visible());
    EXPECT_EQ(popup->progressText()->text(), "5 of 5 friends");
    EXPECT_FLOAT_EQ(popup->progressShown(), 1);
    EXPECT_TRUE(popup->actionButton()->visible());
    EXPECT_TRUE(popup->actionButton()->enabled());

    // While everybody is chosen the zone clears the choice; its caption then offers to select all.
    tap(*popup->selectZone());
    EXPECT_EQ(popup->progressText()->text(), "0 of 5 friends");
    EXPECT_FLOAT_EQ(popup->progressShown(), 0);
    EXPECT_TRUE(popup->selectAllText()->visible());
    auto* page = popup->grid()->pagesInView().front();
    // The second cell of the first row, which is Joanna, as the grid keeps the model's order.
    tap(*page->friendRequestItems()[1]->normalBackground());
    EXPECT_EQ(popup->progressText()->text(), "1 of 5 friends");
    // One of five is not everybody, so the zone still offers to select all.
    EXPECT_TRUE(popup->selectAllText()->visible());
    tap(*popup->actionButton());
    ASSERT_EQ(model.asked.size(), 1u);
    EXPECT_EQ(namesOf(model.asked[0]), (std::vector<std::string>{"Joanna"}));
    EXPECT_FALSE(popup->actionButton()->enabled()) << "off until the model answers";
    // The same event that reports new friends also serves as the model's answer, and turns the
    // button on again.
    events.dispatch(MessageCenterEvent::MESSAGE_CENTER_FRIENDS_UPDATED);
    EXPECT_TRUE(popup->actionButton()->enabled());
}

TEST_F(AskCoinsPopupTest, ASearchRestsASecondThenNarrowsTheGridToNamesThatHoldIt) {
    model.askable = named({"John Annet", "Joanna", "Jane"});
    auto popup = open<AskCoinsPopup>();
    // "ann" is found anywhere in a name and in either case: in "Annet" and inside "Joanna", but
    // not in "Jane".
    popup->typeSearch("ann");
    EXPECT_FALSE(popup->searchPrompt()->visible());
    advance(0.5);
    EXPECT_EQ(shown(*popup).size(), 3u) << "the fill waits for the text to rest";
    // 1.1 s after typing in all, just past the second of rest.
    advance(0.6);
    EXPECT_EQ(shown(*popup), (std::vector<std::string>{"John Annet", "Joanna"}));
    tap(*popup->actionButton());
    // The search narrows what is sent as well as what is shown: Jane was chosen at the start but
    // is left out.
    EXPECT_EQ(namesOf(model.asked.at(0)), (std::vector<std::string>{"John Annet", "Joanna"}));

    // A search without a match has nothing to select, so both captions go and the count reads 0 of
    // 0. The button stays, unlike when the model has no friends at all.
    popup->typeSearch("zz");
    advance(1.1);
    EXPECT_TRUE(shown(*popup).empty());
    EXPECT_FALSE(popup->selectAllText()->visible());
    EXPECT_FALSE(popup->selectNoneText()->visible());
    EXPECT_EQ(popup->progressText()->text(), "0 of 0 friends");
    EXPECT_TRUE(popup->actionButton()->visible()) << "no match is not invite mode";
    tap(*popup->actionButton());
    EXPECT_EQ(model.asked.size(), 1u) << "nobody chosen, nothing sent";
}

TEST_F(AskCoinsPopupTest, TheSearchIgnoresCaseInEveryScriptOfTheNames) {
    model.askable = named({"Ángela Núñez", "ÉLODIE Dœuf", "Мирослава Ковальчук", "ВЛАДИМИР", "Νίκος Παπαδόπουλος", "ΣΩΚΡΑΤΗΣ",
                           "Łukasz Żółć", "İlkay Çağlar", "Ŧomáš", "Ølaf ÅSE", "محمد"});
    auto popup = open<AskCoinsPopup>();
    struct Case {
        const char* typed;
        std::vector<std::string> found;
    };
    // Typed text and names differ in case both ways round. "σωκρατης" ends in the final sigma and
    // must still match "Σ", and a plain "i" finds the dotted capital "İ". Accents do count: "A"
    // does not find "Ŧomáš", whose only a carries one, while "Ángela" is found by its last letter.
    const Case cases[] = {
        {"ÁNGELA", {"Ángela Núñez"}},
        {"núñez", {"Ángela Núñez"}},
        {"élodie dŒuf", {"ÉLODIE Dœuf"}},
        {"мирослава", {"Мирослава Ковальчук"}},
        {"КОВАЛЬ", {"Мирослава Ковальчук"}},
        {"владимир", {"ВЛАДИМИР"}},
        {"ΝΊΚΟΣ", {"Νίκος Παπαδόπουλος"}},
        {"σωκρατης", {"ΣΩΚΡΑΤΗΣ"}},
        {"ΠΑΠΑΔΌΠΟΥΛΟΣ", {"Νίκος Παπαδόπουλος"}},
        {"ŁUKASZ ŻÓŁĆ", {"Łukasz Żółć"}},
        {"ilkay ÇAĞLAR", {"İlkay Çağlar"}},
        {"ŧOMÁŠ", {"Ŧomáš"}},
        {"øLAF åse", {"Ølaf ÅSE"}},
        {"مح", {"محمد"}},
        // A Latin capital finds only Latin letters, not the Cyrillic that looks like it.
        {"A", {"Ángela Núñez", "Łukasz Żółć", "İlkay Çağlar", "Ølaf ÅSE"}},
    };
    for (const Case& c : cases) {
        // Each search replaces the one before and starts again from all the friends, so the cases
        // do not depend on their order.
        popup->typeSearch(c.typed);
        advance(1.1);
        EXPECT_EQ(shown(*popup), c.found) << c.typed;
    }
}

TEST_F(AskCoinsPopupTest, SixtyFriendsAllGoToTheModel) {
    // None of these plays yet, which makes no difference to the popup: it lists and sends what the
    // model gives as askable.
    for (int i = 0; i < 60; ++i) model.askable.push_back(FakeMessageCenter::friendNamed("Friend " + std::to_string(i), false));
    auto popup = open<AskCoinsPopup>();
    tap(*popup->actionButton());
    ASSERT_EQ(model.asked.size(), 1u);
    EXPECT_EQ(model.asked[0].size(), 60u) << "the model, not the popup, keeps to the dialog's 50";
}

TEST_F(AskCoinsPopupTest, WithNobodyLeftItOffersInvitesOrAClose) {
    // The model's askable list is left empty and its invitable flag true, which together put the
    // popup into invite mode.
    auto popup = open<AskCoinsPopup>();
    EXPECT_TRUE(popup->isNeedInviteFriends());
    EXPECT_FALSE(popup->actionButton()->visible());
    EXPECT_TRUE(popup->inviteButton()->visible());
    EXPECT_TRUE(popup->inviteLabel()->visible());
    EXPECT_EQ(popup->inviteLabel()->text(), AskCoinsPopup::EVERYBODY_GONE);
    tap(*popup->inviteButton());
    EXPECT_EQ(model.appInvites, 1);
    EXPECT_FALSE(popup->inviteButton()->enabled());
    // The invite button goes off while a request is out; a failed one has to bring it back, or the
    // player could not try again.
    events.dispatch(SocialServiceEvent::SENDING_REQUEST_FAILED);
    EXPECT_TRUE(popup->inviteButton()->enabled());

    // With nobody to ask and nobody to invite, only closing is left. The popup learns of it from
    // the event that follows, not from the field.
    model.invitable = false;
    events.dispatch(MessageCenterEvent::MESSAGE_CENTER_FRIENDS_UPDATED);
    EXPECT_TRUE(popup->bottomCloseButton()->visible());
    EXPECT_FALSE(popup->inviteButton()->visible());
    EXPECT_EQ(popup->inviteLabel()->text(), "Sorry! You don't have any friends on Facebook who can send you Coins.");
    tap(*popup->bottomCloseButton());
    EXPECT_EQ(heard, (std::vector<std::string>{"declined"}));

    model.invitable = true;
    // The popup is used on after its "declined": new friends take it out of invite mode without
    // its being opened again.
    model.askable = named({"Back Again"});
    events.dispatch(MessageCenterEvent::MESSAGE_CENTER_FRIENDS_UPDATED);
    EXPECT_FALSE(popup->isNeedInviteFriends());
    EXPECT_TRUE(popup->actionButton()->visible());
}

TEST_F(AskCoinsPopupTest, APlayerHidingFriendsSeesBlurredPlaceholdersUntilThePermissionComes) {
    // While blurred is set the fake hands out its eleven placeholders in place of the two askable
    // friends.
    model.blurred = true;
    model.askable = named({"Ann Lee", "Bob Ray"});
    auto popup = open<AskCoinsPopup>();
    EXPECT_EQ(shown(*popup).size(), 11u);
    EXPECT_FALSE(popup->searchBox()->visible());
    EXPECT_FALSE(popup->progressBar()->visible());
    EXPECT_FALSE(popup->selectNoneText()->visible());
    EXPECT_FALSE(popup->actionButton()->enabled());
    EXPECT_FALSE(popup->grid()->avatarBgLayer()->visible());
    EXPECT_FALSE(popup->isNeedInviteFriends());
    // Neither press may do anything here: placeholders can be neither chosen nor sent.
    tap(*popup->selectZone());
    tap(*popup->actionButton());
    EXPECT_TRUE(model.asked.empty());

    model.blurred = false;
    // The flag in the event and the one in the model are changed together, as the popup reads the
    // list from the model again. The real friends come back chosen, so the button is on.
    events.dispatch(MessageCenterEvent::TOGGLE_MESSAGE_CENTER_LIST, MessageCenterListToggle{false});
    EXPECT_EQ(shown(*popup), (std::vector<std::string>{"Ann Lee", "Bob Ray"}));
    EXPECT_TRUE(popup->searchBox()->visible());
    EXPECT_TRUE(popup->actionButton()->enabled());
    EXPECT_TRUE(popup->selectNoneText()->visible());
}

TEST_F(AskCoinsPopupTest, TheInvitePopupListsFriendsWhoDoNotPlayWithItsRewardAndNoCounter) {
    model.askable = named({"Plays Already"});
    // Friends who do not play yet, kept apart from askable so that a popup reading the wrong list
    // would show "Plays Already".
    model.toInvite = named({"Not Yet", "Soon Maybe"}, false);
    model.reward = 150;
    auto popup = open<InviteFriendsPopup>();
    EXPECT_EQ(shown(*popup), (std::vector<std::string>{"Not Yet", "Soon Maybe"}));
    EXPECT_FALSE(popup->progressBar()->visible());
    ASSERT_TRUE(popup->rewardLine());
    EXPECT_EQ(popup->actionButton()->name(), "Accept");
    tap(*popup->actionButton());
    // Both popups share the button, so the test checks which of the model's two requests it ended
    // in.
    EXPECT_TRUE(model.asked.empty());
    ASSERT_EQ(model.invited.size(), 1u);
    EXPECT_EQ(namesOf(model.invited[0]), (std::vector<std::string>{"Not Yet", "Soon Maybe"}));
    // Goes into the blurred state and out again, which brings the ask popup's controls back. The
    // invite popup must not gain a counter that way.
    model.blurred = true;
    events.dispatch(MessageCenterEvent::TOGGLE_MESSAGE_CENTER_LIST, MessageCenterListToggle{true});
    model.blurred = false;
    events.dispatch(MessageCenterEvent::TOGGLE_MESSAGE_CENTER_LIST, MessageCenterListToggle{false});
    EXPECT_FALSE(popup->progressBar()->visible());
    events.dispatch(PlatformEvent::KEY_BACK_PRESSED);
    EXPECT_EQ(heard, (std::vector<std::string>{"declined"}));
}

}  // namespace
}  // namespace rez::test
