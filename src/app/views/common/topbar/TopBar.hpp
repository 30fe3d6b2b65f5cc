#pragma once

#include <memory>
#include <string>

#include "app/views/common/AbstractWidget.hpp"

namespace rez {

class BalanceWidget;
class ThreeSlice;
class XpWidget;

/// The bar along the top of the screen: a plank as wide as the screen with the XP widget on the left and the
/// balance widget on the right. Its widgets draw under its owner's view token.
class TopBar : public AbstractWidget {
public:
    /// Where the widgets' middles stand: parts of the screen width, and design pixels above the bar's middle line.
    static constexpr double XP_X = 0.18;
    static constexpr double XP_RISE = 2;
    static constexpr double BALANCE_X = 0.82;
    static constexpr double BALANCE_RISE = 6.5;

    explicit TopBar(std::string viewToken);
    ~TopBar() override;

    void postConstruct() override;
    void preDestroy() override;

    const std::shared_ptr<XpWidget>& xpWidget() const { return _xpWidget; }
    const std::shared_ptr<BalanceWidget>& balanceWidget() const { return _balanceWidget; }
    /// The plank's height, which is the bar's; 0 before it is built.
    float barHeight() const;

private:
    std::shared_ptr<ThreeSlice> _background;
    std::shared_ptr<XpWidget> _xpWidget;
    std::shared_ptr<BalanceWidget> _balanceWidget;
};

}  // namespace rez
