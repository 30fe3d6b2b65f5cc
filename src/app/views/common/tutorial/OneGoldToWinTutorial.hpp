#pragma once

#include "app/views/common/tutorial/AbstractTutorial.hpp"

namespace rez {

/// One gold card left to win, in words, until a touch.
class OneGoldToWinTutorial final : public AbstractTutorial {
public:
    static const PopupClass CLASS;

    explicit OneGoldToWinTutorial(const SharedPopupOptions& options = nullptr);
    ~OneGoldToWinTutorial() override;

    void postConstruct() override;
};

}  // namespace rez
