/*
 * Prepares a screen for drawing and takes it apart again. `postConstruct` takes the token from the
 * class descriptor and makes three factories that share it and the injected asset manager, so it
 * needs the injections filled first. `preDestroy` hands the subtree to `tearDownView`, which
 * widgets use too, and then disposes the screen.
 */
#include "app/views/common/AbstractScreenView.hpp"

#include "app/managers/ViewManager.hpp"
#include "app/views/common/AbstractWidget.hpp"
#include "app/views/common/UiFactory.hpp"
#include "engine/core/EventDispatcher.hpp"
#include "engine/core/FrameClock.hpp"
#include "engine/wiring/BindingRegistry.hpp"
#include "engine/wiring/ClassDescriptor.hpp"
#include "platform/managers/common/I18nManager.hpp"
#include "platform/managers/common/IAssetsManager.hpp"
#include "platform/ui/TextsFactory.hpp"
#include "platform/utils/common/TextureUtil.hpp"
#include "platform/utils/web/EnvironmentUtil.hpp"

namespace rez {

AbstractScreenView::AbstractScreenView()
    : _juggler(this),
      _dispatcher(this),
      _viewManager(this),
      _assetManager(this, "AssetsManager"),
      _w(this, "Environment", &EnvironmentUtil::width),
      _h(this, "Environment", &EnvironmentUtil::height),
      _et(this, "Environment", &EnvironmentUtil::envType),
      _sf(this, "Environment", &EnvironmentUtil::scaleFactor),
      _lang(this, "I18n", &I18nManager::lang),
      _density(this, "Environment", &EnvironmentUtil::density),
      _bindings(this) {}

AbstractScreenView::~AbstractScreenView() = default;

// A class without a descriptor gives an empty token.
std::string AbstractScreenView::viewToken() const {
    const ClassDescriptor* descriptor = classDescriptor();
    return descriptor != nullptr ? std::string(descriptor->name()) : std::string();
}

void AbstractScreenView::postConstruct() {
    // Cleared here, so a screen that is constructed again can be torn down again.
    _tornDown = false;
    initFactories(viewToken());
}

void AbstractScreenView::initFactories(const std::string& token) {
    _uiFactory = std::make_unique<UiFactory>(token, _assetManager.get());
    _textsFactory = std::make_unique<TextsFactory>(token, _assetManager.get());
    _textureUtil = std::make_unique<TextureUtil>(token, _assetManager.get());
}

void AbstractScreenView::preDestroy() {
    if (_tornDown) return;
    // Set before the work starts, so a second call, even one made during the teardown, returns at
    // once.
    _tornDown = true;
    tearDownView(*this, _bindings.get(), true);
    dispose();
}

}  // namespace rez
