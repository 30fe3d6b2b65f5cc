#pragma once

#include "app/views/common/tutorial/GoldCardCountTutorial.hpp"

namespace rez {

/// The first game's word on the first gold card held.
class RealeasedFirstGoldCardTutorial final : public GoldCardCountTutorial {
public:
    static const PopupClass CLASS;
    static constexpr double MESSAGE_WIDTH = 300;

    explicit RealeasedFirstGoldCardTutorial(const SharedPopupOptions& options = nullptr);
    ~RealeasedFirstGoldCardTutorial() override;
};

}  // namespace rez
