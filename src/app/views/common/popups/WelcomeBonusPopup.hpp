#pragma once

#include <memory>

#include "app/views/common/popups/AbstractPopup.hpp"

namespace rez {

class DoubleBonusForN;
class Scale3ZoneButton;
class YouGotNCoinsTitle;
class ZoneButton;
struct WelcomeBonusOptions;

/// "Welcome Bonus!": the coins a new player is given, with Continue to take them and, at the foot, the offer to
/// double them for a price ("Make it double"). It only shows; its mediator ("WelcomeBonusMediator") answers both
/// buttons. Back closes it and leaves the bonus for the next time the lobby offers it.
class WelcomeBonusPopup : public AbstractPopup {
public:
    static const PopupClass CLASS;

    // Design pixels, times the scale factor.
    static constexpr int WIDTH = 470;
    static constexpr int HEIGHT = 400;
    static constexpr int CONTINUE_WIDTH = 170;

    /// `options` are a `WelcomeBonusOptions`; without them the popup shows 0 coins and no price.
    explicit WelcomeBonusPopup(const SharedPopupOptions& options);
    ~WelcomeBonusPopup() override;

    void postConstruct() override;
    void preDestroy() override;

    const std::shared_ptr<Scale3ZoneButton>& continueButton() const { return _continueButton; }
    const std::shared_ptr<ZoneButton>& doubleButton() const { return _doubleButton; }
    /// The request's quantity and price.
    const WelcomeBonusOptions& options() const { return *_own; }
    const std::shared_ptr<YouGotNCoinsTitle>& coinsLine() const { return _coinsLine; }
    const std::shared_ptr<DoubleBonusForN>& priceLine() const { return _priceLine; }

private:
    void addPanel(Container& backdrop, double sf);
    void addDoubleOffer(double sf);

    std::shared_ptr<const WelcomeBonusOptions> _own;
    std::shared_ptr<Scale3ZoneButton> _continueButton;
    std::shared_ptr<ZoneButton> _doubleButton;
    std::shared_ptr<YouGotNCoinsTitle> _coinsLine;
    std::shared_ptr<DoubleBonusForN> _priceLine;
};

}  // namespace rez
