/*
 * Holds an SVG document as an editable tree and turns it into pixels at a chosen scale.
 * Construction parses the text, demands whole design sizes and fills in the root attributes that
 * drawing relies on. Shared definitions are then copied into the tree and its references checked,
 * before render hands the serialised tree to librsvg and copies the Cairo surface into a bitmap.
 * Rendering leaves the tree unchanged, so one picture can be drawn at several scales. Faults are
 * thrown as PackError with the origin in front.
 */
#include "SvgPicture.hpp"

#include <cairo.h>
#include <librsvg/rsvg.h>
#include <pugixml.hpp>

#include <fmt/format.h>
#include <charconv>
#include <cmath>
#include <regex>
#include <set>
#include <sstream>

#include "PackError.hpp"
#include "engine/drawing/CairoPixels.hpp"

namespace rez::pack {

namespace {

constexpr const char* SVG_NAMESPACE = "http://www.w3.org/2000/svg";
constexpr const char* XLINK_NAMESPACE = "http://www.w3.org/1999/xlink";

// A size given as a plain number or in "px", whole and above zero.
int wholeDesignSize(const pugi::xml_node& root, const char* attribute, const std::string& origin) {
    const pugi::xml_attribute given = root.attribute(attribute);
    if (!given) throw PackError(fmt::format("{}: the root <svg> has no {}", origin, attribute));
    std::string_view text = given.value();
    // The unit is removed first because the number must then fill the whole text: "64px" gives 64,
    // while "50%" stops at the percent sign and is refused.
    if (text.ends_with("px")) text.remove_suffix(2);
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Written as a negation so that NaN, which compares false with everything, is refused along
    // with zero and negative sizes.
    if (error != std::errc() || end != text.data() + text.size() || !(value > 0)) {
        throw PackError(fmt::format("{}: {} \"{}\" is not a size in design pixels", origin, attribute, given.value()));
    }
    if (value != std::floor(value)) {
        throw PackError(fmt::format("{}: {} \"{}\" is not a whole number of design pixels", origin, attribute, given.value()));
    }
    return static_cast<int>(value);
}

// Visits the children of the node it is given, not the node itself; starting from the document
// therefore includes the root element.
void collectIds(const pugi::xml_node& node, std::set<std::string>& ids) {
    for (const pugi::xml_node& child : node.children()) {
        if (const pugi::xml_attribute id = child.attribute("id")) ids.insert(id.value());
        collectIds(child, ids);
    }
}

// "url(#gold-face)" in any attribute (a style included), and "#coin-shape" in href or xlink:href.
void collectReferences(const pugi::xml_node& node, std::set<std::string>& references) {
    // The first group captures the bare id, with or without quotes around it. One attribute may
    // hold several references, so the loop below goes through all matches.
    static const std::regex URL_REFERENCE(R"(url\(\s*['"]?#([^)'"\s]+))");
    for (const pugi::xml_node& child : node.children()) {
        for (const pugi::xml_attribute& attribute : child.attributes()) {
            const std::string value = attribute.value();
            const std::string_view name = attribute.name();
            // Only references within the document count; an href that does not start with "#",
            // such as embedded picture data, is passed over.
            if ((name == "href" || name == "xlink:href") && value.starts_with('#')) references.insert(value.substr(1));
            for (std::sregex_iterator it(value.begin(), value.end(), URL_REFERENCE), end; it != end; ++it)
                references.insert((*it)[1].str());
        }
        collectReferences(child, references);
    }
}

}  // namespace

SvgPicture::SvgPicture(const std::string& text, std::string origin)
    : _document(std::make_unique<pugi::xml_document>()), _origin(std::move(origin)) {
    const pugi::xml_parse_result parsed = _document->load_string(text.c_str());
    if (!parsed) {
        throw PackError(fmt::format("{}: not readable SVG: {} at offset {}", _origin, parsed.description(), parsed.offset));
    }
    pugi::xml_node root = _document->document_element();
    if (std::string_view(root.name()) != "svg") throw PackError(fmt::format("{}: the root element is not <svg>", _origin));
    _width = wholeDesignSize(root, "width", _origin);
    _height = wholeDesignSize(root, "height", _origin);
    // Without a view box the drawing would not follow the scale.
    if (!root.attribute("viewBox")) root.append_attribute("viewBox") = fmt::format("0 0 {} {}", _width, _height).c_str();
    if (!root.attribute("xmlns")) root.append_attribute("xmlns") = SVG_NAMESPACE;
    // Copied definitions may use xlink:href even where the picture does not, and the prefix must
    // be declared on an element around them. append_copy brings over the definitions, not the
    // declarations on their old root.
    if (!root.attribute("xmlns:xlink")) root.append_attribute("xmlns:xlink") = XLINK_NAMESPACE;
}

// Defaulted here, where the XML document type is complete, as destroying the owned document
// requires. A picture that was moved from no longer has a document and must not be drawn or
// extended.
SvgPicture::~SvgPicture() = default;
SvgPicture::SvgPicture(SvgPicture&&) noexcept = default;
SvgPicture& SvgPicture::operator=(SvgPicture&&) noexcept = default;

// Meant to run once per picture, before render: each further call with shared documents would copy
// their definitions in again. With an empty list it only checks the references.
void SvgPicture::addDefinitions(const std::vector<const pugi::xml_document*>& shared) {
    pugi::xml_node root = _document->document_element();
    if (!shared.empty()) {
        // First in the document, so that anything of the picture's own draws over nothing of them.
        pugi::xml_node defs = root.prepend_child("defs");
        // Takes what lies inside the <defs> elements directly below each shared root; other
        // content of those documents is left out.
        for (const pugi::xml_document* document : shared)
            for (const pugi::xml_node& source : document->document_element().children("defs"))
                for (const pugi::xml_node& definition : source.children()) defs.append_copy(definition);
    }
    // Collected after the copying, so that shared ids count as defined and references between the
    // shared definitions are checked as well.
    std::set<std::string> ids, references;
    collectIds(*_document, ids);
    collectReferences(*_document, references);
    for (const std::string& reference : references) {
        if (!ids.contains(reference)) {
            throw PackError(
                fmt::format("{}: refers to \"#{}\", which neither it nor the shared definitions define", _origin, reference));
        }
    }
}

Bitmap SvgPicture::render(double scale) const {
    std::ostringstream serialised;
    // Raw format adds no indentation or line breaks, which could otherwise show up as spaces in
    // text elements.
    _document->save(serialised, "", pugi::format_raw);
    const std::string text = serialised.str();

    GError* error = nullptr;
    RsvgHandle* handle = rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(text.data()), text.size(), &error);
    if (handle == nullptr) {
        // The message belongs to the error object, so it is copied before that is freed.
        const std::string reason = error != nullptr ? error->message : "unknown error";
        if (error != nullptr) g_error_free(error);
        throw PackError(fmt::format("{}: the SVG cannot be read: {}", _origin, reason));
    }
    // The bitmap is rounded up while the viewport below keeps the exact size: a width of 33 at
    // scale 0.5 gives 17 pixels for a drawing 16.5 wide. The art is not stretched, and its last
    // column is half covered.
    const int width = static_cast<int>(std::ceil(_width * scale));
    const int height = static_cast<int>(std::ceil(_height * scale));
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    cairo_t* cairo = cairo_create(surface);
    const RsvgRectangle viewport{0, 0, _width * scale, _height * scale};
    const bool drawn = rsvg_handle_render_document(handle, cairo, &viewport, &error) != FALSE;
    // The context and the handle are finished with whether or not drawing succeeded; the surface
    // is kept, since the successful path still reads it.
    cairo_destroy(cairo);
    g_object_unref(handle);
    if (!drawn) {
        const std::string reason = error != nullptr ? error->message : "unknown error";
        if (error != nullptr) g_error_free(error);
        cairo_surface_destroy(surface);
        throw PackError(fmt::format("{}: the SVG cannot be drawn: {}", _origin, reason));
    }
    cairo_surface_flush(surface);
    Bitmap bitmap(width, height);
    // The stride comes from Cairo, which chooses the length of a row in memory itself.
    CairoPixels::toBitmap(cairo_image_surface_get_data(surface), cairo_image_surface_get_stride(surface), bitmap);
    cairo_surface_destroy(surface);
    return bitmap;
}

}  // namespace rez::pack
