/*
 * Builds the table of the game's fixed captions, each with its atlas, key, words, size and look.
 * `plain` and `styled` make an entry from an explicit key, `byWords` derives the key from the
 * words, and `extended` and `streak` adjust a finished entry. `makeCaptions` gathers the entries
 * in order, and `FixedTexts::all` runs it once and hands out the same list from then on.
 */
#include "platform/ui/FixedTexts.hpp"

#include "platform/enums/AtlasEnum.hpp"
#include "platform/enums/FontsEnum.hpp"
#include "platform/ui/TextStyles.hpp"
#include "platform/ui/TextsFactory.hpp"

namespace rez {

namespace {

using Style = FixedTexts::Style;
using Caption = FixedTexts::Caption;

constexpr std::string_view PRIMARY = FontsEnum::PRIMARY;
constexpr std::string_view SECONDARY = FontsEnum::SECONDARY;

// Keeps the address of `look`, not a copy. The list lives until the program ends, so pass only
// constants with static lifetime such as those of `PlainLooks`; a temporary would compile and
// leave a dangling pointer.
Caption plain(std::string key, std::string words, double size, const PlainLook& look, std::string_view font = PRIMARY,
              TextAlign align = TextAlign::Left) {
    // Values are matched by position, so a change to the order of the fields in `Caption` must be
    // followed here and in `styled`.
    return {AtlasEnum::TEXTS_ASSETS, std::move(key), std::move(words), size, Style::Plain, &look, font, align};
}

// The look comes from `style` alone: the plain look stays null, so code reading a caption must
// check the style before following that pointer. The font is fixed to `PRIMARY`.
Caption styled(std::string key, std::string words, double size, Style style, TextAlign align = TextAlign::Left) {
    return {AtlasEnum::TEXTS_ASSETS, std::move(key), std::move(words), size, style, nullptr, PRIMARY, align};
}

// Celebrations and rewards are keyed by their words in lower case.
Caption byWords(std::string words, double size, Style style, TextAlign align = TextAlign::Left) {
    // Taken before `words` is moved from below. Blanks and punctuation stay in the key, so "Level
    // Up!" would be keyed "level up!", unlike the hyphenated keys written out by hand. Changing
    // the words therefore changes the key as well.
    std::string key = FixedTexts::lowerCase(words);
    return styled(std::move(key), std::move(words), size, style, align);
}

// Changes the atlas and nothing else, so it can wrap the result of any of the other helpers, which
// all start in `TEXTS_ASSETS`.
Caption extended(Caption caption) {
    caption.atlas = AtlasEnum::TEXTS_EXTENDED_ASSETS;
    return caption;
}

Caption streak(std::string_view words) {
    Caption caption = byWords(std::string(words), 75, Style::Celebration);
    // The prefix is put on after the words were lowered, so it keeps its own spelling, and the
    // shown words stay without it.
    caption.key = std::string(TextsFactory::STREAK_NOTIFICATION_PREFIX) + caption.key;
    return extended(std::move(caption));
}

std::vector<Caption> makeCaptions() {
    using namespace PlainLooks;
    using F = TextsFactory;
    // Keys that `TextsFactory` also names are taken from its constants, so renaming one there
    // carries over here; the literal keys have to be changed by hand. The Facebook log-out notice
    // is split into three captions, the first two ending in a line break, so an edit to its
    // wording has to keep the parts reading on from one another.
    std::vector<Caption> c{
        styled("you-won", "You won!", 65, Style::GoldPurple),
        styled("lost", "Lost", 40, Style::Plate),
        styled("tie", "Tie", 40, Style::Plate),
        plain("you-lost", "You Lost", 65, YOU_LOST),
        plain("your-balance", "BALANCE:", 24, YOUR_BALANCE),
        plain("better-luck", "BETTER LUCK NEXT TIME", 24, BETTER_LUCK),
        plain("switcher-on", "on", 12, SWITCHER_ON, SECONDARY),
        plain("switcher-off", "off", 12, SWITCHER_OFF, SECONDARY),
        plain("sound-txt", "Sound", 16, SETTINGS),
        plain("music-txt", "Music", 16, SETTINGS),
        plain("notifications-txt", "Notifications", 16, SETTINGS),
        plain("help-and-support-txt", "Help & Support", 16, SETTINGS),
        plain("login-with-fb-txt", "Log in with Facebook", 11, SETTINGS, SECONDARY),
        plain("logout-of-fb-txt", "Log out of Facebook", 11, SETTINGS, SECONDARY),
        plain("resign-txt", "Resign", 16, SETTINGS),
        styled("countdown-start", "Start!", 30, Style::GoldOrange),
        styled("countdown-search", "Searching", 22, Style::GoldOrange),
        styled("countdown-waiting", "Waiting", 22, Style::GoldOrange),
        styled("countdown-matched", "Matched", 22, Style::GoldOrange),
        plain("buy-cards-+", "+", 26, BUY_CARDS),
        plain("buy-cards-5", "5", 38, BUY_CARDS),
        plain("buy-coins", "BUY", 18, BUY_COINS),
        plain("my-collections", "MY COLLECTION", 19, MY_COLLECTIONS),
        plain("connection-error", "Connection Error!", 45, CONNECTION_ERROR),
        plain("connection-desc",
              "Could not connect to Rezavovov Tindel.\nPlease check your internet connection \nand try again or play offline.",
              20, CONNECTION_DESC, PRIMARY, TextAlign::Center),
        styled("level-up", "Level Up!", 53, Style::GoldPurple),
        plain("get-extra-cards", "Play on to get 5 extra cards to beat your opponent", 24, EXTRA_CARDS),
        styled("no-more-moves", "No more moves!", 40, Style::GoldPurple),
        plain("are-you-sure", "Are you sure?", 45, QUESTION),
        plain("opponent-will-win-if-resign", "The opponent will win if you resign.", 20, QUESTION),
        plain("you-will-lose-the-tournament", "If you leave now you\u2019ll LOSE the tournament!", 20, QUESTION),
        styled("winner", "Winner!", 40, Style::GoldWinner),
        plain("do-you-want-to-quit", "Do You want to quit?", 20, QUESTION),
        plain("use-button-text", "Use", 17, USE_BUTTON),
        plain("buy-button-text", "Buy", 16, BUY_BUTTON),
        styled("purchase-successful-text", "Purchase Successful!", 30, Style::GoldPurchase),
        styled(std::string(F::PURCHASE_FAILED_ID), "Purchase Failed!", 30, Style::GoldPurchase),
        plain("you-successfully-recieved-text", "You successfully received", 19, PURCHASE_NOTE),
        plain(std::string(F::THERE_WAS_AN_ERROR_ID), "There was an error", 19, PURCHASE_NOTE),
        plain(std::string(F::IN_PURCHASE_PROCESS_ID), "in the purchase process", 19, PURCHASE_NOTE),
        styled("get-more-coins", "Get More Coins!", 42, Style::GoldShop),
        styled(std::string(F::DISCONNECT_FROM_ID), "Disconnect from", 48, Style::GoldTeal, TextAlign::Center),
        styled(std::string(F::FACEBOOK_ID), "Facebook", 48, Style::GoldTeal, TextAlign::Center),
        plain(std::string(F::DISCONNECTION_TEXT_1_ID), "If you log out of Facebook, you will restart the game from the\n", 16,
              DISCONNECTION),
        plain(std::string(F::DISCONNECTION_TEXT_2_ID), "beginning. You\u2019ll always be able to recover your progress if\n", 16,
              DISCONNECTION),
        plain(std::string(F::DISCONNECTION_TEXT_3_ID), "you log in with your Facebook account again.", 16, DISCONNECTION),
        byWords(std::string(F::NOTIFICATION_WINNER), 75, Style::Celebration),
        styled(std::string(F::WELCOME_BONUS_TITLE_ID), "Welcome Bonus!", 30, Style::GoldTeal, TextAlign::Center),
        plain(std::string(F::WELCOME_BONUS_SHARE_TITLE_ID), "Share your win", 13, PURCHASE_NOTE),
        plain(std::string(F::WELCOME_BONUS_DOUBLE_TITLE_ID), "Make it double", 12, DOUBLE_BONUS),
    };
    // Adds "countdown-1" to "countdown-3", showing "1" to "3" at size 50, larger than the "Start!"
    // caption's 30. A longer countdown needs a higher limit here.
    for (int digit = 1; digit <= 3; ++digit)
        c.push_back(styled("countdown-" + std::to_string(digit), std::to_string(digit), 50, Style::GoldOrange));

    // From here on the captions belong to the extended atlas. `NOTIFICATION_WINNER` shares the
    // streaks' style and size but is listed above without `extended` or the prefix, so it stays in
    // `TEXTS_ASSETS`.
    for (std::string_view words : {F::STREAK_5, F::STREAK_10, F::STREAK_15, F::STREAK_20, F::STREAK_COLLECTED})
        c.push_back(streak(words));
    c.push_back(extended(byWords(std::string(F::REWARD_COLLECTED), 48, Style::GoldOrange)));
    c.push_back(extended(byWords(std::string(F::COLLECT_ITEM_1), 20, Style::Collectible, TextAlign::Center)));
    c.push_back(extended(byWords(std::string(F::COLLECT_ITEM_2), 20, Style::Collectible, TextAlign::Center)));
    c.push_back(extended(byWords(std::string(F::GIFTS), 42, Style::GoldShop)));
    c.push_back(extended(byWords(std::string(F::INVITE_FRIENDS), 42, Style::GoldShop)));
    c.push_back(extended(byWords(std::string(F::CHECK_OTHER_OFFERS), 18, Style::Offer, TextAlign::Center)));
    return c;
}

}  // namespace

const std::vector<Caption>& FixedTexts::all() {
    // Built on the first call, and the language makes that initialization happen once even when
    // threads race. The list is constant afterwards, so references and pointers to its captions
    // stay valid while the program runs.
    static const std::vector<Caption> captions = makeCaptions();
    return captions;
}

// Lowers only the letters A to Z, independent of the locale: 'U' is 85, and 85 - 65 + 97 gives
// 117, 'u'. Other bytes pass unchanged, so UTF-8 sequences such as a curly apostrophe stay whole,
// and empty input gives an empty string.
std::string FixedTexts::lowerCase(std::string_view words) {
    std::string result(words);
    for (char& c : result)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return result;
}

}  // namespace rez
