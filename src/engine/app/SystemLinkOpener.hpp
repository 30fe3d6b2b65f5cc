#pragma once

#include <sys/types.h>

#include <vector>

#include "engine/services/ILinkOpener.hpp"

namespace rez {

/// The desktop's opener for links: the system's "xdg-open" ("open" on a Mac), started directly with the link as
/// its one argument, never through a shell. Openers that have finished are collected at the next link and when
/// this object goes, so none is left behind as a zombie.
class SystemLinkOpener final : public ILinkOpener {
public:
    SystemLinkOpener() = default;
    ~SystemLinkOpener() override;
    SystemLinkOpener(const SystemLinkOpener&) = delete;
    SystemLinkOpener& operator=(const SystemLinkOpener&) = delete;

protected:
    bool launch(const std::string& link) override;

private:
    void collectFinished();

    std::vector<pid_t> _running;
};

}  // namespace rez
