#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/display/Texture.hpp"

namespace pugi {
class xml_document;
}

namespace rez {

/// Named regions of one texture, as a packer describes them, looked up by name or by prefix.
class TextureAtlas {
public:
    /// An atlas with no regions yet; `name` appears in diagnostics.
    TextureAtlas(std::shared_ptr<Texture> texture, std::string name = {});

    /// Reads a `<TextureAtlas>` description whose numbers are in the picture's pixels; none, with a
    /// log line, when the document is not such a description.
    static std::shared_ptr<TextureAtlas> fromXml(std::shared_ptr<Texture> texture, const pugi::xml_document& xml,
                                                 std::string name = {});

    /// Adds or replaces a region; rectangles are in the texture's units (stage pixels).
    void addRegion(std::string name, const Rect& region, std::optional<Rect> frame = std::nullopt);

    /// The region of that name. Asking for one that does not exist is a fault of the caller: it is
    /// logged as an ERROR line and gives none.
    std::shared_ptr<Texture> texture(std::string_view name) const;
    /// The region of that name, or none, without a log line: for callers that probe.
    std::shared_ptr<Texture> find(std::string_view name) const;
    /// Every region whose name starts with `prefix`, in name order (frames of an animation).
    std::vector<std::shared_ptr<Texture>> textures(std::string_view prefix = {}) const;
    std::vector<std::string> names(std::string_view prefix = {}) const;
    std::size_t size() const { return _regions.size(); }

    const std::shared_ptr<Texture>& baseTexture() const { return _texture; }
    const std::string& name() const { return _name; }

    /// Releases the GPU texture beneath every region; safe to call again.
    void dispose();

private:
    std::shared_ptr<Texture> _texture;
    std::string _name;
    std::map<std::string, std::shared_ptr<Texture>, std::less<>> _regions;
};

}  // namespace rez
