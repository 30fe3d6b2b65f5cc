#pragma once

#include <memory>

#include "app/views/common/gamescreen/DisableButton.hpp"
#include "engine/wiring/Inject.hpp"

namespace rez {

class EventDispatcher;
struct CountUpdate;

/// The free undo of the table: shown while the player has undos left, as the rules report them.
class UndoButton : public DisableButton {
public:
    explicit UndoButton(std::shared_ptr<Texture> texture);
    ~UndoButton() override;

    void postConstruct() override;
    void preDestroy() override;

private:
    void onUndoNumber(const CountUpdate& update);

    Inject<EventDispatcher> _dispatcher;
};

}  // namespace rez
