#pragma once

#include <memory>

#include "app/views/common/tutorial/AbstractTutorial.hpp"

namespace rez {

class Quad;

/// The first game's news of the gold cards held: words at the top for a few seconds or until a touch, and an unseen
/// cover over the draw pile, so that a touch there while the words show only puts them away. The rest of the table
/// stays playable.
class GoldCardCountTutorial : public AbstractTutorial {
public:
    static constexpr double HIDE_TIME = 5;

    ~GoldCardCountTutorial() override;

    void postConstruct() override;
    void preDestroy() override;

    const std::shared_ptr<Quad>& drawPileCover() const { return _drawPileCover; }

protected:
    /// `messageWidth` is the words' wrap width in design pixels.
    GoldCardCountTutorial(const PopupClass& popupClass, SharedPopupOptions options, double messageWidth);

private:
    double _messageWidth;
    std::shared_ptr<Quad> _drawPileCover;
};

}  // namespace rez
