#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "app/views/common/AbstractWidget.hpp"
#include "engine/wiring/Inject.hpp"

namespace rez {

class BitmapFontTextField;
class IRemoteImageManager;
class IUploadedImages;
class Image;
class InventoryItem;
class Scale3ZoneButton;
class TextureAtlas;

/// An owned item's tile: the item's picture from the back end, a badge with how many the player holds when
/// more than one, a Use button and an arrow to the shop while the player holds any.
class InventoryItemView : public AbstractWidget {
public:
    /// The picture's box, in design pixels.
    static constexpr double ICON_WIDTH = 180;
    static constexpr double ICON_HEIGHT = 62;
    /// The largest count the badge writes.
    static constexpr int MAX_DISPLAY_VALUE = 99;

    InventoryItemView(std::string viewToken, std::shared_ptr<const InventoryItem> item);
    ~InventoryItemView() override;

    const std::shared_ptr<const InventoryItem>& data() const { return _item; }

    void postConstruct() override;
    void preDestroy() override;
    /// Shows another item: its picture is loaded afresh.
    void setModel(std::shared_ptr<const InventoryItem> item);

    const std::shared_ptr<Container>& icon() const { return _icon; }
    const std::shared_ptr<Image>& quantityBackground() const { return _quantityBackground; }
    const std::shared_ptr<BitmapFontTextField>& quantityText() const { return _quantityText; }
    const std::shared_ptr<Scale3ZoneButton>& useButton() const { return _useButton; }
    const std::shared_ptr<Image>& shopArrow() const { return _shopArrow; }

protected:
    virtual void createIcon();
    virtual void createQuantityBackground();
    virtual void createQuantityText();
    /// The picture has arrived in the holder.
    virtual void remoteImageLoadedEventHandler();

    /// Loads the picture of an uploaded-image id into the holder, fitted in a box of design pixels; an id
    /// without an address loads nothing.
    void loadPicture(std::string_view imageId, double width, double height);
    /// Puts the badge a share of the picture's width left of the tile's middle and writes the count on it.
    void placeBadge(int count);

    Inject<IRemoteImageManager> _remoteImages;
    Inject<IUploadedImages> _uploadedImages;
    std::shared_ptr<TextureAtlas> _coinsStore;
    std::shared_ptr<Container> _icon;
    std::shared_ptr<Image> _quantityBackground;
    std::shared_ptr<BitmapFontTextField> _quantityText;

private:
    std::shared_ptr<const InventoryItem> _item;
    std::shared_ptr<Scale3ZoneButton> _useButton;
    std::shared_ptr<Image> _shopArrow;
};

}  // namespace rez
