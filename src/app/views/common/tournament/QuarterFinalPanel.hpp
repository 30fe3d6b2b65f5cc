#pragma once

#include <memory>
#include <string>

#include "app/views/common/tournament/BasePanel.hpp"

namespace rez {

/// A quarter-final room: small seats that show arrivals at once, a free seat searching with a question mark, and
/// the player's own seat lit.
class QuarterFinalPanel final : public BasePanel {
public:
    QuarterFinalPanel(std::string viewToken, std::shared_ptr<ITournamentRoomModel> pRoomModel);

    void postConstruct() override;

private:
    void setHeaderText(const std::string& pText) override { drawHeader(pText); }
};

}  // namespace rez
