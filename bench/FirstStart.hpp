#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "ChildProcess.hpp"

namespace rez::bench {

/// The development server as it ships, in a process of its own, its books in `folder`, with the `switches` of its
/// command line besides; `address` becomes its base address. None when it does not start.
std::unique_ptr<ChildProcess> startDevServer(const std::filesystem::path& folder, std::string& address,
                                             const std::vector<std::string>& switches = {});

/// A first start of the game on the device whose storage is `storage`, in a process of its own so that what it
/// leaves in memory is not counted with what is measured next: a guest logs in, so that the device knows the player
/// and has every file, and the game is put away. False when the guest did not get in.
bool logGuestInApart(const std::string& address, const std::filesystem::path& storage);

}  // namespace rez::bench
