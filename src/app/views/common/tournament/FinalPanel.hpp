#pragma once

#include <memory>
#include <string>

#include "app/views/common/tournament/BasePanel.hpp"

namespace rez {

class FinalTree;

/// The final's room: large seats on cherry, no title, the winners of the semi-finals arriving along the final tree.
class FinalPanel final : public BasePanel {
public:
    FinalPanel(std::string viewToken, std::shared_ptr<ITournamentRoomModel> pRoomModel, std::shared_ptr<FinalTree> pTree);

    void postConstruct() override;
    /// Plays the arrival of each seat that was built hidden: its branch, then its player.
    void playFadeInAnimationIfNeeded();

private:
    void onRoomUpdated() override;
    bool hidesArrivals() const override { return true; }

    std::shared_ptr<FinalTree> _tree;
};

}  // namespace rez
