#pragma once

#include <nlohmann/json_fwd.hpp>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/vo/ValueObject.hpp"

namespace rez {

/// One collectible item of a location: what it is, when it is won, where it sits in the album, what it gives,
/// whether the player holds it, and the theme whose atlases hold its pictures.
class CollectionItem {
public:
    /// One thing the item gives when won.
    struct Award : ValueObject {
        std::string classId;
        int value = 0;

        const RecordType& recordType() const override;
    };

    /// Reads one element of a location's collection; `locationToken` is the token of the location that owns it.
    CollectionItem(const nlohmann::json& element, std::string locationToken);

    /// Marks the item collected.
    void unlock() { _isLocked = false; }
    /// Marks the item not collected.
    void lock() { _isLocked = true; }

    const std::string& id() const { return _id; }
    const std::string& name() const { return _name; }
    /// Base name of its pictures: "_on" and "_off" in the small atlas, "_big" in the big one.
    const std::string& imageToken() const { return _imageToken; }
    int collectOrder() const { return _collectOrder; }
    int displayOrder() const { return _displayOrder; }
    const std::vector<Award>& awards() const { return *_awards; }
    /// True while the player does not hold the item.
    bool isLocked() const { return _isLocked; }
    /// The theme whose atlases hold its pictures.
    std::string imageLocationToken() const { return std::string(themeOf(_locationToken)); }

    /// The atlas of its "_on" and "_off" icons, and the atlas of its "_big" picture.
    std::string smallAtlas() const;
    std::string bigAtlas() const;

    /// A copy with the same collected flag; it shares the award list, which neither changes.
    std::shared_ptr<CollectionItem> clone() const;

    /// The theme of a location token: several locations draw their collections from one set of atlases.
    static std::string_view themeOf(std::string_view locationToken);

private:
    std::string _id;
    std::string _name;
    std::string _imageToken;
    int _collectOrder = 0;
    int _displayOrder = 0;
    std::shared_ptr<const std::vector<Award>> _awards;
    bool _isLocked = true;
    std::string _locationToken;
};

}  // namespace rez
