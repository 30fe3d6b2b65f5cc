#pragma once

#include <memory>
#include <string>

#include "app/views/common/tournament/BasePanel.hpp"

namespace rez {

class FinalTree;
class TournamentCupIcon;

/// The final's room: large seats on cherry, no title, the winners of the semi-finals arriving along the final tree,
/// and the location's cup with its prize standing behind the panel's top edge.
class FinalPanel final : public BasePanel {
public:
    FinalPanel(std::string viewToken, std::shared_ptr<ITournamentRoomModel> pRoomModel, std::shared_ptr<FinalTree> pTree);

    void postConstruct() override;
    /// Plays the arrival of each seat that was built hidden: its branch, then its player.
    void playFadeInAnimationIfNeeded();
    void preDestroy() override;

    const std::shared_ptr<TournamentCupIcon>& cup() const { return _cup; }

private:
    void onRoomUpdated() override;
    bool hidesArrivals() const override { return true; }
    void addCup();

    std::shared_ptr<FinalTree> _tree;
    std::shared_ptr<TournamentCupIcon> _cup;
};

}  // namespace rez
