#pragma once

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <vector>

#include "engine/display/Texture.hpp"

namespace rez::button_parts {

/// Buttons refuse to be made without the picture of their up look.
template <class T>
const T& required(const T& upState) {
    if (!upState) throw std::invalid_argument("Texture 'upState' cannot be null");
    return upState;
}

/// Releases each texture once, however many looks it served.
inline void releaseOnce(std::vector<std::shared_ptr<Texture>> textures) {
    std::vector<Texture*> done;
    for (const auto& texture : textures) {
        if (!texture || std::find(done.begin(), done.end(), texture.get()) != done.end()) continue;
        done.push_back(texture.get());
        texture->release();
    }
}

}  // namespace rez::button_parts
