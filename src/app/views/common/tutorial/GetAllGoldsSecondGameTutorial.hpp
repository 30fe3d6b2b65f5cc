#pragma once

#include "app/views/common/tutorial/AbstractTutorial.hpp"

namespace rez {

/// The goal of a game, shown for a few seconds or until a touch.
class GetAllGoldsSecondGameTutorial final : public AbstractTutorial {
public:
    static const PopupClass CLASS;
    static constexpr double HIDE_TIME = 3;

    explicit GetAllGoldsSecondGameTutorial(const SharedPopupOptions& options = nullptr);
    ~GetAllGoldsSecondGameTutorial() override;

    void postConstruct() override;
};

}  // namespace rez
