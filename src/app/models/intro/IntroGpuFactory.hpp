#pragma once

#include <memory>
#include <string>

#include "app/models/intro/IIntroFactory.hpp"
#include "engine/wiring/Wireable.hpp"

namespace rez {

class Container;
class IntroGpuAssetsModel;
class IntroPreloader;

/// Makes the GPU splash and the start-up progress bar from the splash textures, which it makes once, when
/// it is built: the display already has its GPU context then. Registered as "IntroFactory".
///
/// The GPU splash lays out the native one exactly, every place cut to whole pixels, so that nothing moves
/// when it takes the native splash's place; only the edges keep their ends unstretched.
class IntroGpuFactory final : public Wireable, public IIntroFactory {
public:
    /// The design pixels of the splash kept unstretched at each end of an edge.
    static constexpr double EDGE_END = 4;

    /// Uses the pictures of the one `IntroAssetsModel`, which must have been given the screen.
    IntroGpuFactory();
    ~IntroGpuFactory() override;

    /// A new splash for a `pWidth` x `pHeight` screen, without the bar.
    std::shared_ptr<Container> getIntro(double pWidth, double pHeight) const override;
    /// A new progress bar whose run-time textures belong to `viewToken`.
    std::shared_ptr<IntroPreloader> getPreloader(std::string viewToken) const;

    const IntroGpuAssetsModel& textures() const { return *_textures; }

private:
    std::shared_ptr<const IntroGpuAssetsModel> _textures;
};

}  // namespace rez
