#pragma once

#include "app/views/common/tutorial/GoldCardCountTutorial.hpp"

namespace rez {

/// The first game's word that one gold card is left to collect.
class OneMoreGoldCardToGoTutorial final : public GoldCardCountTutorial {
public:
    static const PopupClass CLASS;
    static constexpr double MESSAGE_WIDTH = 320;

    explicit OneMoreGoldCardToGoTutorial(const SharedPopupOptions& options = nullptr);
    ~OneMoreGoldCardToGoTutorial() override;
};

}  // namespace rez
