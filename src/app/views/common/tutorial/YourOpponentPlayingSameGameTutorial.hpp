#pragma once

#include "app/views/common/tutorial/TimedTutorial.hpp"

namespace rez {

/// The second tutorial game's word that the opponent plays the same layout, shown right after the opponent's first
/// gold card while the helper's dim still stands.
class YourOpponentPlayingSameGameTutorial final : public TimedTutorial {
public:
    static const PopupClass CLASS;
    static constexpr double MESSAGE_WIDTH = 320;

    explicit YourOpponentPlayingSameGameTutorial(const SharedPopupOptions& options = nullptr);
    ~YourOpponentPlayingSameGameTutorial() override;

    void postConstruct() override;
};

}  // namespace rez
