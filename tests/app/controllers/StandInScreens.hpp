#pragma once

#include <map>
#include <memory>

#include "app/managers/ViewManager.hpp"
#include "app/providers/IViewsProvider.hpp"
#include "engine/display/Container.hpp"
#include "engine/wiring/Wireable.hpp"

namespace rez::test {

/// A screen that knows its class, as the game's screens do, and shows nothing: where a test follows which screen
/// the game goes to, not what is on it.
class StandInScreen final : public Container {
public:
    explicit StandInScreen(const ClassDescriptor& screenClass) : _class(screenClass) {}
    const ClassDescriptor* classDescriptor() const override { return &_class; }

private:
    const ClassDescriptor& _class;
};

template <const ViewClass& C>
std::shared_ptr<DisplayObject> makeStandInScreen(const ViewParams& /*params*/) {
    return std::make_shared<StandInScreen>(C);
}

/// The four screens the game goes between, as stand-ins.
inline const ViewClass STAND_IN_LOADING{"tests::Loading", nullptr, false, &makeStandInScreen<STAND_IN_LOADING>};
inline const ViewClass STAND_IN_LOGIN{"tests::Login", nullptr, false, &makeStandInScreen<STAND_IN_LOGIN>};
inline const ViewClass STAND_IN_LOBBY{"tests::Lobby", nullptr, false, &makeStandInScreen<STAND_IN_LOBBY>};
inline const ViewClass STAND_IN_TABLE{"tests::Table", nullptr, false, &makeStandInScreen<STAND_IN_TABLE>};

/// The views catalogue of the stand-ins, registered as "ViewsProvider".
class StandInScreens final : public Wireable, public IViewsProvider {
public:
    const ViewClass* viewClass(ViewRole role) const override {
        static const std::map<ViewRole, const ViewClass*> classes = {{ViewRole::LoadingScreen, &STAND_IN_LOADING},
                                                                     {ViewRole::LoginScreen, &STAND_IN_LOGIN},
                                                                     {ViewRole::LobbyOneVsOneScreen, &STAND_IN_LOBBY},
                                                                     {ViewRole::GameScreen, &STAND_IN_TABLE}};
        const auto found = classes.find(role);
        return found == classes.end() ? nullptr : found->second;
    }
};

}  // namespace rez::test
