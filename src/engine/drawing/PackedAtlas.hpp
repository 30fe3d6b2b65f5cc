#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/display/Texture.hpp"

namespace rez {

/// One texture holding several named pictures, packed at run time, each a region of it.
class PackedAtlas {
public:
    struct Entry {
        std::string name;
        Rect region;  // in the texture's own units
        std::shared_ptr<Texture> texture;
    };

    PackedAtlas(std::shared_ptr<Texture> texture, std::vector<Entry> entries)
        : _texture(std::move(texture)), _entries(std::move(entries)) {}

    const std::shared_ptr<Texture>& texture() const { return _texture; }
    /// In the order the pictures were added.
    const std::vector<Entry>& entries() const { return _entries; }
    /// The region of that name; none if there is none.
    std::shared_ptr<Texture> region(std::string_view name) const {
        for (const Entry& entry : _entries)
            if (entry.name == name) return entry.texture;
        return nullptr;
    }

private:
    std::shared_ptr<Texture> _texture;
    std::vector<Entry> _entries;
};

}  // namespace rez
