/*
 * Turns one configuration element into a collectible item and works out which picture atlases it
 * uses. The JSON is first copied into a temporary record whose field table names the expected
 * keys, and the values are then moved into the item. The owning location's token is kept, because
 * the atlas names are derived from it on each call.
 */
#include "app/models/vo/CollectionItem.hpp"

#include <nlohmann/json.hpp>

#include <array>
#include <utility>

#include "platform/vo/RecordType.hpp"

namespace rez {

namespace {

/// The "award" object of a collection element.
struct AwardList : ValueObject {
    std::vector<CollectionItem::Award> items;

    const RecordType& recordType() const override {
        // Built once, on the first call, and shared by every record of this type; the same holds
        // for the other field tables here.
        static const RecordType TYPE{"CollectionItem.AwardList", {RecordField::of("items", &AwardList::items)}};
        return TYPE;
    }
};

/// A collection element as the server configuration sends it.
struct CollectionElement : ValueObject {
    std::string id;
    std::string name;
    std::string image_token;
    int collect_order = 0;
    int display_order = 0;
    AwardList award;

    const RecordType& recordType() const override {
        static const RecordType TYPE{"CollectionItem",
                                     {
                                         RecordField::of("id", &CollectionElement::id),
                                         RecordField::of("name", &CollectionElement::name),
                                         RecordField::of("image_token", &CollectionElement::image_token),
                                         RecordField::of("collect_order", &CollectionElement::collect_order),
                                         RecordField::of("display_order", &CollectionElement::display_order),
                                         RecordField::of("award", &CollectionElement::award),
                                     }};
        return TYPE;
    }
};

struct Theme {
    std::string_view locationToken;
    std::string_view theme;
};
// Locations that borrow another theme's atlases. A token not listed here is its own theme, so a
// new location needs an entry only if it shares pictures.
constexpr std::array<Theme, 3> SHARED_THEMES{{{"aztec", "egypt"}, {"japanese", "greek"}, {"indian", "monet"}}};

}  // namespace

const RecordType& CollectionItem::Award::recordType() const {
    static const RecordType TYPE{"CollectionItem.Award",
                                 {RecordField::of("classId", &Award::classId), RecordField::of("value", &Award::value)}};
    return TYPE;
}

CollectionItem::CollectionItem(const nlohmann::json& element, std::string locationToken)
    : _locationToken(std::move(locationToken)) {
    CollectionElement record;
    // The token was moved into its member before the body runs, so the member is read here and not
    // the emptied parameter.
    record.copyAllPropertiesFromObject(element, _locationToken + "/collection");
    _id = std::move(record.id);
    _name = std::move(record.name);
    _imageToken = std::move(record.image_token);
    _collectOrder = record.collect_order;
    _displayOrder = record.display_order;
    // The list is made const and shared, which lets clones point to it without copying the awards.
    _awards = std::make_shared<const std::vector<Award>>(std::move(record.award.items));
}

// The token "aztec" gives "collections-egypt-small", while an unlisted "paris" gives
// "collections-paris-small".
std::string CollectionItem::smallAtlas() const { return "collections-" + imageLocationToken() + "-small"; }

std::string CollectionItem::bigAtlas() const { return "collections-" + imageLocationToken() + "-big"; }

std::shared_ptr<CollectionItem> CollectionItem::clone() const { return std::make_shared<CollectionItem>(*this); }

std::string_view CollectionItem::themeOf(std::string_view locationToken) {
    for (const Theme& shared : SHARED_THEMES) {
        if (shared.locationToken == locationToken) return shared.theme;
    }
    // This view points into the caller's own text, so it must not outlive it; imageLocationToken
    // copies it into a string for that reason.
    return locationToken;
}

}  // namespace rez
