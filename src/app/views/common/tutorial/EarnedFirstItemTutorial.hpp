#pragma once

#include "app/views/common/tutorial/AbstractTutorial.hpp"

namespace rez {

/// The album's hint as the first item won flies in: the words above it.
class EarnedFirstItemTutorial final : public AbstractTutorial {
public:
    static const PopupClass CLASS;

    explicit EarnedFirstItemTutorial(const SharedPopupOptions& options = nullptr);
    ~EarnedFirstItemTutorial() override;

    void postConstruct() override;
};

}  // namespace rez
