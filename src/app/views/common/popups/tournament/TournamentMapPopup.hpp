#pragma once

#include <array>
#include <memory>

#include "app/views/common/popups/AbstractPopup.hpp"
#include "engine/wiring/Inject.hpp"

namespace rez {

class FinalPanel;
class FinalTree;
class QuarterFinalPanel;
class SemiFinalPanel;
class SemiFinalTree;
class TextureAtlas;
class TournamentController;

/// The bracket map of the running tournament: the four quarter-finals, the two semi-finals and the final, joined by
/// their bracket lines, each panel following its room. It has no controls; it closes itself when the countdown of
/// the player's next match starts. Its mediator ("TournamentMapMediator") replays the arrivals of the later rounds.
class TournamentMapPopup final : public AbstractPopup {
public:
    static const PopupClass CLASS;

    // The bracket in design pixels: the quarter-finals' column from the left edge, a room every `ROOM_PITCH` down,
    // each tree starting under its rooms' panels and ending under the next room's.
    static constexpr double BRACKET_WIDTH = 960;
    static constexpr double BRACKET_HEIGHT = 574;
    static constexpr double ROOM_PITCH = 146;
    static constexpr double QUARTER_FINAL_X = 117.5;
    static constexpr double FIRST_ROOM_Y = 68;
    static constexpr double SEMI_FINAL_TREE_X = 205;
    static constexpr double SEMI_FINAL_X = 436;
    static constexpr double FINAL_TREE_X = 537;
    static constexpr double FINAL_X = 798.5;
    /// The bracket keeps this far from the screen's edges, shrunk to fit when the screen is small.
    static constexpr double SCREEN_MARGIN = 8;

    explicit TournamentMapPopup(const SharedPopupOptions& options = nullptr);
    ~TournamentMapPopup() override;

    void postConstruct() override;
    void preDestroy() override;

    const std::shared_ptr<SemiFinalTree>& semiFinalTree1() const { return _semiFinalTree1; }
    const std::shared_ptr<SemiFinalTree>& semiFinalTree2() const { return _semiFinalTree2; }
    const std::shared_ptr<FinalTree>& finalTree() const { return _finalTree; }
    const std::array<std::shared_ptr<QuarterFinalPanel>, 4>& quaterFinalPanels() const { return _quaterFinalPanels; }
    const std::array<std::shared_ptr<SemiFinalPanel>, 2>& semiFinalPanels() const { return _semiFinalPanels; }
    const std::shared_ptr<FinalPanel>& finalPanel() const { return _finalPanel; }
    /// The holder of the whole bracket, centred on the popup and scaled to the screen.
    const std::shared_ptr<Container>& bracket() const { return _bracket; }

private:
    void createBackground();
    void onStartCountDown();

    std::shared_ptr<TextureAtlas> _permanentAssets;
    std::shared_ptr<TextureAtlas> _atlasTournament;
    std::shared_ptr<Container> _bracket;
    std::shared_ptr<SemiFinalTree> _semiFinalTree1;
    std::shared_ptr<SemiFinalTree> _semiFinalTree2;
    std::shared_ptr<FinalTree> _finalTree;
    std::array<std::shared_ptr<QuarterFinalPanel>, 4> _quaterFinalPanels;
    std::array<std::shared_ptr<SemiFinalPanel>, 2> _semiFinalPanels;
    std::shared_ptr<FinalPanel> _finalPanel;

    Inject<TournamentController> _tournamentController;
};

}  // namespace rez
