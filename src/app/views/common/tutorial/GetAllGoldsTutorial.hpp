#pragma once

#include "app/views/common/tutorial/AbstractTutorial.hpp"

namespace rez {

/// The first game's opening step: the table dimmed but for its four gold cards, an arrow over each, and the goal; a touch leads
/// on to the pick-card step.
class GetAllGoldsTutorial final : public AbstractTutorial {
public:
    static const PopupClass CLASS;

    explicit GetAllGoldsTutorial(const SharedPopupOptions& options = nullptr);
    ~GetAllGoldsTutorial() override;

    void postConstruct() override;
};

}  // namespace rez
