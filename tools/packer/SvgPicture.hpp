#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/image/Bitmap.hpp"

namespace pugi {
class xml_document;
}

namespace rez::pack {

/// One region's picture: an SVG document whose root gives its size in whole design pixels, with the shared
/// definitions put in before it is drawn at a density's scale.
class SvgPicture {
public:
    /// Reads the document; throws when it is no SVG or its size is missing or not whole. `origin` names it in messages.
    SvgPicture(const std::string& text, std::string origin);
    ~SvgPicture();
    SvgPicture(SvgPicture&&) noexcept;
    SvgPicture& operator=(SvgPicture&&) noexcept;

    int designWidth() const { return _width; }
    int designHeight() const { return _height; }
    const std::string& origin() const { return _origin; }

    /// Puts copies of every shared definition into the document's own definitions, then throws when the document
    /// refers to an id that neither it nor they define: the drawing library would leave such a fill out unseen.
    void addDefinitions(const std::vector<const pugi::xml_document*>& shared);
    /// Draws it `scale` art pixels to the design pixel, into a bitmap of its size rounded up to whole pixels.
    Bitmap render(double scale) const;

private:
    std::unique_ptr<pugi::xml_document> _document;
    std::string _origin;
    int _width = 0;
    int _height = 0;
};

}  // namespace rez::pack
