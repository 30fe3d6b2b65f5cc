#pragma once

namespace rez {

/// The priorities of popup requests: a higher one pre-empts a lower one shown by the same queue.
class PopupPriorityEnum final {
public:
    PopupPriorityEnum() = delete;

    static constexpr int USUAL_POPUP = 0;
    static constexpr int LEVEL_UP_POPUP = 2;
    static constexpr int COLLECTED_REWARD_POPUP = 3;
    static constexpr int COLLECTIONS_POPUP = 4;
    static constexpr int END_GAME_SEQUENCE = 5;
    static constexpr int FULL_CAPACITY_MESSAGE_POPUP = 5;
    static constexpr int BENEFITS_OF_FACEBOOK_POPUP = 6;
    static constexpr int STORE_POPUP = 10;
    static constexpr int EMPTY_POPUP_BEFORE_COINS = 19;
    static constexpr int AWAITING_PURCHASE_POPUP = 19;
    static constexpr int COINS_BONUS_POPUP = 20;
    static constexpr int PURCHASE_FAILED_POPUP = 40;
    static constexpr int LOADING_POPUP = 50;
    static constexpr int DISCONNECT_POPUP = 100;
};

}  // namespace rez
