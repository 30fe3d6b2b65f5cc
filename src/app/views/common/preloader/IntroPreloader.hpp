#pragma once

#include <memory>
#include <string>

#include "engine/display/Container.hpp"
#include "engine/wiring/Inject.hpp"

namespace rez {

class FrameClock;
class IAssetsManager;
class Image;
class IntroGpuAssetsModel;
class LoadingTipsController;
class PreloaderLabel;

/// The start-up progress bar: a frame, a fill that grows smoothly to the loading ratio, a rounded cap riding
/// on the fill's edge, a glass over it, and above it a loading tip chosen once, when the bar is built. Its
/// origin is the frame's top left corner; the tip may reach past the frame on both sides.
class IntroPreloader final : public Container {
public:
    /// Where fill and glass lie inside the frame, in design pixels of the splash, and how far above the frame's
    /// top the tip's top is.
    static constexpr double FILL_X = 65;
    static constexpr double FILL_Y = 45.6;
    static constexpr double LABEL_RAISE = 91;
    static constexpr double FILL_SECONDS = 0.15;
    /// Below and above these ratios the cap would stick out of the fill's rounded ends: it is hidden.
    static constexpr double CAP_SHOWN_FROM = 0.01;
    static constexpr double CAP_SHOWN_TO = 0.99;

    IntroPreloader(std::string viewToken, std::shared_ptr<const IntroGpuAssetsModel> textures);
    ~IntroPreloader() override;

    /// Builds the bar; it runs each time the bar is placed under the root.
    void postConstruct() override;
    /// Moves the fill to `pRatio` (0 empty, 1 full) in a short ease, from wherever it stands; a move still
    /// under way is dropped. Only once the bar has been built.
    void setRatio(double pRatio);

    /// How wide the fill shows now, in pixels.
    float filledWidth() const;
    const std::shared_ptr<Image>& closingCap() const { return _cap; }
    const std::shared_ptr<PreloaderLabel>& label() const { return _label; }
    const std::shared_ptr<Image>& frame() const { return _frame; }
    const std::shared_ptr<Container>& fill() const { return _fill; }

private:
    void placeCap();

    Inject<FrameClock> _juggler;
    Inject<IAssetsManager> _assetManager;
    Inject<LoadingTipsController> _loadingTipsController;
    std::string _viewToken;
    std::shared_ptr<const IntroGpuAssetsModel> _textures;

    std::shared_ptr<Image> _frame;
    std::shared_ptr<Container> _fill;
    std::shared_ptr<Image> _cap;
    std::shared_ptr<PreloaderLabel> _label;
};

}  // namespace rez
