/*
 * Draws one friend of the grid as a cell and lets a tap toggle whether that friend is chosen. Only
 * the backgrounds are the cell's own children; the frame, checkbox, picture and name stand on
 * layers shared with the other cells, so the cell has to show, move and remove them itself. A new
 * record comes in through `updateData` and `bind` fills the pieces from it, while `followCell`
 * puts them where the cell stands, again at every render. A picture that is not in the cache is
 * requested, and its answer is matched with the friend shown by then.
 */
#include "app/views/common/popups/messagecenter/FriendRequestItem.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include "app/models/vo/UserFriendVO.hpp"
#include "app/views/common/UiFactory.hpp"
#include "app/views/common/popups/messagecenter/EnergyRequestFriendVO.hpp"
#include "engine/assets/TextureAtlas.hpp"
#include "engine/core/Numbers.hpp"
#include "engine/display/Image.hpp"
#include "engine/text/BitmapFont.hpp"
#include "engine/text/BitmapFontTextField.hpp"
#include "engine/text/BitmapTextLayout.hpp"
#include "engine/text/Utf8.hpp"
#include "platform/enums/AtlasEnum.hpp"
#include "platform/enums/FontsEnum.hpp"
#include "platform/managers/common/FacebookImageData.hpp"
#include "platform/managers/common/IAssetsManager.hpp"
#include "platform/managers/common/RemoteAvatarManager.hpp"
#include "platform/ui/ButtonStates.hpp"
#include "platform/utils/common/Arabic.hpp"
#include "platform/utils/common/CacheUtil.hpp"
#include "platform/utils/common/TextureUtil.hpp"
#include "platform/utils/common/logging/Logging.hpp"

namespace rez {

namespace {

constexpr std::string_view ELLIPSIS = "\u2026";

/// Whether the font draws every character of the text; a line break draws nothing and needs no glyph.
bool fontCovers(const BitmapFont& font, const std::string& text) {
    for (const char32_t c : decodeUtf8(text)) {
        // Spaces are passed over like line breaks, and an empty text counts as covered, so a
        // friend without a name stays with the plain text field.
        if (c != '\n' && c != ' ' && font.glyph(c) == nullptr) return false;
    }
    return true;
}

// Measures with no limit on width, so the text is never wrapped and its whole length on one line
// comes back.
float lineWidth(const BitmapFont& font, const std::string& line, float size) {
    BitmapTextOptions options;
    options.fontSize = size;
    options.autoSize = TextAutoSize::Both;
    constexpr float UNLIMITED = std::numeric_limits<float>::infinity();
    // The drawn extent, not the advance: the field breaks a line whose last letter reaches past its box.
    const BitmapTextLayout layout = BitmapTextLayout::arrange(font, line, UNLIMITED, UNLIMITED, options);
    return std::max(layout.width, layout.textBounds.right());
}

/// A word too long for the name's box loses its end to an ellipsis, rather than breaking onto a line of its own.
std::string fitLine(const BitmapFont& font, const std::string& line, float size, float room) {
    if (lineWidth(font, line, size) <= room) return line;
    // Shortening works on whole characters rather than bytes, so a letter of several UTF-8 bytes
    // is never cut in half.
    std::u32string codes = decodeUtf8(line);
    while (!codes.empty()) {
        codes.pop_back();
        std::string shortened = encodeUtf8(codes) + std::string(ELLIPSIS);
        if (lineWidth(font, shortened, size) <= room) return shortened;
    }
    // Reached when even the ellipsis alone is wider than the room; it is returned all the same, so
    // the result can be too wide but is never empty.
    return std::string(ELLIPSIS);
}

}  // namespace

FriendRequestItem::FriendRequestItem(std::string viewToken, std::shared_ptr<EnergyRequestFriendVO> record, double needWidth,
                                     double needHeight, std::shared_ptr<Container> avatarBgLayer,
                                     std::shared_ptr<Container> avatarLayer, std::shared_ptr<Container> nameLayer)
    : AbstractWidget(std::move(viewToken)),
      _remoteAvatarManager(this, "RemoteAvatarManager"),
      _record(std::move(record)),
      _needWidth(needWidth),
      _needHeight(needHeight),
      _avatarBgLayer(std::move(avatarBgLayer)),
      _avatarLayer(std::move(avatarLayer)),
      _nameLayer(std::move(nameLayer)) {}

FriendRequestItem::~FriendRequestItem() = default;

// Keeps the first two words, one to a line, and skips the empty words that doubled spaces make.
// "Anna  Maria Lopez" gives "Anna", then an empty word that is dropped, then "Maria", and stops
// there with "Anna\nMaria". A name of spaces alone gives an empty string.
std::string FriendRequestItem::nameLines(const std::string& name) {
    std::vector<std::string> words;
    std::size_t start = 0;
    while (words.size() < 2 && start <= name.size()) {
        const std::size_t space = name.find(' ', start);
        const std::string word = name.substr(start, space == std::string::npos ? std::string::npos : space - start);
        if (!word.empty()) words.push_back(word);
        if (space == std::string::npos) break;
        start = space + 1;
    }
    if (words.empty()) return {};
    return words.size() == 1 ? words[0] : words[0] + "\n" + words[1];
}

void FriendRequestItem::postConstruct() {
    AbstractWidget::postConstruct();
    const auto atlas = _assetManager->getTextureAtlas(AtlasEnum::MESSAGE_CENTER_POPUP);
    // Without the atlas the cell makes no pieces and listens for no touches.
    if (!atlas) return;
    const double sf = *_sf;
    const auto cellWidth = static_cast<float>(_needWidth);
    const auto cellHeight = static_cast<float>(_needHeight);

    _normalBg = std::make_shared<Image>(atlas->texture("message-item-bkg"));
    _normalBg->setWidth(cellWidth);
    _normalBg->setHeight(cellHeight);
    addChild(_normalBg);

    // Each piece starts hidden, because it has no place until `followCell` has run, and takes no
    // touches, so that taps are left to the cell itself.
    const auto piece = [](std::shared_ptr<DisplayObject> object, Container& layer) {
        object->setTouchable(false);
        object->setVisible(false);
        layer.addChild(object);
    };
    _frame = std::make_shared<Image>(atlas->texture("user-avatar-frame"));
    _frame->setScale(FRAME_SCALE);
    piece(_frame, *_avatarBgLayer);
    _checkOff = std::make_shared<Image>(atlas->texture("checkbox-big-off"));
    // Both check pictures turn on their middle, so one position serves them both and the mark lies
    // exactly over the box.
    _checkOff->setPivot(_checkOff->width() / 2, _checkOff->height() / 2);
    piece(_checkOff, *_avatarBgLayer);
    _checkOn = std::make_shared<Image>(atlas->texture("checkbox-big-on"));
    _checkOn->setPivot(_checkOn->width() / 2, _checkOn->height() / 2);
    piece(_checkOn, *_avatarBgLayer);
    _pictureHolder = std::make_shared<Container>();
    piece(_pictureHolder, *_avatarLayer);

    // With no font there is no text field either, and `showName` then draws every name as a
    // picture.
    _font = _assetManager->getBitmapFont(AtlasEnum::FACEBOOK_NAMES_FONT);
    if (_font) {
        // The box is as tall as the cell and centres its text, so placing it at the cell's top
        // edge is enough to centre one line or two.
        _name = std::make_shared<BitmapFontTextField>(static_cast<float>(NAME_WIDTH * sf), cellHeight, "", _font,
                                                      static_cast<float>(NAME_SIZE * sf));
        _name->setHAlign(TextAlign::Left);
        _name->setVAlign(VerticalAlign::Center);
        piece(_name, *_nameLayer);
    }
    listen(_touches, DisplayEvents::TOUCH, [this](const TouchEvent& event) { onTouch(event); });
    // Shows the record given to the constructor, or a later one that `updateData` stored while the
    // cell was not yet built.
    bind();
}

void FriendRequestItem::preDestroy() {
    // Touches and picture answers are cut off first, so neither can reach the cell while its
    // pieces are being taken apart.
    _touches.endRegistrations();
    _pictureRequest.endRegistrations();
    // The url is set only while a picture is awaited; loading, failing and rebinding all clear it,
    // so a finished request is not cancelled here.
    if (!_awaitedUrl.empty() && _remoteAvatarManager) {
        const UserFriendVO* bound = friendOf(_record);
        _remoteAvatarManager->cancelLoading(_awaitedUrl, bound ? bound->name : std::string());
    }
    _awaitedUrl.clear();
    emptyHolder();
    dropScriptName();
    // These stand on the popup's layers, not under the cell, so removing the cell would leave them
    // on screen.
    for (const std::shared_ptr<DisplayObject>& piece :
         std::vector<std::shared_ptr<DisplayObject>>{_pictureHolder, _name, _frame, _checkOff, _checkOn}) {
        if (piece) piece->removeFromParent();
    }
    if (_name) _name->dispose();
    _pictureHolder.reset();
    _name.reset();
    _frame.reset();
    _checkOff.reset();
    _checkOn.reset();
    _fakeBg.reset();
    _normalBg.reset();
    _font.reset();
    AbstractWidget::preDestroy();
}

// Gives null both for an empty place in the row and for a record with no friend, so callers test
// for one case only. The pointer is borrowed from the record and lasts no longer than the friend
// it holds.
const UserFriendVO* FriendRequestItem::friendOf(const std::shared_ptr<EnergyRequestFriendVO>& record) const {
    return record ? record->userFriendVO().get() : nullptr;
}

void FriendRequestItem::updateData(std::shared_ptr<EnergyRequestFriendVO> record) {
    if (!built()) {
        // Not placed yet: the record is shown once the cell is built.
        _record = std::move(record);
        return;
    }
    emptyHolder();
    // Both pointers look into records, so the old record must stay in `_record` until the
    // cancelling below has read its url and name.
    const UserFriendVO* before = friendOf(_record);
    const UserFriendVO* after = friendOf(record);
    if (before != nullptr && after != nullptr && !after->isFake && before->userAvatar &&
        after->userAvatar != before->userAvatar) {
        // The earlier friend's picture is no longer wanted here; one already on its way still lands in the cache.
        _remoteAvatarManager->cancelLoading(*before->userAvatar, before->name);
    }
    _record = std::move(record);
    bind();
}

// Fills the cell from the current record, and can be run again for each new one. The order matters
// at the end: visibility is set before `showCheck` and `followCell`, which both read it, and the
// name is made before `followCell`, which has to place it.
void FriendRequestItem::bind() {
    if (!built()) return;
    // Drops the callbacks of the previous record's request before a new one can be made under the
    // same owner.
    _pictureRequest.endRegistrations();
    _awaitedUrl.clear();
    const UserFriendVO* shown = friendOf(_record);
    if (shown == nullptr) {
        // Hiding the cell does not reach the pieces on the shared layers, so `followCell` is
        // called to hide those as well.
        setVisible(false);
        followCell();
        return;
    }
    showName(shown->name);
    if (shown->isFake) {
        // For a fake friend the avatar field holds the name of an atlas region, not a url, so
        // nothing is loaded.
        showFake(shown->userAvatar.value_or(std::string()));
    } else {
        dropFake();
        if (const auto& url = shown->userAvatar; url && !url->empty()) {
            // A cached picture is shown at once and leaves `_awaitedUrl` empty, so there is
            // nothing to cancel later.
            if (const auto cached = CacheUtil::readPicture(*url)) {
                showPicture(cached);
            } else {
                _awaitedUrl = *url;
                const std::int32_t side = truncateToInt(PICTURE_SIDE * *_sf);
                _remoteAvatarManager->getImage(
                    side, side, *url, _pictureRequest, [this](FacebookImageData& request) { onPictureLoaded(request); },
                    [this](FacebookImageData& request) { onPictureFailed(request); });
            }
        }
    }
    setVisible(true);
    showCheck();
    followCell();
}

void FriendRequestItem::showName(const std::string& fullName) {
    // The previous friend's name may have been drawn as a picture; it goes first, whichever way
    // the new name is drawn.
    dropScriptName();
    const double sf = *_sf;
    const std::string lines = nameLines(fullName);
    if (_font && fontCovers(*_font, lines)) {
        const auto size = static_cast<float>(NAME_SIZE * sf);
        // A pixel to spare, so that rounding at the smaller densities never pushes a letter onto a line of its own.
        const auto room = static_cast<float>(NAME_WIDTH * sf) - 1;
        // Each line is fitted by itself, so a long surname loses its end while a short first name
        // above it stays whole.
        std::string fitted;
        std::size_t start = 0;
        while (start <= lines.size()) {
            const std::size_t end = lines.find('\n', start);
            if (!fitted.empty()) fitted += '\n';
            fitted +=
                fitLine(*_font, lines.substr(start, end == std::string::npos ? std::string::npos : end - start), size, room);
            if (end == std::string::npos) break;
            start = end + 1;
        }
        _name->setText(fitted);
        return;
    }
    // Scripts the names' font lacks (Arabic, Hebrew, the scripts of Asia) are drawn by the text engine, which also
    // sets right-to-left words in their order; the picture is shrunk to the name's box when it is wider.
    if (_name) _name->setText("");
    GradientTextLook look;
    const std::string shaped = Arabic::fix(lines);
    // The font is chosen from the shaped text, not the original, because the shaped characters are
    // the ones that get drawn.
    look.font = std::string(FontsEnum::chooseFontByString(shaped));
    look.size = NAME_SIZE * sf;
    look.colors = {0xFFFFFF};
    look.bold = true;
    look.filters = {GlowFilter{0x1E1A24, 0.85f, static_cast<float>(2 * sf), static_cast<float>(2 * sf), 4}};
    _scriptName = std::make_shared<Image>(_textureUtil->createGradientedText(shaped, look));
    // The pivot is the middle of the left edge, which is why `followCell` adds half the cell's
    // height for this picture but not for the text field.
    _scriptName->setPivot(0, _scriptName->height() / 2);
    const auto room = static_cast<float>(NAME_WIDTH * sf);
    // Only shrinks: a picture 200 wide in a room of 100 is drawn at 0.5, and a narrower one keeps
    // its size.
    if (_scriptName->width() > room) _scriptName->setScale(room / _scriptName->width());
    _scriptName->setTouchable(false);
    _nameLayer->addChild(_scriptName);
}

// The texture was made for this one name, so the cell releases it, unlike a friend's picture,
// which belongs to the cache.
void FriendRequestItem::dropScriptName() {
    if (!_scriptName) return;
    _scriptName->removeFromParent();
    if (_scriptName->texture()) _scriptName->texture()->release();
    _scriptName.reset();
}

void FriendRequestItem::showFake(const std::string& token) {
    const auto atlas = _assetManager->getTextureAtlas(AtlasEnum::MESSAGE_CENTER_POPUP);
    // Dropped before the atlas is checked, so if there is no atlas the cell falls back to its
    // normal background.
    dropFake();
    if (!atlas) return;
    _fakeBg = std::make_shared<Image>(atlas->texture(token));
    _fakeBg->setWidth(static_cast<float>(_needWidth));
    _fakeBg->setHeight(static_cast<float>(_needHeight));
    // Index 1 is just above the normal background, the cell's first child. That one is hidden but
    // stays in place, since `followCell` measures the cell's corner from it.
    addChildAt(_fakeBg, 1);
    _normalBg->setVisible(false);
}

void FriendRequestItem::dropFake() {
    if (_fakeBg) _fakeBg->removeFromParent(true);
    _fakeBg.reset();
    if (_normalBg) _normalBg->setVisible(true);
}

void FriendRequestItem::showPicture(const std::shared_ptr<Texture>& picture) {
    emptyHolder();
    // The cache's picture is shared by every view that shows it: the cell only lets go of it, never releases it.
    auto image = std::make_shared<Image>(picture);
    image->setPivot(image->width() / 2, image->height() / 2);
    // Starts from the same whole-pixel side that `bind` asks the loader for, then takes a share of
    // it.
    const auto side = static_cast<float>(truncateToInt(PICTURE_SIDE * *_sf) * PICTURE_SHARE);
    UiFactory::adjustDisplayObject(side, side, *image);
    _pictureHolder->addChild(image);
}

void FriendRequestItem::emptyHolder() {
    if (_pictureHolder) _pictureHolder->removeChildren();
}

void FriendRequestItem::onPictureLoaded(FacebookImageData& request) {
    const UserFriendVO* shown = friendOf(_record);
    // The cell may have been given another friend while the picture was on its way; an answer
    // whose url is not the shown friend's is ignored.
    if (!built() || shown == nullptr || shown->userAvatar != request.url()) return;
    _awaitedUrl.clear();
    if (request.userPicBitmapData()) showPicture(request.userPicBitmapData());
}

void FriendRequestItem::onPictureFailed(FacebookImageData& request) {
    // A failure for some other url leaves the current wait as it is.
    if (request.url() == _awaitedUrl) _awaitedUrl.clear();
    // The frame stays empty and the cell goes on working: someone's missing picture is no fault of the game.
    Logging::getLogger<FriendRequestItem>()->warn("userpic failed {}", request.url());
}

// Copies the cell's visibility and position onto its pieces on the shared layers. `bind` calls it
// directly, so a cell that has just been emptied hides its pieces without waiting for a render.
void FriendRequestItem::followCell() {
    if (!built()) return;
    const bool shown = visible() && _record != nullptr && _record->userFriendVO() != nullptr;
    // The empty box shows for every friend, and the mark is a second picture laid over it when the
    // friend is chosen.
    _checkOff->setVisible(shown);
    _checkOn->setVisible(shown && _record->checked());
    for (const std::shared_ptr<DisplayObject>& piece :
         std::vector<std::shared_ptr<DisplayObject>>{_frame, _pictureHolder, _name, _scriptName}) {
        if (piece) piece->setVisible(shown);
    }
    if (!shown) return;
    const double sf = *_sf;
    // The corner is worked out in the avatar layer's coordinates and used for all three layers, so
    // these must share one position and scale, or the frame and name would drift from the picture.
    const Point corner = _avatarLayer->globalToLocal(_normalBg->localToGlobal({0, 0}));
    const auto at = [&](double x, double y) {
        return Point{static_cast<float>(corner.x + x * sf), static_cast<float>(corner.y + y * sf)};
    };
    const Point check{corner.x + static_cast<float>(truncateToInt(CHECKBOX_X * sf)),
                      corner.y + static_cast<float>(_needHeight / 2)};
    _checkOff->setPosition(check.x, check.y);
    _checkOn->setPosition(check.x, check.y);
    const Point frame = at(FRAME_X, FRAME_Y);
    _frame->setPosition(frame.x, frame.y);
    const Point picture = at(PICTURE_X, PICTURE_Y);
    _pictureHolder->setPosition(picture.x, picture.y);
    const Point name = at(NAME_X, 0);
    if (_name) _name->setPosition(name.x, name.y);
    if (_scriptName) _scriptName->setPosition(name.x, name.y + static_cast<float>(_needHeight / 2));
}

void FriendRequestItem::render(Renderer& renderer, const RenderState& state) {
    // Scrolling moves the cell but not its pieces, so they are placed anew before each drawing.
    followCell();
    AbstractWidget::render(renderer, state);
}

void FriendRequestItem::showCheck() {
    if (_checkOn) _checkOn->setVisible(visible() && _record && _record->checked());
}

void FriendRequestItem::onTouch(const TouchEvent& event) {
    // An empty place has no record to toggle.
    if (!_record || !visible()) return;
    const Touch* ended = event.touch(*this, TouchPhase::Ended);
    if (ended == nullptr || ended->target == nullptr) return;
    // A tap counts only when it is let go over the piece of the cell it began on.
    DisplayObject& began = *ended->target;
    const Point local = ended->location(began);
    if (began.hitTest(local) == nullptr) return;
    // The choice is kept in the record, not in the cell, so it survives when scrolling gives the
    // cell to another friend.
    _record->setChecked(!_record->checked());
    showCheck();
    // Sent after the record has changed, so a listener that counts the chosen friends already
    // finds the new state.
    dispatchEvent(ButtonEvents::TRIGGERED, true);
}

}  // namespace rez
