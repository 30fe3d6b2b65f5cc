#pragma once

#include <memory>

#include "app/views/lobby/LobbyScreenView.hpp"

namespace rez {

class TournamentEntranceFee;

/// The lobby of tournament locations: the common lobby with a larger play button, the entrance-fee line under it
/// and the button back to the one-against-one lobby. Its phone and tablet classes are the ones built and mediated.
class LobbyTournamentScreenView : public LobbyScreenView {
public:
    static constexpr ClassDescriptor CLASS{"app.views.lobby::LobbyTournamentScreenView", &LobbyScreenView::CLASS};
    static constexpr double PLAY_FONT_SIZE = 28;
    static constexpr float PLAY_SCALE = 0.9f;
    /// Design pixels between the play button's foot and the fee line's middle.
    static constexpr double FEE_BELOW_PLAY = 5;
    static constexpr Point SWITCH_BODY_OFFSET{-21, -22};

    LobbyTournamentScreenView();
    ~LobbyTournamentScreenView() override;
    const ClassDescriptor* classDescriptor() const override { return &CLASS; }

    void preDestroy() override;

    /// The base's rebuild, then the fee line prepares a label for every location and shows the centred one's at once.
    void updateLocations(const std::vector<std::shared_ptr<LocationData>>* pLocations,
                         const std::vector<int>* locationsIdsToUpgrade, const std::vector<int>* locationsIdsToUnlock,
                         int pActiveIndex = 0) override;
    /// The fee line shows the fee of `locationData`; nothing before the first locations.
    void updateEntranceFee(const std::shared_ptr<LocationData>& locationData);

    const std::shared_ptr<ZoneButton>& switchToOneVsOneLobbyBtn() const { return _switchToOneVsOneLobbyBtn; }
    const std::shared_ptr<TournamentEntranceFee>& entranceFee() const { return _tournamentEntranceFee; }

protected:
    void initGui() override;
    void createBackground() override;
    void createPlayButton() override;

private:
    std::shared_ptr<ZoneButton> _switchToOneVsOneLobbyBtn;
    std::shared_ptr<TournamentEntranceFee> _tournamentEntranceFee;
};

}  // namespace rez
