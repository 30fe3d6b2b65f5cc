#pragma once

#include <memory>
#include <string>

#include "app/views/common/tournament/BasePanel.hpp"

namespace rez {

class SemiFinalTree;

/// A semi-final room: a winner of the quarter-finals arrives along its branch of the tree, then fades in.
class SemiFinalPanel final : public BasePanel {
public:
    SemiFinalPanel(std::string viewToken, std::shared_ptr<ITournamentRoomModel> pRoomModel, std::shared_ptr<SemiFinalTree> pTree);

    void postConstruct() override;
    /// Plays the arrival of each seat that was built hidden: its branch, then its player.
    void playFadeInAnimationIfNeeded();

private:
    void setHeaderText(const std::string& pText) override { drawHeader(pText); }
    void onRoomUpdated() override;
    bool hidesArrivals() const override { return true; }

    std::shared_ptr<SemiFinalTree> _tree;
};

}  // namespace rez
