/*
 * Stacks a message's words over its border, using parts built by the caller. The words are centred
 * here, but the border is added as it comes, so its centring must be done beforehand.
 */
#include "app/views/common/tutorial/TutorialDialogBox.hpp"

#include "app/views/common/UiFactory.hpp"
#include "engine/controls/TextField.hpp"
#include "engine/core/EventDispatcher.hpp"
#include "engine/core/FrameClock.hpp"
#include "engine/display/NineSlice.hpp"
#include "engine/wiring/BindingRegistry.hpp"
#include "platform/managers/common/IAssetsManager.hpp"
#include "platform/ui/TextsFactory.hpp"
#include "platform/utils/common/TextureUtil.hpp"

namespace rez {

TutorialDialogBox::TutorialDialogBox(std::string viewToken, std::shared_ptr<NineSlice> border, std::shared_ptr<TextField> field)
    : AbstractWidget(std::move(viewToken)), _border(std::move(border)), _field(std::move(field)) {}

TutorialDialogBox::~TutorialDialogBox() = default;

void TutorialDialogBox::postConstruct() {
    AbstractWidget::postConstruct();
    addChild(_border);
    // Half the field's size as pivot puts its middle on the origin.
    _field->setPivot(_field->width() / 2, _field->height() / 2);
    _field->setPosition(0, 0);
    addChild(_field);
    // Last, once both children are in place.
    flatten();
}

}  // namespace rez
