#pragma once

#include "app/views/common/tutorial/AbstractTutorial.hpp"

namespace rez {

/// The hint after a missed move: the table dimmed but for the paid-undo button, an arrow on it and the first part of the words
/// above it.
class UndoAndJokerTutorial final : public AbstractTutorial {
public:
    static const PopupClass CLASS;

    explicit UndoAndJokerTutorial(const SharedPopupOptions& options = nullptr);
    ~UndoAndJokerTutorial() override;

    void postConstruct() override;
};

}  // namespace rez
