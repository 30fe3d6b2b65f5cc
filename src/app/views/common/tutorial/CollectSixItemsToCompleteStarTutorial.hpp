#pragma once

#include "app/views/common/tutorial/AbstractTutorial.hpp"

namespace rez {

/// The album's hint as its stars fill: an arrow pointing right at the stars, the words left of it.
class CollectSixItemsToCompleteStarTutorial final : public AbstractTutorial {
public:
    static const PopupClass CLASS;

    explicit CollectSixItemsToCompleteStarTutorial(const SharedPopupOptions& options = nullptr);
    ~CollectSixItemsToCompleteStarTutorial() override;

    void postConstruct() override;
};

}  // namespace rez
