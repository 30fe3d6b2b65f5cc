#pragma once

#include <stdexcept>
#include <string>

namespace rez::pack {

/// A fault in the asset sources or the build's output: the message names the file and what is wrong with it.
class PackError : public std::runtime_error {
public:
    explicit PackError(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace rez::pack
