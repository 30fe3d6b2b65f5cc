#pragma once

#include <memory>
#include <string>

#include "engine/display/Container.hpp"
#include "engine/wiring/Bound.hpp"
#include "engine/wiring/Inject.hpp"

namespace rez {

class BindingRegistry;
class EventDispatcher;
class FrameClock;
class IAssetsManager;
class TextsFactory;
class TextureUtil;
class UiFactory;
class ViewManager;

/// The base of every screen. Its view token is the name of its own, most derived class (its class
/// descriptor), so a tablet screen derived from a phone one holds and draws under a token of its own.
class AbstractScreenView : public Container {
public:
    AbstractScreenView();
    ~AbstractScreenView() override;

    std::string viewToken() const;

    /// Makes the factories for the token; subclasses call it first, then build their display.
    void postConstruct() override;
    /// Tears down nested widgets, disposes every other child, then the screen itself. Runs once.
    void preDestroy() override;

protected:
    void initFactories(const std::string& token);

    Inject<FrameClock> _juggler;
    Inject<EventDispatcher> _dispatcher;
    Inject<ViewManager> _viewManager;
    Inject<IAssetsManager> _assetManager;
    Bound<int> _w;
    Bound<int> _h;
    Bound<std::string> _et;
    Bound<double> _sf;
    Bound<std::string> _lang;
    Bound<std::string> _density;
    Inject<BindingRegistry> _bindings;

    std::unique_ptr<UiFactory> _uiFactory;
    std::unique_ptr<TextsFactory> _textsFactory;
    std::unique_ptr<TextureUtil> _textureUtil;

private:
    bool _tornDown = false;
};

}  // namespace rez
