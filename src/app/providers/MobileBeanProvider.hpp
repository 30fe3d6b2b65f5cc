#pragma once

#include <memory>
#include <vector>

namespace rez {

class FramePump;
class WiringContainer;
struct RootServices;
struct RootSettings;

/// The one list of the game's long-lived components. Building it constructs every component in list order;
/// `registerAll` hands them to the container under their ids, together with the device's services by type.
class MobileBeanProvider {
public:
    MobileBeanProvider(RootServices& services, const RootSettings& settings);
    ~MobileBeanProvider();
    MobileBeanProvider(const MobileBeanProvider&) = delete;
    MobileBeanProvider& operator=(const MobileBeanProvider&) = delete;

    void registerAll(WiringContainer& container);
    /// The components' own work between frames (files being read and decoded), for the frame loop to poll.
    std::vector<FramePump*> pumps();

private:
    struct Components;
    RootServices& _services;
    std::unique_ptr<Components> _components;
};

}  // namespace rez
