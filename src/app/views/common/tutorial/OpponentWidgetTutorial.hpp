#pragma once

#include <memory>

#include "app/views/common/tutorial/TimedTutorial.hpp"

namespace rez {

class UserProfileWidget;

/// The second tutorial game's first step: the table dimmed, and above it a copy of the opponent's shelf, empty,
/// with an arrow and a word on what it shows. The table's hint arrows come on, shown only when the player needs them.
class OpponentWidgetTutorial final : public TimedTutorial {
public:
    static const PopupClass CLASS;
    static constexpr double MESSAGE_WIDTH = 320;

    explicit OpponentWidgetTutorial(const SharedPopupOptions& options = nullptr);
    ~OpponentWidgetTutorial() override;

    void postConstruct() override;
    void preDestroy() override;

    const std::shared_ptr<UserProfileWidget>& shelf() const { return _shelf; }

private:
    std::shared_ptr<UserProfileWidget> _shelf;
};

}  // namespace rez
