/*
 * Opens the message center popup over a model the tests fill by hand and checks which rows,
 * captions and buttons a player gets. Each test sets up `model` before `open()`, then taps a
 * button or dispatches an event and reads the outcome in two places: the model's records of what
 * was accepted, and `heard`, the order in which the popup confirmed or declined. Later changes to
 * the model are followed by an event, which is what makes the popup catch up.
 */
#include "app/views/common/popups/messagecenter/MessageCenterPopup.hpp"

#include "app/views/common/popups/messagecenter/CoinsGiftItem.hpp"
#include "app/views/common/popups/messagecenter/MessageCenterItem.hpp"
#include "app/views/common/popups/messagecenter/MessageCenterRig.hpp"
#include "app/views/common/popups/messagecenter/TindelGiftItem.hpp"
#include "app/views/common/rewards/CoinsRewardQuantityText.hpp"
#include "engine/display/Image.hpp"
#include "platform/features/events/MessageCenterEvent.hpp"
#include "platform/ui/Scale3ZoneButton.hpp"
#include "platform/ui/ZoneButton.hpp"

namespace rez::test {
namespace {

// Rows are fetched through the list on every call rather than kept, because a reload may put
// another message or renderer at the same index.
class MessageCenterPopupTest : public MessageCenterRig {
protected:
    MessageCenterItem& row(const MessageCenterPopup& popup, std::size_t index) {
        auto* found = dynamic_cast<MessageCenterItem*>(popup.list()->rendererFor(index));
        EXPECT_NE(found, nullptr) << "row " << index;
        return *found;
    }
};

TEST_F(MessageCenterPopupTest, AnEmptyInboxOffersAcceptAllWhichSendsNothingAndCloses) {
    auto popup = open<MessageCenterPopup>();
    EXPECT_EQ(popup->list()->data().size(), 0u);
    EXPECT_TRUE(popup->acceptAllButton()->enabled());
    EXPECT_EQ(popup->acceptAllButton()->name(), "Accept All");
    EXPECT_FALSE(popup->fakeRows()->visible());
    // One tap has two effects to check: the model is asked to accept everything, even with nothing
    // listed, and the popup confirms.
    tap(*popup->acceptAllButton());
    EXPECT_EQ(model.acceptedAll, 1) << "the model sends nothing for an empty list";
    EXPECT_EQ(heard, (std::vector<std::string>{"confirmed"}));
}

TEST_F(MessageCenterPopupTest, RowsShowTheirGiftAndAcceptTheirOwnMessageWhileARequestAddsAndSend) {
    // The four messages cover a plain gift, a request, a gift other than coins with a seven-digit
    // amount, and a large coin amount. Cyrillic and Arabic sender names go through the rows as
    // well.
    model.list = {FakeMessageCenter::message("m1", "Send", "Анастасия"), FakeMessageCenter::message("m2", "Request", "Bob"),
                  FakeMessageCenter::message("m3", "InviteResponse", "محمد", "energy_pack", 1234567),
                  FakeMessageCenter::message("m4", "Send", "Dora", "coins", 9999999)};
    auto popup = open<MessageCenterPopup>();
    EXPECT_FALSE(popup->acceptOnly());
    // One request among the four, m2, is enough to give the shared button its longer caption,
    // while each row's button still follows its own message.
    EXPECT_EQ(popup->acceptAllButton()->name(), "Accept All & Send");
    EXPECT_TRUE(row(*popup, 0).coinsGift()->visible());
    EXPECT_FALSE(row(*popup, 0).tindelGift()->visible());
    EXPECT_EQ(row(*popup, 0).acceptButton()->name(), "Accept");
    EXPECT_EQ(row(*popup, 1).acceptButton()->name(), "Accept &\nSend");
    const TindelGiftItem& other = *row(*popup, 2).tindelGift();
    EXPECT_TRUE(other.visible());
    // The drawn width is the text's own width times its scale. The bound allows half a pixel over
    // 80, and the coins row below allows the same half pixel over its icon's width.
    EXPECT_LE(other.amount()->width() * other.amount()->scaleX(), 80.5f) << "40 design pixels at most, drawn smaller";
    const CoinsGiftItem& big = *row(*popup, 3).coinsGift();
    EXPECT_LE(big.amount()->width() * big.amount()->scaleX(), big.icon()->width() + 0.5f);

    tap(*row(*popup, 1).acceptButton());
    EXPECT_EQ(model.accepted, (std::vector<std::string>{"m2"}));
    EXPECT_TRUE(heard.empty()) << "a row's accept keeps the popup open";

    // Not ready while the accept goes through: nothing can be pressed; the reload rebuilds the list.
    model.ready = false;
    events.dispatch(MessageCenterEvent::MESSAGE_CENTER_STATUS_UPDATED);
    EXPECT_FALSE(popup->acceptAllButton()->enabled());
    EXPECT_FALSE(popup->list()->touchable());
    model.ready = true;
    // Taking out index 1 removes m2, so m3 moves from row 2 to row 1. The check on row 1 at the
    // end would fail if the old row were still in place.
    model.list.erase(model.list.begin() + 1);
    events.dispatch(MessageCenterEvent::MESSAGE_CENTER_STATUS_UPDATED);
    EXPECT_EQ(popup->list()->data().size(), 3u);
    EXPECT_TRUE(popup->acceptAllButton()->enabled());
    EXPECT_FALSE(popup->acceptOnly()) << "once a request was listed, the label keeps its & Send";
    EXPECT_EQ(row(*popup, 1).message()->id, "m3");
}

TEST_F(MessageCenterPopupTest, AGiftShowsNoAmountUntilItsRowHasOne) {
    auto bare = FakeMessageCenter::message("m1", "Send", "Ann");
    // An empty attachment list replaces whatever the helper put there, so this gift has no
    // quantity to draw.
    bare->attachments = std::vector<MessageAttachment>{};
    model.list = {bare, FakeMessageCenter::message("m2", "Send", "Bob", "energy_pack", 7)};
    auto popup = open<MessageCenterPopup>();
    EXPECT_EQ(row(*popup, 0).coinsGift()->amount()->text(), "");
    EXPECT_EQ(row(*popup, 0).tindelGift()->amount()->text(), "");
    // Both gift items get the amount, though the gift is an energy pack; checking only the visible
    // one would miss that.
    EXPECT_EQ(row(*popup, 1).coinsGift()->amount()->text(), "7");
    EXPECT_EQ(row(*popup, 1).tindelGift()->amount()->text(), "7");
}

TEST_F(MessageCenterPopupTest, AGuestSeesSampleRowsAndCannotAcceptUntilTheListIsShown) {
    model.blurred = true;
    model.list = {FakeMessageCenter::message("m1", "Send", "Ann")};
    auto popup = open<MessageCenterPopup>();
    EXPECT_TRUE(popup->fakeRows()->visible());
    EXPECT_FALSE(popup->acceptAllButton()->enabled());
    EXPECT_FALSE(popup->list()->touchable());
    // The model is ready but still blurred here, so an ordinary status update must not unlock the
    // button.
    events.dispatch(MessageCenterEvent::MESSAGE_CENTER_STATUS_UPDATED);
    EXPECT_FALSE(popup->acceptAllButton()->enabled()) << "status updates keep a blurred list out of reach";

    model.blurred = false;
    // The model's flag is cleared first, so it agrees with the `false` carried by the event when
    // the popup handles it.
    events.dispatch(MessageCenterEvent::TOGGLE_MESSAGE_CENTER_LIST, MessageCenterListToggle{false});
    EXPECT_FALSE(popup->fakeRows()->visible());
    EXPECT_TRUE(popup->acceptAllButton()->enabled());
    EXPECT_TRUE(popup->list()->touchable());
}

TEST_F(MessageCenterPopupTest, TheCloseButtonAndBackDecline) {
    auto popup = open<MessageCenterPopup>();
    tap(*popup->closeButton());
    // Nothing here takes the popup off the stage after the first decline, so it still hears the
    // back key and declines a second time.
    events.dispatch(PlatformEvent::KEY_BACK_PRESSED);
    EXPECT_EQ(heard, (std::vector<std::string>{"declined", "declined"}));
}

}  // namespace
}  // namespace rez::test
