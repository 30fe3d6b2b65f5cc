#pragma once

#include <string>
#include <vector>

#include "engine/services/ILinkOpener.hpp"

namespace rez::test {

/// A link opener that writes down the links it is given to open, after the same check as the system's.
class RecordingLinkOpener final : public ILinkOpener {
public:
    std::vector<std::string> opened;

protected:
    bool launch(const std::string& link) override {
        opened.push_back(link);
        return true;
    }
};

}  // namespace rez::test
