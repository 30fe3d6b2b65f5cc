#pragma once

#include <memory>

#include "app/views/lobby/LobbyScreenView.hpp"

namespace rez {

class CollectionButton;

/// The lobby of one-against-one locations: the common lobby with the collection button beside the play button and
/// the button that leads to the tournament lobby. Its phone and tablet classes are the ones built and mediated.
class LobbyOneVsOneScreenView : public LobbyScreenView {
public:
    static constexpr ClassDescriptor CLASS{"app.views.lobby::LobbyOneVsOneScreenView", &LobbyScreenView::CLASS};
    /// Design pixels between the play button's right edge and the collection button's middle, leftwards.
    static constexpr double COLLECTION_INSET = 5;
    static constexpr Point SWITCH_BODY_OFFSET{-22, -21};

    LobbyOneVsOneScreenView();
    ~LobbyOneVsOneScreenView() override;
    const ClassDescriptor* classDescriptor() const override { return &CLASS; }

    void preDestroy() override;

    /// Also shows the collection button exactly when the controls are on.
    void setAccessiblityForControls(bool pIsEnable) override;

    const std::shared_ptr<CollectionButton>& collectionsBtn() const { return _collectionBtn; }
    const std::shared_ptr<ZoneButton>& switchToTournamentLobbyBtn() const { return _switchToTournamentLobbyBtn; }

protected:
    void initGui() override;
    void createBackground() override;

private:
    std::shared_ptr<CollectionButton> _collectionBtn;
    std::shared_ptr<ZoneButton> _switchToTournamentLobbyBtn;
};

}  // namespace rez
