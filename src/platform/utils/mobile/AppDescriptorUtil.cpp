/*
 * Reads the application version and the iOS property list from an XML application descriptor. The
 * constructor does all the reading: it loads the file, takes the version, then parses the embedded
 * property list and converts it to JSON, which fbAppId later queries. Problems with the file, its
 * XML or the property list surface as AppDescriptorError.
 */
#include "platform/utils/mobile/AppDescriptorUtil.hpp"

#include <nlohmann/json.hpp>
#include <pugixml.hpp>

#include <vector>

#include "platform/services/filesystem/FileSystemService.hpp"

namespace rez {

namespace {

// Keeps elements only, because convert pairs keys and values by position and stray text between
// them would shift the pairs.
std::vector<pugi::xml_node> elementsOf(const pugi::xml_node& parent) {
    std::vector<pugi::xml_node> elements;
    for (const pugi::xml_node& child : parent.children()) {
        if (child.type() == pugi::node_element) elements.push_back(child);
    }
    return elements;
}

// Recurses through arrays and dictionaries. Only the kinds tested here are accepted; any other
// element, an integer for example, throws and so fails the whole descriptor.
nlohmann::json convert(const pugi::xml_node& element) {
    const std::string_view kind = element.name();
    if (kind == "string") return element.text().get();
    if (kind == "true") return true;
    if (kind == "false") return false;
    if (kind == "array") {
        nlohmann::json list = nlohmann::json::array();
        for (const pugi::xml_node& child : elementsOf(element)) list.push_back(convert(child));
        return list;
    }
    if (kind == "dict") {
        nlohmann::json map = nlohmann::json::object();
        const std::vector<pugi::xml_node> children = elementsOf(element);
        // Children come in pairs: a key element "A" followed by a true element gives {"A": true}.
        // With three children, the third has no partner and throws. A repeated key keeps its last
        // value.
        for (std::size_t i = 0; i < children.size(); i += 2) {
            if (std::string_view(children[i].name()) != "key") throw AppDescriptorError("Element must be key!");
            if (i + 1 == children.size()) throw AppDescriptorError("No such element!");
            map[children[i].text().get()] = convert(children[i + 1]);
        }
        return map;
    }
    throw AppDescriptorError("No such element!");
}

}  // namespace

AppDescriptorUtil::AppDescriptorUtil(const std::filesystem::path& descriptorFile) {
    std::string text;
    try {
        text = FileSystemService::readFromFile(descriptorFile);
    } catch (const FileError& error) {
        throw AppDescriptorError(std::string("application descriptor: ") + error.what());
    }
    pugi::xml_document descriptor;
    const pugi::xml_parse_result parsed = descriptor.load_string(text.c_str());
    if (!parsed) throw AppDescriptorError("application descriptor " + descriptorFile.string() + ": " + parsed.description());
    const pugi::xml_node application = descriptor.child("application");
    // pugixml returns a null node for a missing child, and looking up a child of that is allowed,
    // so this one check also covers a missing application element.
    const pugi::xml_node version = application.child("versionNumber");
    if (!version) throw AppDescriptorError("application descriptor " + descriptorFile.string() + " has no versionNumber");
    appVersion = version.text().get();

    // The property list is kept as text inside its element; read as a list of elements, it is one dictionary.
    pugi::xml_document properties;
    // If either element is missing the text is empty, the wrapped list is an empty dictionary, and
    // construction succeeds; only fbAppId then fails.
    const std::string additions = application.child("ios").child("InfoAdditions").text().get();
    // The additions are a row of sibling elements; the wrapper gives them the single root that
    // convert starts from.
    const std::string wrapped = "<dict>" + additions + "</dict>";
    const pugi::xml_parse_result read = properties.load_string(wrapped.c_str());
    if (!read) throw AppDescriptorError(std::string("application descriptor property list: ") + read.description());
    _iosProperties = std::make_unique<nlohmann::json>(convert(properties.first_child()));
}

AppDescriptorUtil::~AppDescriptorUtil() = default;

std::string AppDescriptorUtil::fbAppId() const {
    const nlohmann::json& properties = *_iosProperties;
    std::string fromScheme;
    const auto types = properties.find("CFBundleURLTypes");
    // Each test guards the next access, so a list of another shape leaves fromScheme empty and
    // ends in the error below.
    if (types != properties.end() && types->is_array() && !types->empty() && types->front().is_object()) {
        const auto schemes = types->front().find("CFBundleURLSchemes");
        if (schemes != types->front().end() && schemes->is_array() && !schemes->empty() && schemes->front().is_string()) {
            fromScheme = schemes->front().get<std::string>();
            // Drops the first two characters whatever they are: "fb123" gives "123". A scheme of
            // two characters or fewer becomes empty and is refused below.
            fromScheme.erase(0, std::min<std::size_t>(2, fromScheme.size()));
        }
    }
    const auto id = properties.find("FacebookAppID");
    // The id is returned only when both entries are present and agree, so "fb123" needs a
    // FacebookAppID of "123".
    if (fromScheme.empty() || id == properties.end() || !id->is_string() || *id != fromScheme) {
        throw AppDescriptorError("FacebookAppID inside app-xml doesn't match CFBundleURLSchemes!");
    }
    return fromScheme;
}

}  // namespace rez
