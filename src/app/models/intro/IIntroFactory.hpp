#pragma once

#include <memory>

namespace rez {

class Container;

/// The maker of the splash picture on the GPU display ("IntroFactory"), which the loading and the login screens
/// show under everything else, placed exactly where the native splash was.
class IIntroFactory {
public:
    virtual ~IIntroFactory() = default;

    /// A new splash for a `pWidth` x `pHeight` screen, without the progress bar.
    virtual std::shared_ptr<Container> getIntro(double pWidth, double pHeight) const = 0;
};

}  // namespace rez
