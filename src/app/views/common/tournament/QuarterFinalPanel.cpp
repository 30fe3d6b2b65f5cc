/*
 * Gives the quarter-final its look and fixes the order of setup: build() must fetch the atlas
 * before initGui(), whose handlers would otherwise draw nothing.
 */
#include "app/views/common/tournament/QuarterFinalPanel.hpp"

#include "app/enums/EAvatarSize.hpp"

namespace rez {

namespace {

const BasePanel::Look QUARTER_FINAL{235, 136, false, "vs_usual", &EAvatarSize::SMALL, true, 62, 30, 4};

}  // namespace

QuarterFinalPanel::QuarterFinalPanel(std::string viewToken, std::shared_ptr<ITournamentRoomModel> pRoomModel)
    : BasePanel(std::move(viewToken), std::move(pRoomModel), QUARTER_FINAL) {}

void QuarterFinalPanel::postConstruct() {
    BasePanel::postConstruct();
    build();
    initGui();
}

}  // namespace rez
