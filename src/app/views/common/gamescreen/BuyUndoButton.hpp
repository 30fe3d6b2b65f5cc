#pragma once

#include <memory>

#include "app/views/common/gamescreen/PriceButton.hpp"

namespace rez {

class EventDispatcher;
struct CountUpdate;

/// The paid undo: it takes the free undo's place once the free ones are used up, with its price. Made hidden.
class BuyUndoButton : public PriceButton {
public:
    explicit BuyUndoButton(std::shared_ptr<Texture> texture);
    ~BuyUndoButton() override;

    void postConstruct() override;
    void preDestroy() override;

private:
    void onUndoNumber(const CountUpdate& update);

    Inject<EventDispatcher> _dispatcher;
};

}  // namespace rez
