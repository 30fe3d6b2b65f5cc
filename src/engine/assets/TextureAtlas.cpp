/*
 * Cuts one texture into named regions, read from an XML description or added by hand. fromXml
 * converts each entry from picture pixels to stage pixels and passes it to addRegion, which makes
 * a texture that draws from the shared base. The regions sit in a sorted map, which serves both
 * lookups by exact name and walks by prefix. Disposal goes through the base texture, so it affects
 * all regions together.
 */
#include "engine/assets/TextureAtlas.hpp"

#include <pugixml.hpp>

#include "engine/core/EngineLog.hpp"

namespace rez {

TextureAtlas::TextureAtlas(std::shared_ptr<Texture> texture, std::string name)
    : _texture(std::move(texture)), _name(std::move(name)) {}

std::shared_ptr<TextureAtlas> TextureAtlas::fromXml(std::shared_ptr<Texture> texture, const pugi::xml_document& xml,
                                                    std::string name) {
    const pugi::xml_node root = xml.child("TextureAtlas");
    // Both a wrong root and a missing texture end here with the same log line; the caller has to
    // check for null.
    if (!root || !texture) {
        EngineLog::error("TextureAtlas", "\"{}\" is not a texture atlas description", name);
        return nullptr;
    }
    auto atlas = std::make_shared<TextureAtlas>(std::move(texture), std::move(name));
    // The description counts the picture's pixels; regions are kept in stage pixels.
    const float scale = atlas->_texture->scale();
    for (pugi::xml_node sub : root.children("SubTexture")) {
        const std::string regionName = sub.attribute("name").as_string();
        if (regionName.empty()) {
            EngineLog::warn("TextureAtlas", "a region of \"{}\" has no name and is left out", atlas->_name);
            continue;
        }
        // At a scale of 2, an entry with x 64 and width 128 becomes x 32 and width 64. Missing
        // attributes read as 0.
        const Rect region{sub.attribute("x").as_float() / scale, sub.attribute("y").as_float() / scale,
                          sub.attribute("width").as_float() / scale, sub.attribute("height").as_float() / scale};
        std::optional<Rect> frame;
        // A frame needs both its width and height; without them the region is passed on with none.
        // Its offsets may be absent and then count as 0.
        if (sub.attribute("frameWidth") && sub.attribute("frameHeight")) {
            frame = Rect{sub.attribute("frameX").as_float() / scale, sub.attribute("frameY").as_float() / scale,
                         sub.attribute("frameWidth").as_float() / scale, sub.attribute("frameHeight").as_float() / scale};
        }
        atlas->addRegion(regionName, region, frame);
    }
    return atlas;
}

void TextureAtlas::addRegion(std::string name, const Rect& region, std::optional<Rect> frame) {
    // A repeated name replaces the earlier region, so the last entry in a description wins.
    // Textures already handed out for the old one stay with their holders.
    _regions.insert_or_assign(std::move(name), Texture::region(_texture, region, frame));
}

std::shared_ptr<Texture> TextureAtlas::find(std::string_view name) const {
    auto it = _regions.find(name);
    return it == _regions.end() ? nullptr : it->second;
}

std::shared_ptr<Texture> TextureAtlas::texture(std::string_view name) const {
    auto texture = find(name);
    if (!texture) EngineLog::error("TextureAtlas", "no region \"{}\" in atlas \"{}\"", name, _name);
    return texture;
}

std::vector<std::shared_ptr<Texture>> TextureAtlas::textures(std::string_view prefix) const {
    std::vector<std::shared_ptr<Texture>> result;
    // Matching names are neighbours in the map, so the first mismatch ends the walk. The order is
    // by character, not by number: "run_10" comes before "run_2", so frame numbers need leading
    // zeros to play in order.
    for (auto it = _regions.lower_bound(prefix); it != _regions.end() && it->first.starts_with(prefix); ++it) {
        result.push_back(it->second);
    }
    return result;
}

std::vector<std::string> TextureAtlas::names(std::string_view prefix) const {
    std::vector<std::string> result;
    for (auto it = _regions.lower_bound(prefix); it != _regions.end() && it->first.starts_with(prefix); ++it) {
        result.push_back(it->first);
    }
    return result;
}

void TextureAtlas::dispose() {
    // The regions stay in the map, so lookups still find them after this, but the texture beneath
    // them has been released.
    if (_texture) _texture->release();
}

}  // namespace rez
