/*
 * Checks the update offer by placing it with options built in offer() and tapping its button. An
 * accepted address ends up in the browser's list of opened pages, and a refused one leaves that
 * list alone and writes one error line. Neither the button nor Back gives an outcome, so the popup
 * stays on screen until a test removes it. The panel's texture shows which atlas the pictures were
 * taken from.
 */
#include "app/views/common/popups/UpdateApplicationOfferPopup.hpp"

#include "app/views/common/popups/DialogRig.hpp"
#include "engine/display/NineSlice.hpp"
#include "platform/support/LogRecorder.hpp"
#include "platform/ui/Scale3ZoneButton.hpp"

namespace rez::test {
namespace {

constexpr const char* STORE_PAGE = "https://store.example.test/apps/rezavovov";

// The defaults make an offer that can open its page with pictures from the embedded atlas, so a
// test passes only the part it varies. A nullopt stands for an option that was not given.
std::shared_ptr<UpdateApplicationOfferPopupOptions> offer(std::optional<std::string> url = STORE_PAGE,
                                                          std::optional<std::string> atlas = "no-network-popup-token") {
    auto options = std::make_shared<UpdateApplicationOfferPopupOptions>();
    options->atlas = std::move(atlas);
    options->title = "New Version Available";
    options->text = "Update to the new version to play";
    options->buttonText = "Update Now";
    options->url = std::move(url);
    return options;
}

class UpdateApplicationOfferPopupTest : public DialogRig {
protected:
    std::shared_ptr<UpdateApplicationOfferPopup> show(const SharedPopupOptions& options) {
        return std::dynamic_pointer_cast<UpdateApplicationOfferPopup>(place(UpdateApplicationOfferPopup::CLASS.make(options)));
    }
};

TEST_F(UpdateApplicationOfferPopupTest, TheButtonOpensTheStorePageEachTimeAndNothingClosesTheOffer) {
    auto popup = show(offer());
    tap(*popup->updateButton());
    tap(*popup->updateButton());
    EXPECT_EQ(browser.opened, (std::vector<std::string>{STORE_PAGE, STORE_PAGE}));
    events.dispatch(PlatformEvent::KEY_BACK_PRESSED);
    advance(1);
    EXPECT_TRUE(heard.empty()) << "start-up has stopped behind it: Back must not leave a bare loading screen";
    EXPECT_NE(popup->parent(), nullptr);
}

TEST_F(UpdateApplicationOfferPopupTest, OnlyWebAndStorePagesAreOpenedAnythingElseIsAnErrorLine) {
    struct Case {
        std::optional<std::string> url;
        bool opens;
        const char* line;
    };
    const std::vector<Case> cases{
        {std::nullopt, false, "can't redirect to store! options is null"},
        {"", false, "can't redirect to store! options is null"},
        {"http://store.example.test/app", true, nullptr},
        {"HTTPS://store.example.test/app", true, nullptr},
        {"market://details?id=rezavovov", true, nullptr},
        {"file:///etc/passwd", false, "can't redirect to store!"},
        {"/usr/bin/xterm", false, "can't redirect to store!"},
        {"--help", false, "can't redirect to store!"},
        {"javascript:alert(1)", false, "can't redirect to store!"},
        {"https://", false, "can't redirect to store!"},
        {"https://store.example.test/a b", false, "can't redirect to store!"},
        {"https://store.example.test/\n--x", false, "can't redirect to store!"},
    };
    for (const Case& c : cases) {
        browser.opened.clear();
        // A fresh recorder for each case keeps the count of one error line from including those of
        // earlier rows.
        LogRecorder log;
        auto popup = show(offer(c.url));
        tap(*popup->updateButton());
        const std::string shown = c.url.value_or("(none)");
        EXPECT_EQ(browser.opened.size(), c.opens ? 1u : 0u) << shown;
        if (c.line != nullptr) {
            EXPECT_EQ(log.count("ERROR"), 1u) << shown;
            EXPECT_TRUE(log.contains(c.line)) << shown << "\n" << log.all();
        }
        popup->removeFromParent(true);
    }
}

TEST_F(UpdateApplicationOfferPopupTest, ItsPicturesComeFromTheNamedAtlasElseFromTheInterfaceAtlas) {
    // Reaches the panel by position: the popup's first child is the backdrop, and the backdrop's
    // first child is the nine-slice. The static casts check nothing at run time, so a change to
    // that child order must be matched here.
    const auto panelOf = [](DisplayObject& popup) {
        auto& backdrop = static_cast<Container&>(*static_cast<Container&>(popup).childAt(0));
        return static_cast<NineSlice&>(*backdrop.childAt(0)).texture();
    };
    auto embedded = show(offer());
    EXPECT_EQ(panelOf(*embedded), assets.atlases.at("no-network-popup-token")->texture("popup-purple-background"));
    embedded->removeFromParent(true);
    for (const auto& atlas : {std::optional<std::string>{}, std::optional<std::string>{""}}) {
        auto plain = show(offer(STORE_PAGE, atlas));
        EXPECT_EQ(panelOf(*plain), permanent().texture("popup-purple-background"));
        plain->removeFromParent(true);
    }
}

// The offer in the embedded pictures over the loading screen, into build/test/showcase/update-offer-popup.png.
TEST_F(UpdateApplicationOfferPopupTest, Picture) {
    dimmedLobby();
    show(offer());
    picture("update-offer-popup");
}

}  // namespace
}  // namespace rez::test
