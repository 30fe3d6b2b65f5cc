#pragma once

#include <optional>
#include <string>

#include "app/views/common/tutorial/AbstractTutorial.hpp"

namespace rez {

/// The first game's companion: the table's hint arrows point at the playable cards while the words come and go.
/// The first part of the words shows at the start while all four gold cards are still to collect, and goes at the
/// first touch; the second shows shortly after a touch that leaves no card to play while three or four gold cards are
/// still to collect, once, and goes at the next touch. The step completes when no gold card is left. It builds no dim:
/// the table stays playable beneath it.
class PickCardTutorial final : public AbstractTutorial {
public:
    static const PopupClass CLASS;
    /// Seconds from the touch that leaves no card to play to the second part of the words.
    static constexpr double SECOND_PART_DELAY = 0.3;

    explicit PickCardTutorial(const SharedPopupOptions& options = nullptr);
    ~PickCardTutorial() override;

    void postConstruct() override;
    void preDestroy() override;

protected:
    /// Every touch that ends brings the words up to date, after the table has played it.
    void onTouch(const TouchEvent& event) override;

private:
    void update();
    void showSecondPart();

    std::string _partOne;
    bool _partOneShown = false;
    std::optional<std::string> _partTwo;
    bool _completed = false;
    ClockHandle _secondPartCall;
};

}  // namespace rez
