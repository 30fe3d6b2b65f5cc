/*
 * Lays out one player's shelf: a row of card slots that rise from behind it, the player's picture
 * and a ribbon across the picture. Two counters drive the slots: _activatedCount says how many are
 * up, and _targetCount which one the next flying card aims at. deactivateCards resets both
 * counters and lowers the slots. The avatar and the stuck state may be set before the build, since
 * they are stored and applyAvatar puts them on screen later. The right-hand shelf mirrors the
 * order of the slots.
 */
#include "app/views/common/gamescreen/UserProfileWidget.hpp"

#include <algorithm>

#include "app/animations/StreakNumAnimation.hpp"
#include "app/enums/UserPicEnum.hpp"
#include "app/views/common/gamescreen/CardForUserWidget.hpp"
#include "app/views/common/widgets/UserPic.hpp"
#include "engine/assets/TextureAtlas.hpp"
#include "engine/core/EventDispatcher.hpp"
#include "engine/core/FrameClock.hpp"
#include "engine/core/Numbers.hpp"
#include "engine/display/DisplayProperties.hpp"
#include "engine/display/Image.hpp"
#include "platform/enums/AtlasEnum.hpp"
#include "platform/events/PlatformEvent.hpp"
#include "platform/managers/common/IAssetsManager.hpp"
#include "platform/ui/ButtonStates.hpp"

namespace rez {

namespace {

// The layout in design pixels. The slots show only above the shelf: the clip ends where the shelf begins.
constexpr double CLIP_X = -50;
constexpr double CLIP_Y = -50;
constexpr double CLIP_WIDTH = 356;
// CLIP_Y + CLIP_HEIGHT makes 50, the same as SHELF_Y; change one and the others must follow, or
// lowered slots show below the shelf's edge.
constexpr double CLIP_HEIGHT = 100;
constexpr double SLOT_LEFT = 6;
constexpr double SLOT_GAP = 8;
constexpr double SLOT_LOWERED = 10;
constexpr double SHELF_Y = 50;
constexpr double PICTURE_OWN_X = -100;
constexpr double PICTURE_Y = -5;
// A flying card aims a little left of its slot's own place.
constexpr double LANDING_LEFT = 4;

bool listed(const std::vector<int>& ids, int id) { return std::find(ids.begin(), ids.end(), id) != ids.end(); }

}  // namespace

UserProfileWidget::UserProfileWidget(std::string viewToken, bool isLeft)
    : AbstractWidget(std::move(viewToken)), _isLeft(isLeft) {}

UserProfileWidget::~UserProfileWidget() = default;

void UserProfileWidget::postConstruct() {
    AbstractWidget::postConstruct();
    const std::shared_ptr<TextureAtlas> atlas = _assetManager->getTextureAtlas(AtlasEnum::CARDS_AND_COMMONS);
    // _built stays false here, so the methods that need the slots or the shelf return early.
    if (!atlas) return;
    const double sf = *_sf;
    const auto px = [sf](double value) { return static_cast<float>(value * sf); };

    _shelf = std::make_shared<Image>(atlas->texture("shelf"));
    _shelf->setY(static_cast<float>(truncateToInt(SHELF_Y * sf)));
    _shelf->setTouchable(false);
    _slotContainer = std::make_shared<Container>();
    _slotContainer->setClipRect(Rect{px(CLIP_X), px(CLIP_Y), static_cast<float>(truncateToInt(CLIP_WIDTH * sf)),
                                     static_cast<float>(truncateToInt(CLIP_HEIGHT * sf))});
    _slotContainer->setTouchable(false);
    for (int i = 0; i < SLOTS; ++i) {
        auto slot = std::make_shared<CardForUserWidget>(*atlas, _juggler.get());
        _slotWidth = truncateToInt(slot->width());
        _slotHeight = truncateToInt(slot->height());
        _slots.at(static_cast<std::size_t>(i)) = slot;
    }
    // Needs a second loop: slotX uses the slot width measured in the first, and on the right side
    // the shelf's width too.
    for (int i = 0; i < SLOTS; ++i) {
        CardForUserWidget& slot = *_slots.at(static_cast<std::size_t>(i));
        slot.setPosition(slotX(i), loweredY());
        _slotContainer->addChild(_slots.at(static_cast<std::size_t>(i)));
    }
    // Goes in before the shelf, so the shelf is drawn over the slots.
    addChild(_slotContainer);
    addChild(_shelf);
    // The widget is placed by the middle of its width; cardsCoords takes off half the shelf to
    // match.
    setPivot(_shelf->width() / 2, 0);
    _built = true;

    applyAvatar();
    _dispatcher->listen(*this, PlatformEvent::ON_TEXTURES_RESTORED, [this] { applyAvatar(); });
}

void UserProfileWidget::preDestroy() {
    _built = false;
    // Halo bursts follow the figures on this shelf; none may outlive it.
    StreakNumAnimation::remove();
    AbstractWidget::preDestroy();
    _dispatcher->unlistenAll(*this);
    for (auto& slot : _slots) {
        // A slot is null if the build stopped for want of the atlas.
        if (slot) slot->stopAnimations();
        slot.reset();
    }
    // The teardown disposed them; the next placement makes them again.
    _picture.reset();
    _ribbon.reset();
    _slotContainer.reset();
    _shelf.reset();
}

float UserProfileWidget::loweredY() const { return static_cast<float>(truncateToInt(SLOT_LOWERED * *_sf)); }

// With slots 60 wide and scale 1, slot 2 lies at 6 + 2 * 68 = 142 on the left. On the right of a
// shelf 356 wide it lies at 356 - 60 - 142 = 154, so slot 0 is the one nearest the right edge.
float UserProfileWidget::slotX(int index) const {
    const int offset = truncateToInt(SLOT_LEFT * *_sf + index * (_slotWidth + SLOT_GAP * *_sf));
    return static_cast<float>(_isLeft ? offset : _shelf->width() - static_cast<float>(_slotWidth) - static_cast<float>(offset));
}

void UserProfileWidget::setAvatar(std::shared_ptr<UserAvatar> avatar) {
    if (!avatar) return;
    _avatarRecord = std::move(avatar);
    applyAvatar();
}

// Runs after the build, for a new avatar and when textures are restored. The picture and the
// ribbon are made once and then updated, and the ribbon is placed again each time from the
// picture's current bounds.
void UserProfileWidget::applyAvatar() {
    if (!_built || !_avatarRecord) return;
    const double sf = *_sf;
    if (!_picture) {
        _picture = std::make_shared<UserPic>(viewToken(), _avatarRecord, &UserPicEnum::GAME_USER_PIC);
        _picture->showLevel(true, _isLeft, true);
        addChild(_picture);
    } else {
        _picture->updateUserAvatar(_avatarRecord);
        if (_picture->parent() != this) addChild(_picture);
    }
    _picture->setTouchable(false);
    // The left picture stands outside the shelf's left end, the other one starts at its right end.
    _picture->setPosition(_isLeft ? static_cast<float>(PICTURE_OWN_X * sf) : static_cast<float>(truncateToInt(_shelf->width())),
                          static_cast<float>(PICTURE_Y * sf));
    _picture->listen(this, ButtonEvents::TRIGGERED, &UserProfileWidget::onPictureTriggered);

    if (!_ribbon) {
        const std::shared_ptr<TextureAtlas> atlas = _assetManager->getTextureAtlas(AtlasEnum::CARDS_AND_COMMONS);
        if (!atlas) return;
        _ribbon = std::make_shared<Image>(atlas->texture("stuck-ribbon"));
        _ribbon->setPivot(_ribbon->width() / 2, _ribbon->height() / 2);
        _ribbon->setTouchable(false);
    }
    // Across the player's face: the middle of the picture's circle, which its frame's preset places.
    const DisplayObject* frame = _picture->childAt(0);
    const Rect area = frame != nullptr ? frame->bounds(this) : _picture->bounds(this);
    const UserPicEnum& preset = _picture->backgroundType();
    _ribbon->setPosition(static_cast<float>(area.x + area.width / 2 + preset.shiftX() * sf),
                         static_cast<float>(area.y + area.height / 2 + preset.shiftY() * sf));
    addChild(_ribbon);
    // The state may have been set before there was a ribbon to show it.
    _ribbon->setVisible(_stuck);
}

void UserProfileWidget::onPictureTriggered() {
    _dispatcher->dispatch(PlatformEvent::TOGGLE_USER_INFO, UserInfoToggle{UserInfoSide{_isLeft, _picture}});
}

void UserProfileWidget::setStuck(bool stuck) {
    _stuck = stuck;
    if (_ribbon) _ribbon->setVisible(stuck);
}

// After deactivateCards the target is -1, so the first call aims at slot 0. It stops at the last
// slot.
void UserProfileWidget::goNextCard() { _targetCount = std::min(_targetCount + 1, SLOTS - 1); }

// Gives the centre of the target slot in its raised place, with x counted from the shelf's middle.
// With slots 60 wide, a shelf of 356, scale 1 and target 1, x is 72 + 30 - 178 = -76. For the
// opponent the index is counted from the other end, as that row is mirrored. A target of -1 counts
// as 0.
Point UserProfileWidget::cardsCoords(bool isOpponent) const {
    int k = std::max(_targetCount, 0);
    if (isOpponent) k = std::max(SLOTS - 1 - k, 0);
    const double sf = *_sf;
    const double shelfWidth = _shelf ? _shelf->width() : 0;
    const double x = truncateToInt(LANDING_LEFT * sf + k * (_slotWidth + SLOT_GAP * sf)) + 0.5 * _slotWidth - 0.5 * shelfWidth;
    return {static_cast<float>(x), static_cast<float>(0.5 * _slotHeight)};
}

void UserProfileWidget::raise(CardForUserWidget& slot, bool immediately) {
    // A slot already up is left alone, so callers may pass the whole row again without restarting
    // its rise.
    if (slot.raised()) return;
    slot.setRaised(true);
    slot.setLocked(false);
    if (immediately) {
        slot.setY(0);
    } else {
        _juggler->tween(slot, RAISE_SECONDS, Easing::EASE_OUT).to(props::Y, 0);
    }
}

void UserProfileWidget::activateCards(bool immediately) {
    // Counts even before the build, so reactivateCards can raise the slots later.
    _activatedCount = std::min(_activatedCount + 1, SLOTS);
    if (!_built) return;
    for (int i = 0; i < _activatedCount; ++i) raise(*_slots.at(static_cast<std::size_t>(i)), immediately);
}

// Slot i stands for the i-th gold card, and ids beyond the slots are ignored. The red glow marks
// the cards listed in the second argument. _activatedCount is not changed, so reactivateCards does
// not know of slots raised here.
void UserProfileWidget::activateCardByVector(const std::vector<int>& goldCardIds, const std::vector<int>& collectedFirstIds,
                                             bool immediately) {
    if (!_built) return;
    const std::size_t count = std::min(goldCardIds.size(), static_cast<std::size_t>(SLOTS));
    for (std::size_t i = 0; i < count; ++i) {
        CardForUserWidget& slot = *_slots.at(i);
        raise(slot, immediately);
        if (listed(collectedFirstIds, goldCardIds[i])) {
            slot.setRedGlowVisible(true, immediately);
        } else {
            slot.setRedGlowVisible(false);
        }
    }
}

// The count outlives preDestroy while the slots are made anew and lowered, so this puts a rebuilt
// shelf back to its state at once.
void UserProfileWidget::reactivateCards() {
    if (!_built) return;
    for (int i = 0; i < _activatedCount; ++i) raise(*_slots.at(static_cast<std::size_t>(i)), true);
}

void UserProfileWidget::deactivateCards() {
    // The counters are reset even when nothing is built, so a later build starts from an empty
    // shelf.
    _activatedCount = 0;
    _targetCount = -1;
    if (!_built) return;
    for (const auto& slot : _slots) {
        slot->stopAnimations();
        slot->setLocked(true);
        slot->setRedGlowVisible(false);
        slot->setRaised(false);
        slot->setY(loweredY());
    }
}

}  // namespace rez
