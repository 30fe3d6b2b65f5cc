#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "app/views/common/AbstractWidget.hpp"
#include "engine/core/ClockHandle.hpp"
#include "engine/wiring/Bound.hpp"

namespace rez {

class AnimatedZoneButton;
class BitmapFontTextField;
class Image;
struct BankrollUpdate;

/// The player's coins in the top bar. The shown figure counts to each new balance of the wallet the player is
/// shown; the whole widget is the BUY button that opens the coin store.
class BalanceWidget : public AbstractWidget {
public:
    static constexpr double COUNT_SECONDS = 1;

    explicit BalanceWidget(std::string viewToken);
    ~BalanceWidget() override;

    void postConstruct() override;
    void preDestroy() override;
    void dispose() override;

    /// Counts the shown balance to `value` in a second; dropped while the widget has no clock yet.
    void setBlcVal(std::int32_t value);
    /// The balance shown now.
    int balance() const { return _blcVal; }
    /// Shows `value` at once; nothing happens before the widget is built.
    void setBalance(int value);
    /// Off greys the BUY button and stops it.
    void setEnabled(bool enabled);
    /// The button whose "triggered" opens the store; none before the widget is built.
    const std::shared_ptr<AnimatedZoneButton>& buyButton() const { return _btn; }
    /// The balance text, made with the first shown value.
    const std::shared_ptr<BitmapFontTextField>& balanceText() const { return _balance; }

private:
    void onBankroll(const BankrollUpdate& update);
    void onFetchCoinStore();
    void onStoreGone();
    void stopCount();

    int _blcVal = 0;
    bool _built = false;
    std::shared_ptr<BitmapFontTextField> _balance;
    std::shared_ptr<AnimatedZoneButton> _btn;
    std::shared_ptr<Image> _bkg;
    ClockHandle _count;

    Bound<std::int32_t> _boundBalance;
};

}  // namespace rez
