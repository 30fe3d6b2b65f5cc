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

/// The base of every widget and popup. It is built when it is placed in the display tree, from its view
/// token: the token under which the asset manager counts what it holds and keeps the textures it draws.
/// Its factories draw for that token; children are built in `postConstruct`, never in the constructor.
class AbstractWidget : public Container {
public:
    explicit AbstractWidget(std::string viewToken);
    ~AbstractWidget() override;

    const std::string& viewToken() const { return _viewToken; }

    /// Makes the factories for the token; subclasses call it first, then build their display.
    void postConstruct() override;
    /// Tears down nested widgets (last child first) and disposes every child. Runs once a placement.
    void preDestroy() override;

protected:
    void initFactories(const std::string& token);

    Inject<FrameClock> _juggler;
    Inject<EventDispatcher> _dispatcher;
    Bound<double> _w;
    Bound<double> _h;
    Inject<IAssetsManager> _assetManager;
    Bound<double> _sf;
    Bound<std::string> _lang;
    Inject<BindingRegistry> _bindings;

    std::unique_ptr<UiFactory> _uiFactory;
    std::unique_ptr<TextsFactory> _textsFactory;
    std::unique_ptr<TextureUtil> _textureUtil;

private:
    std::string _viewToken;
    bool _tornDown = false;
};

/// The teardown of screens and widgets: the view's bindings end; nested widgets get their own teardown and are
/// not entered, plain containers are walked the same way, last child first, and other leaves are disposed when
/// `disposeLeaves`; then every child is removed and disposed.
void tearDownView(Container& view, BindingRegistry* bindings, bool disposeLeaves);

}  // namespace rez
