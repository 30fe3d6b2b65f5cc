/*
 * Defines the class descriptor that links this view to the base table's and builds instances,
 * ignoring the parameters.
 */
#include "app/views/game/PhoneGameScreenView.hpp"

namespace rez {

const ViewClass PhoneGameScreenView::CLASS{
    "app.views.game::PhoneGameScreenView", &GameScreenView::CLASS, true,
    [](const ViewParams&) -> std::shared_ptr<DisplayObject> { return std::make_shared<PhoneGameScreenView>(); }};

PhoneGameScreenView::~PhoneGameScreenView() = default;

}  // namespace rez
