#pragma once

#include <memory>

#include "app/models/intro/IIntroFactory.hpp"
#include "engine/display/Container.hpp"
#include "engine/display/Quad.hpp"
#include "engine/wiring/Wireable.hpp"

namespace rez::test {

/// A splash of the asked size, as plain as can be seen behind a screen: the purple room inside a gold rim.
/// It counts the splashes made.
class FakeIntroFactory final : public Wireable, public IIntroFactory {
public:
    static constexpr float RIM = 12;

    std::shared_ptr<Container> getIntro(double pWidth, double pHeight) const override {
        ++made;
        const auto w = static_cast<float>(pWidth);
        const auto h = static_cast<float>(pHeight);
        auto splash = std::make_shared<Container>();
        splash->addChild(std::make_shared<Quad>(w, h, 0xC79A2E));
        auto room = std::make_shared<Quad>(w - 2 * RIM, h - 2 * RIM, 0x3A1466);
        room->setPosition(RIM, RIM);
        splash->addChild(room);
        return splash;
    }

    mutable int made = 0;
};

}  // namespace rez::test
