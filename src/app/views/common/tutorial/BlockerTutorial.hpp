#pragma once

#include "app/views/common/tutorial/AbstractTutorial.hpp"

namespace rez {

/// The hint about locked and match-twice cards: an arrow over each card that the hint's trigger names, and the words.
class BlockerTutorial final : public AbstractTutorial {
public:
    static const PopupClass CLASS;

    explicit BlockerTutorial(const SharedPopupOptions& options = nullptr);
    ~BlockerTutorial() override;

    void postConstruct() override;
};

}  // namespace rez
