#pragma once

#include "app/views/common/tutorial/TimedTutorial.hpp"

namespace rez {

/// The second tutorial game's word that the opponent has taken a gold card. The table's helper dims the table
/// around that card; this view only speaks, and leads straight on to the next word.
class OnFakeBotCollectFirstGoldCard final : public TimedTutorial {
public:
    static const PopupClass CLASS;
    static constexpr double MESSAGE_WIDTH = 320;

    explicit OnFakeBotCollectFirstGoldCard(const SharedPopupOptions& options = nullptr);
    ~OnFakeBotCollectFirstGoldCard() override;

    void postConstruct() override;
};

}  // namespace rez
