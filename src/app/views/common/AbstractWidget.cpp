/*
 * Holds the teardown walk that screens and widgets share, and the start and end of a widget.
 * `preDestroy` calls `tearDownView`, whose walk calls `preDestroy` on each widget it meets, so
 * every widget ends its own bindings and children. The `_tornDown` flag stops a second run until
 * `postConstruct` clears it.
 */
#include "app/views/common/AbstractWidget.hpp"

#include "app/views/common/UiFactory.hpp"
#include "engine/core/EventDispatcher.hpp"
#include "engine/core/FrameClock.hpp"
#include "engine/wiring/BindingRegistry.hpp"
#include "platform/managers/common/I18nManager.hpp"
#include "platform/managers/common/IAssetsManager.hpp"
#include "platform/ui/TextsFactory.hpp"
#include "platform/utils/common/TextureUtil.hpp"
#include "platform/utils/web/EnvironmentUtil.hpp"

namespace rez {

namespace {

void tearDownChildren(Container& parent, bool disposeLeaves) {
    for (std::size_t i = parent.numChildren(); i-- > 0;) {
        // A child's teardown may remove its siblings too. With three children, if the teardown of
        // child 2 leaves just one in place, index 1 is skipped here and index 0 is still handled.
        if (i >= parent.numChildren()) continue;
        DisplayObject* child = parent.childAt(i);
        // Tested before the plain container, because a widget is a container as well and would
        // otherwise be entered without its own teardown.
        if (auto* widget = dynamic_cast<AbstractWidget*>(child)) {
            widget->preDestroy();
        } else if (auto* container = dynamic_cast<Container*>(child)) {
            tearDownChildren(*container, disposeLeaves);
        } else if (disposeLeaves) {
            child->dispose();
        }
    }
}

}  // namespace

void tearDownView(Container& view, BindingRegistry* bindings, bool disposeLeaves) {
    if (bindings != nullptr) bindings->unbindAll(view);
    tearDownChildren(view, disposeLeaves);
    view.removeChildren(true);
}

AbstractWidget::AbstractWidget(std::string viewToken)
    : _juggler(this),
      _dispatcher(this),
      _w(this, "Environment", &EnvironmentUtil::width),
      _h(this, "Environment", &EnvironmentUtil::height),
      _assetManager(this, "AssetsManager"),
      _sf(this, "Environment", &EnvironmentUtil::scaleFactor),
      _lang(this, "I18n", &I18nManager::lang),
      _bindings(this),
      _viewToken(std::move(viewToken)) {}

AbstractWidget::~AbstractWidget() = default;

void AbstractWidget::postConstruct() {
    _tornDown = false;
    initFactories(_viewToken);
}

void AbstractWidget::initFactories(const std::string& token) {
    _uiFactory = std::make_unique<UiFactory>(token, _assetManager.get());
    _textsFactory = std::make_unique<TextsFactory>(token, _assetManager.get());
    _textureUtil = std::make_unique<TextureUtil>(token, _assetManager.get());
}

void AbstractWidget::preDestroy() {
    if (_tornDown) return;
    _tornDown = true;
    // With `false` the walk leaves the leaves alone; the final `removeChildren(true)` disposes
    // them.
    tearDownView(*this, _bindings.get(), false);
}

}  // namespace rez
