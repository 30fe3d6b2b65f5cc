#pragma once

#include <memory>

#include "app/views/common/AbstractScreenView.hpp"
#include "engine/wiring/ClassDescriptor.hpp"

namespace rez {

class IntroGpuFactory;
class IntroPreloader;

/// The first screen of the game: the GPU splash, exactly where the native one was, with the start-up
/// progress bar under the logo. Its phone and tablet classes are the ones built and mediated.
class LoadingScreenView : public AbstractScreenView {
public:
    static constexpr ClassDescriptor CLASS{"app.views.web::LoadingScreenView"};

    LoadingScreenView();
    ~LoadingScreenView() override;
    const ClassDescriptor* classDescriptor() const override { return &CLASS; }

    void postConstruct() override;
    void preDestroy() override;

    /// Hands `ratio` (0 to 1) to the bar; nothing once the screen has been torn down.
    void updatePreloader(double ratio);

    const std::shared_ptr<IntroPreloader>& preloader() const { return _preloader; }

private:
    Inject<IntroGpuFactory> _factory;
    std::shared_ptr<Container> _splash;
    std::shared_ptr<IntroPreloader> _preloader;
};

}  // namespace rez
