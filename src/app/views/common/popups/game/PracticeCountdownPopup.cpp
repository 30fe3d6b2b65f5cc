/*
 * Builds a panel with hidden words on it, then runs two timers: a chain of steps that swaps the
 * word shown, and a finish call that confirms the popup. `postConstruct` has to come first,
 * because words and pictures are placed from the `_backgroundHeight` it sets. `_texts` holds the
 * words by key and `_textKey` names the current one; the count and `popText` both change it
 * through `setNextTextKey`. For countdowns with an opponent, `facePlayers` makes both pictures,
 * the search loops over the second, and `presentOpponent` adds the name and the matched word.
 */
#include "app/views/common/popups/game/PracticeCountdownPopup.hpp"

#include <array>

#include "app/enums/UserPicEnum.hpp"
#include "app/views/common/PlayerNameLook.hpp"
#include "app/views/common/popups/DialogPanel.hpp"
#include "app/views/common/popups/game/ICountdownFinishes.hpp"
#include "app/views/common/widgets/UserPic.hpp"
#include "engine/assets/TextureAtlas.hpp"
#include "engine/core/EventDispatcher.hpp"
#include "engine/core/FrameClock.hpp"
#include "engine/core/Numbers.hpp"
#include "engine/display/DisplayProperties.hpp"
#include "engine/display/FrameClip.hpp"
#include "engine/display/Image.hpp"
#include "engine/display/NineSlice.hpp"
#include "engine/wiring/BindingRegistry.hpp"
#include "platform/enums/AtlasEnum.hpp"
#include "platform/events/PlatformEvent.hpp"
#include "platform/managers/common/IAssetsManager.hpp"
#include "platform/managers/web/IGameMode.hpp"
#include "platform/utils/common/Arabic.hpp"
#include "platform/utils/common/GuiUtil.hpp"
#include "platform/utils/common/TextureUtil.hpp"
#include "platform/vo/UserAvatar.hpp"

namespace rez {

namespace {

// A fainter light than the other dialogs', its middle a little above the origin.
constexpr DialogPanel PANEL{.width = 480,
                            .height = 300,
                            .innerWidth = 430,
                            .innerHeight = 248,
                            .glowWidth = 340,
                            .glowHeight = 180,
                            .glowOpacity = 0.25f,
                            .glowAbove = 40};
/// The plate's top, below the middle, and the picture's top, below the background's top; design pixels.
constexpr double PLATE_TOP = 41;
constexpr double PICTURE_TOP = 35;
/// Where the two players face each other, their pictures' outer edges lie this part of the panel's width from the
/// middle.
constexpr double PICTURE_EDGE = 0.41;

/// A word of the count and how far its middle stands above the background's bottom edge, in design pixels.
struct CountWord {
    const char* key;
    double height;
};
// The index is the step number given to `countDownStep`, so the order here is the order on screen,
// and the array's size ends the count.
constexpr std::array<CountWord, 4> COUNT{
    {{"countdown-3", 68}, {"countdown-2", 68}, {"countdown-1", 68}, {"countdown-start", 63}}};

/// The name overlaps the picture's foot.
constexpr double NAME_SIZE = 21;
constexpr double NAME_OVERLAP = 18;
constexpr std::string_view MOTION_PREFIX = "coundown-motion-";

}  // namespace

// Mediators see it and its direct subclasses: the countdown mediator starts each one.
const PopupClass PracticeCountdownPopup::CLASS{"app.views.common.popups.game::PracticeCountdownPopup", &AbstractPopup::CLASS,
                                               true, &makePopup<PracticeCountdownPopup>};

PracticeCountdownPopup::PracticeCountdownPopup(const SharedPopupOptions& options) : PracticeCountdownPopup(CLASS, options) {}

PracticeCountdownPopup::PracticeCountdownPopup(const PopupClass& popupClass, const SharedPopupOptions& options)
    : AbstractPopup(popupClass, options), _finishes(this, "CountDownMediatorMediator"), _gameMode(this, "MatchManager") {}

PracticeCountdownPopup::~PracticeCountdownPopup() = default;

void PracticeCountdownPopup::onKeyBackPressed() {
    // Leaving a tutorial game leads back to its own table, where nothing would start it again.
    if (IGameMode::isTutorial(_gameMode->gameMode())) return;
    AbstractPopup::onKeyBackPressed();
}

void PracticeCountdownPopup::postConstruct() {
    AbstractPopup::postConstruct();
    // This atlas may be null: the plate, the versus sign and the search frames are then left out,
    // while the panel, the words and the count still work.
    _popupAtlas = _assetManager->getTextureAtlas(AtlasEnum::COUNTDOWN_POPUP);
    _permanentAtlas = atlas(AtlasEnum::PERMANENT_ASSETS);
    _textsAtlas = atlas(AtlasEnum::TEXTS_ASSETS);
    if (!_permanentAtlas || !_textsAtlas) return;
    // The background comes before the words, since `createText` measures up from the bottom edge
    // through `_backgroundHeight`, which is 0 until the panel is built.
    createBackground();
    prepareTexts();
}

void PracticeCountdownPopup::preDestroy() {
    if (_juggler) {
        _juggler->remove(_stepCall);
        // What must outlive the popup was handed to the component when the count began; its own confirmation
        // would reach nobody now.
        _juggler->remove(_finishCall);
    }
    // Has to run before `_texts` is cleared, because the tweens are found through the words in
    // that map.
    removeTweensFromTexts();
    if (_avatarMotion) _avatarMotion->stop();
    _texts.clear();
    _textKey.reset();
    AbstractPopup::preDestroy();
    _staticLayer.reset();
    _userPic.reset();
}

// Works in either order with `processView`: an avatar set early is passed to the picture when it
// is made, a later one updates the picture already there.
void PracticeCountdownPopup::setUserAvatar(std::shared_ptr<UserAvatar> avatar) {
    _userAvatar = std::move(avatar);
    if (_userPic) _userPic->updateUserAvatar(_userAvatar);
}

void PracticeCountdownPopup::setOpponentAvatar(std::shared_ptr<UserAvatar> avatar) { _opponentAvatar = std::move(avatar); }

void PracticeCountdownPopup::processView(IMatchContext& matchManager, AppConfigManager& configManager) {
    _matchManager = &matchManager;
    _configManager = &configManager;
    showCountDown();
    _userPic = createUserPic(_userAvatar);
    // Measured in the picture's own space, so the width does not depend on where it stands. With a
    // background 600 high and a scale factor of 2, the top lands at -300 + 70 = -230.
    const Rect frame = _userPic->bounds(_userPic.get());
    _userPic->setPosition(static_cast<float>(truncateToInt(-frame.width / 2)),
                          static_cast<float>(-_backgroundHeight / 2 + PICTURE_TOP * *_sf));
    setTouchable(false);
}

void PracticeCountdownPopup::createBackground() { buildBackground(PANEL, PLATE_TOP); }

void PracticeCountdownPopup::buildBackground(const DialogPanel& panelSize, double plateTop) {
    const double sf = *_sf;
    auto layer = std::make_shared<Container>();
    auto panel = panelSize.addTo(*layer, *_permanentAtlas, *_textureUtil, sf);
    _backgroundHeight = panel->height();
    if (_popupAtlas) {
        if (auto plate = _popupAtlas->texture("countdown-display")) {
            auto image = std::make_shared<Image>(plate);
            image->setPosition(truncateToInt(-image->width() / 2), static_cast<float>(plateTop * sf));
            layer->addChild(image);
        }
    }
    layer->flatten();
    layer->setTouchable(false);
    _staticLayer = layer;
    addChild(layer);
}

void PracticeCountdownPopup::prepareTexts() {
    for (const CountWord& word : COUNT) createText(*_textsAtlas, word.key, word.height);
}

void PracticeCountdownPopup::showCountDown() {
    // Cancelling first lets a repeated call restart the four seconds instead of leaving two
    // finishes armed.
    _juggler->remove(_finishCall);
    _finishCall = _juggler->delayCall(*this, FINISH_SECONDS, [this] { finishCountdown(); });
    // Handed over at the start of the count, not at the finish, because `preDestroy` cancels
    // `_finishCall` and nothing of this popup would then be left to raise the event.
    if (auto lasting = lastingFinish()) _finishes->raiseAfter(FINISH_SECONDS, *lasting);
    countDownStep(0);
}

// Shows one word and books the next step. Steps 0 to 3 come at 0, 0.75, 1.5 and 2.25 seconds; step
// 4, at 3 seconds, is out of range and books nothing, so the last word stays up until the finish
// at 4 seconds.
void PracticeCountdownPopup::countDownStep(int step) {
    _juggler->remove(_stepCall);
    if (step < 0 || step >= static_cast<int>(COUNT.size())) return;
    setNextTextKey(COUNT[static_cast<std::size_t>(step)].key);
    // The word still has the `FIRST_SCALE` that `createText` gave it, so the tween shrinks it from
    // 1.5 to 1. At 0.25 seconds it is over well before the next step.
    if (auto word = text()) _juggler->tween(*word, SHRINK_SECONDS, Easing::EASE_IN).to(props::SCALE, 1);
    _stepCall = _juggler->delayCall(*this, STEP_SECONDS, [this, step] { countDownStep(step + 1); });
}

void PracticeCountdownPopup::finishCountdown() { confirm({}, true); }

std::shared_ptr<UserPic> PracticeCountdownPopup::createUserPic(std::shared_ptr<UserAvatar> avatar) {
    auto picture = std::make_shared<UserPic>(viewToken(), std::move(avatar), &UserPicEnum::GAME_BETTING_USER_PIC);
    addChild(picture);
    return picture;
}

std::shared_ptr<Image> PracticeCountdownPopup::createText(const TextureAtlas& atlas, const std::string& key, double height) {
    // For a new key `operator[]` inserts an empty pointer; as `word` is a reference, the
    // assignment below fills the map entry itself.
    std::shared_ptr<Image>& word = _texts[key];
    if (word) {
        word->setTexture(atlas.texture(key));
        word->readjustSize();
    } else {
        word = std::make_shared<Image>(atlas.texture(key));
    }
    // The pivot in the middle makes the word shrink towards its centre rather than its top left
    // corner.
    word->setPivot(word->width() / 2, word->height() / 2);
    // The origin is the panel's middle and y grows downwards: with a background 300 high, a scale
    // factor of 1 and a height of 68, the middle is at 150 - 68 = 82.
    word->setPosition(0, static_cast<float>(_backgroundHeight / 2 - height * *_sf));
    word->setScale(FIRST_SCALE);
    word->setVisible(false);
    word->setTouchable(false);
    addChild(word);
    return word;
}

// Null before the first key is set, and also when the current key has no word in the map, so
// callers test the result.
std::shared_ptr<Image> PracticeCountdownPopup::text() const {
    if (!_textKey) return nullptr;
    const auto found = _texts.find(*_textKey);
    return found != _texts.end() ? found->second : nullptr;
}

void PracticeCountdownPopup::setNextTextKey(const std::string& key) {
    // The old word is hidden before `_textKey` changes, because `text()` looks it up by that key.
    // A key without a word leaves the slot blank.
    if (auto shown = text()) shown->setVisible(false);
    _textKey = key;
    if (auto next = text()) next->setVisible(true);
}

void PracticeCountdownPopup::removeTweensFromTexts() {
    if (!_juggler) return;
    for (const auto& [key, word] : _texts) _juggler->removeByTarget(word.get());
}

// The opponent's side, for the countdowns that show one.

bool PracticeCountdownPopup::isSearching() const { return _avatarMotion != nullptr && _avatarMotion->playing(); }

// Needs the picture from `facePlayers`; without it, the atlas or its frames, no search is shown
// and `isSearching` stays false.
void PracticeCountdownPopup::startSearchingAnimation() {
    if (!_popupAtlas || !_opponentUserPic) return;
    auto frames = _popupAtlas->textures(MOTION_PREFIX);
    if (frames.empty()) return;
    _avatarMotion = std::make_shared<FrameClip>(std::move(frames), MOTION_FPS);
    _avatarMotion->setScale(MOTION_SCALE);
    // The sizes are read after scaling, while the pivot is in unscaled units, hence the division:
    // a frame 100 wide measures 173, and 173 / 2 / 1.73 gives 50.
    _avatarMotion->setPivot(_avatarMotion->width() / 2 / MOTION_SCALE, _avatarMotion->height() / 2 / MOTION_SCALE);
    // Over the middle of the picture's circle, where the frame's preset puts it.
    const Rect frame = _opponentUserPic->bounds(this);
    const double sf = *_sf;
    const UserPicEnum& preset = _opponentUserPic->backgroundType();
    _avatarMotion->setPosition(static_cast<float>(frame.x + frame.width / 2 + preset.shiftX() * sf),
                               static_cast<float>(frame.y + frame.height / 2 + preset.shiftY() * sf));
    _avatarMotion->setTouchable(false);
    addChild(_avatarMotion);
    _avatarMotion->start(*_juggler);
}

void PracticeCountdownPopup::stopSearchingAnimation() {
    if (!_avatarMotion) return;
    _avatarMotion->stop();
    _avatarMotion->removeFromParent(true);
    // Dropping the clip makes a second call harmless, so the remote picture's event may come after
    // the search has already ended.
    _avatarMotion.reset();
}

std::shared_ptr<DisplayObject> PracticeCountdownPopup::nameUnder(const UserPic& picture, const UserAvatar& avatar) {
    const double sf = *_sf;
    const std::string firstName = Arabic::fix(GuiUtil::formatStrToSpace(avatar.name()));
    auto name = std::make_shared<Image>(_textureUtil->createGradientedText(firstName, playerNameLook(firstName, NAME_SIZE, sf)));
    // Taken in the popup's space, as the name becomes a child of the popup and not of the picture.
    // A picture 100 wide at x -200 puts a name 60 wide at -200 + 20 = -180.
    const Rect frame = picture.bounds(this);
    name->setPosition(static_cast<float>(truncateToInt(frame.x + (frame.width - name->width()) / 2)),
                      static_cast<float>(truncateToInt(frame.y + frame.height - NAME_OVERLAP * sf)));
    name->setTouchable(false);
    addChild(name);
    return name;
}

void PracticeCountdownPopup::facePlayers(const DialogPanel& panel, double pictureTop, double vsMiddle) {
    const double sf = *_sf;
    if (_popupAtlas) {
        if (auto sign = _popupAtlas->texture("vs-sign-countdown-popup")) {
            auto image = std::make_shared<Image>(sign);
            image->setPosition(static_cast<float>(truncateToInt(-image->width() / 2)),
                               static_cast<float>(truncateToInt(vsMiddle * sf - image->height() / 2)));
            image->setTouchable(false);
            addChild(image);
        }
    }
    const auto panelWidth = static_cast<float>(panel.width * sf);
    const auto top = static_cast<float>(-_backgroundHeight / 2 + pictureTop * sf);
    _userPic = createUserPic(_userAvatar);
    // One measurement serves both sides, since `createUserPic` gives both pictures the same
    // preset.
    const Rect frame = _userPic->bounds(_userPic.get());
    _userPic->setPosition(static_cast<float>(truncateToInt(-panelWidth * PICTURE_EDGE)), top);
    _opponentUserPic = createUserPic(nullptr);
    // The width is subtracted because x is the left edge. On a panel 480 wide the outer edges lie
    // about 196.8 either side of the middle, so a picture 100 wide starts near 96.8.
    _opponentUserPic->setPosition(static_cast<float>(truncateToInt(panelWidth * PICTURE_EDGE - frame.width)), top);
    _opponentUserPic->listen(*this, PlatformEvent::REMOTE_AVATAR_SUCCESS, [this] { stopSearchingAnimation(); });
}

// Does nothing until both picture and profile exist, so it can be called after either arrives. The
// old name is removed first, or a new profile would draw over it.
void PracticeCountdownPopup::nameUser() {
    if (!_userPic || !_userAvatar) return;
    if (_userNameTxt) _userNameTxt->removeFromParent(true);
    _userNameTxt = nameUnder(*_userPic, *_userAvatar);
    _userPic->showLevel(true, true);
}

// Needs `facePlayers` and `setOpponentAvatar` beforehand, and otherwise changes nothing. Setting
// `_opponentNameTxt` is what turns `isOpponentPresented` true. The search is not ended here but by
// the remote picture's event.
void PracticeCountdownPopup::presentOpponent(const std::string& matchedKey) {
    if (!_opponentUserPic || !_opponentAvatar) return;
    if (_opponentNameTxt) _opponentNameTxt->removeFromParent(true);
    _opponentNameTxt = nameUnder(*_opponentUserPic, *_opponentAvatar);
    // Stops a shrink still running, so that it cannot work against the one `popText` starts if
    // both act on the same word.
    removeTweensFromTexts();
    popText(matchedKey);
    _opponentUserPic->updateUserAvatar(_opponentAvatar);
    _opponentUserPic->showLevel(true, false);
}

void PracticeCountdownPopup::popText(const std::string& key) {
    setNextTextKey(key);
    if (auto word = text()) {
        // Unlike a step of the count, this may show a word that has already shrunk to 1, so the
        // scale is set back to give the tween its full way.
        word->setScale(FIRST_SCALE);
        _juggler->tween(*word, SHRINK_SECONDS, Easing::EASE_IN).to(props::SCALE, 1);
    }
}

}  // namespace rez
