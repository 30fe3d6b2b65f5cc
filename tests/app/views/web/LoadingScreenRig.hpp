#pragma once

#include <optional>

#include "app/controllers/LoadingTipsController.hpp"
#include "app/managers/ViewManager.hpp"
#include "app/mediators/LoadingScreenMediator.hpp"
#include "app/models/intro/IntroAssetsModel.hpp"
#include "app/models/intro/IntroGpuFactory.hpp"
#include "app/views/ViewRig.hpp"
#include "engine/core/Random.hpp"
#include "engine/storage/AppFolders.hpp"
#include "platform/utils/common/SharedObjectUtil.hpp"
#include "support/TempFolder.hpp"

namespace rez::test {

/// The splash and the loading screen as the game wires them: the splash pictures the build embedded, scaled for
/// the rig's screen, the GPU factory, the tips controller over a fresh settings store, and the screen's mediator.
class LoadingScreenRig : public ViewRig {
protected:
    explicit LoadingScreenRig(int width = 1920, int height = 1080) : ViewRig(width, height) {
        SharedObjectUtil::name = "qrl_rezavovov";
        SharedObjectUtil::localPath = settings.path();
    }
    ~LoadingScreenRig() override {
        SharedObjectUtil::name.clear();
        SharedObjectUtil::localPath.reset();
    }

    void wire() override {
        IntroAssetsModel::getInstance().init(screenWidth, screenHeight, 2048, 1536,
                                             AppFolders(AppFolders::programFolder(), settings.path()));
        factory.emplace();
        container.add("IntroFactory", *factory);
        container.add("LoadingTipsController", tips);
        container.add("LoadingScreenMediator", mediator);
        container.add(random);
        container.add(views);
        container.add<WallClock>(_clock);
    }

    /// Frame time and wall time pass together, as in a running game.
    void pass(double seconds) {
        for (double done = 0; done < seconds - 1e-9; done += 0.05) {
            _clock.advance(50);
            frames.advanceTime(0.05);
        }
    }

    TempFolder settings;
    std::optional<IntroGpuFactory> factory;
    LoadingTipsController tips;
    LoadingScreenMediator mediator;
    Random random{5};
    std::shared_ptr<Container> root = std::make_shared<Container>();
    ViewManager views{*root};
};

}  // namespace rez::test
