/*
 * Shows one tournament room and redraws parts of it when the room model reports a change.
 * postConstruct() subscribes to three room events; a round's panel then calls build() for the
 * fixed pictures and initGui() to run the three handlers once by hand, so first display and later
 * updates take the same path. The atlas fetched in build() doubles as the sign that the panel may
 * draw. Seats built hidden wait until playArrivals() brings them in along a BracketTree.
 */
#include "app/views/common/tournament/BasePanel.hpp"

#include "app/enums/EAvatarBorderType.hpp"
#include "app/enums/EAvatarSize.hpp"
#include "app/enums/ETournamentRound.hpp"
#include "app/models/tournament/TournamentRoomModel.hpp"
#include "app/views/common/UiFactory.hpp"
#include "app/views/common/tournament/BracketTree.hpp"
#include "app/views/common/tournament/UserAvatarView.hpp"
#include "engine/assets/TextureAtlas.hpp"
#include "engine/core/EventDispatcher.hpp"
#include "engine/core/Numbers.hpp"
#include "engine/display/Image.hpp"
#include "engine/display/NineSlice.hpp"
#include "platform/enums/AtlasEnum.hpp"
#include "platform/managers/common/IAssetsManager.hpp"
#include "platform/managers/web/IMatchContext.hpp"
#include "platform/utils/common/TextureUtil.hpp"
#include "platform/vo/UserAvatar.hpp"

namespace rez {

namespace {

// Indexed by the count of golden cards minus one, so the range check in playerStatus() must match
// the number of entries here.
constexpr std::string_view ORDINALS[] = {"1st", "2nd", "3rd", "4th"};

// Design pixels, or shares of the panel.
constexpr double INNER_INSET_X = 12;
constexpr double INNER_INSET_Y = 12;
constexpr int INNER_CORNER = 22;
constexpr double LIGHT_WIDTH = 0.8;
constexpr double LIGHT_HEIGHT = 0.7;
constexpr double LIGHT_ABOVE = 0.12;
constexpr double TITLE_FONT = 11;
constexpr double TITLE_ABOVE = 0.46;

constexpr Rgb PURPLE_TOP = 0x4A1C80;
constexpr Rgb PURPLE_BOTTOM = 0x24093F;
constexpr Rgb CHERRY_TOP = 0x8A1424;
constexpr Rgb CHERRY_BOTTOM = 0x3E0610;
constexpr Rgb LIGHT = 0xE4B8FF;
constexpr Rgb CHERRY_LIGHT = 0xFFB8C0;
constexpr Rgb TITLE_TOP = 0xFFF3B0;
constexpr Rgb TITLE_BOTTOM = 0xF6C23C;
constexpr Rgb TITLE_SHADOW = 0x12041F;

}  // namespace

// Only the address of the look is kept, so it must outlive the panel; the rounds' panels pass
// constants of namespace scope.
BasePanel::BasePanel(std::string viewToken, std::shared_ptr<ITournamentRoomModel> pRoomModel, const Look& look)
    : AbstractWidget(std::move(viewToken)), _roomModel(std::move(pRoomModel)), _match(this, "MatchManager"), _look(&look) {}

BasePanel::~BasePanel() = default;

// Listening starts before build() has run. An event that comes in between does no harm, since the
// handlers return while the atlas or the seats are missing.
void BasePanel::postConstruct() {
    AbstractWidget::postConstruct();
    if (!_roomModel) return;
    EventDispatcher& room = _roomModel->dispatcher();
    room.listen(this, TournamentRoomModel::ON_ROOM_UPDATED, &BasePanel::onRoomUpdated);
    room.listen(this, TournamentRoomModel::ON_ROOM_HEADER_UPDATED, &BasePanel::onRoomTitleUpdated);
    room.listen(this, TournamentRoomModel::ON_ROOM_PLAYER_STATUS_UPDATED, &BasePanel::onRoomPlayerStatusUpdated);
}

void BasePanel::preDestroy() {
    AbstractWidget::preDestroy();
    // The room model is shared and may outlive this panel, so its dispatcher must drop the
    // handlers here or it would call into a destroyed object.
    if (_roomModel) _roomModel->dispatcher().unlistenAll(*this);
    _leftPlayerAvatarView.reset();
    _rightPlayerAvatarView.reset();
    _headerImg.reset();
}

void BasePanel::build() {
    // A panel without its room draws nothing and follows nothing: every handler checks for the atlas.
    if (!_roomModel) return;
    _atlas = _assetManager->getTextureAtlas(AtlasEnum::TOURNAMENT_MAP);
    // Without the atlas _bkg stays null too, which FinalPanel checks before it adds its cup.
    if (!_atlas) return;
    const double sf = *_sf;
    const Look& look = *_look;
    _bkg = look.cherry ? UiFactory::createCherryTournamentPanelBkg(*_atlas, look.width, look.height, sf)
                       : UiFactory::createPurpleTournamentPanelBkg(*_atlas, look.width, look.height, sf);
    _bkg->setTouchable(false);
    addChild(_bkg);

    // The inner plate is the panel less the inset on both sides: a look of 235 by 136 gives 211 by
    // 112 design pixels, then scaled by sf.
    const double innerWidth = (look.width - 2 * INNER_INSET_X) * sf;
    const double innerHeight = (look.height - 2 * INNER_INSET_Y) * sf;
    auto inner = std::make_shared<Image>(_textureUtil->createTexture(
        innerWidth, innerHeight,
        look.cherry ? std::vector<Rgb>{CHERRY_TOP, CHERRY_BOTTOM} : std::vector<Rgb>{PURPLE_TOP, PURPLE_BOTTOM},
        truncateToInt(INNER_CORNER * sf), 90));
    // The panel's origin is its middle, so each picture is moved back by half its own size. The
    // children added later lie on top: plate, light, then the "vs" sign.
    inner->setPosition(static_cast<float>(-truncateToInt(innerWidth / 2)), static_cast<float>(-truncateToInt(innerHeight / 2)));
    inner->setTouchable(false);
    addChild(inner);
    const Rgb lightColour = look.cherry ? CHERRY_LIGHT : LIGHT;
    auto light = std::make_shared<Image>(_textureUtil->createEllipseTexture(
        LIGHT_WIDTH * innerWidth, LIGHT_HEIGHT * innerHeight, {lightColour, lightColour}, 0, 0, {0.3f, 0.0f}, {0, 255}));
    // The light's middle sits above the panel's by a share of the plate. For a plate 112 high and
    // a light of 78.4, the top is at -(39.2 + 13.44), truncated to -52, just under the plate's
    // edge at -56.
    light->setPosition(static_cast<float>(-truncateToInt(light->width() / 2)),
                       static_cast<float>(-truncateToInt(light->height() / 2 + LIGHT_ABOVE * innerHeight)));
    light->setTouchable(false);
    addChild(light);

    auto vs = std::make_shared<Image>(_atlas->texture(look.vs));
    vs->setPosition(static_cast<float>(-truncateToInt(vs->width() / 2)),
                    static_cast<float>(-truncateToInt(vs->height() / 2 + look.vsAbove * sf)));
    vs->setTouchable(false);
    addChild(vs);
}

// The seats must come first: the other two handlers colour the seats and give them their bubbles,
// and skip that work while either seat is missing.
void BasePanel::initGui() {
    onRoomUpdated();
    onRoomTitleUpdated();
    onRoomPlayerStatusUpdated();
}

// The title is ignored unless a round's panel overrides this, as the quarter-final's does by
// passing it to drawHeader().
void BasePanel::setHeaderText(const std::string&) {}

void BasePanel::drawHeader(const std::string& pText) {
    // The old picture goes before the empty check, so an empty title clears the header instead of
    // leaving the last one up.
    if (_headerImg) _headerImg->removeFromParent(true);
    _headerImg.reset();
    _headerText = pText;
    if (pText.empty()) return;
    const double sf = *_sf;
    GradientTextLook look;
    look.size = truncateToInt(TITLE_FONT * sf);
    look.colors = {TITLE_TOP, TITLE_BOTTOM};
    look.gradRotation = 90;
    look.bold = true;
    look.align = TextAlign::Center;
    look.filters = {DropShadowFilter{static_cast<float>(sf), 90, TITLE_SHADOW, 0.8f, static_cast<float>(2 * sf),
                                     static_cast<float>(2 * sf), 2, 1, false}};
    _headerImg = std::make_shared<Image>(_textureUtil->createGradientedText(pText, look));
    // Centres the title's middle at 0.46 of the panel's height above the origin. At sf 1 with a
    // height of 136 that is 62.56, a little below the top edge at 68, so the text overlaps the
    // edge.
    _headerImg->setPosition(static_cast<float>(-truncateToInt(_headerImg->width() / 2)),
                            static_cast<float>(-truncateToInt(TITLE_ABOVE * _look->height * sf + _headerImg->height() / 2)));
    _headerImg->setTouchable(false);
    addChild(_headerImg);
}

void BasePanel::updateUserAvatar(std::shared_ptr<UserAvatar> pAvatar, bool pIsLeftAligned, bool pIsHidden) {
    // A reference to the member itself, so the assignment below replaces the seat that the panel
    // holds.
    std::shared_ptr<UserAvatarView>& side = pIsLeftAligned ? _leftPlayerAvatarView : _rightPlayerAvatarView;
    // The old seat is torn down before its replacement is built, because the assignment below lets
    // go of the panel's pointer to it.
    if (side) {
        side->preDestroy();
        side->removeFromParent(true);
    }
    const Look& look = *_look;
    side = std::make_shared<UserAvatarView>(viewToken(), EAvatarBorderType::GREY, std::move(pAvatar), pIsLeftAligned,
                                            *look.avatarSize, look.searching, pIsHidden);
    addChild(side);
    const double sf = *_sf;
    const float width = side->seatWidth();
    // seatX measures to the seat's middle, hence the half width taken off. With seatX 62, sf 1 and
    // a seat 50 wide, the left seat starts at -87 and the right one at 37.
    const double middle = (pIsLeftAligned ? -look.seatX : look.seatX) * sf;
    side->setPosition(static_cast<float>(truncateToInt(middle - width / 2)),
                      static_cast<float>(truncateToInt(-look.seatTop * sf)));
}

void BasePanel::onRoomUpdated() {
    if (!_atlas) return;
    // A seat is built hidden only if the round hides arrivals and time is left on that seat's
    // arrival. With 3 seconds left it waits for playArrivals(); with 0 it shows at once.
    const bool hides = hidesArrivals();
    updateUserAvatar(_roomModel->uid0Avatar(), true, hides && _roomModel->uid0AnimationSeconsLeft() > 0);
    updateUserAvatar(_roomModel->uid1Avatar(), false, hides && _roomModel->uid1AnimationSeconsLeft() > 0);
    // The quarter-finals light the player's own seat; later rounds show the player arriving instead.
    if (_roomModel->roundType() != &ETournamentRound::QUATER_FINAL) return;
    // Without a known user id no seat can be the player's own, so none is lit.
    const std::optional<std::string>& own = _match->userId();
    if (!own || own->empty()) return;
    // The seat pointers are used unchecked here: both were filled by the updateUserAvatar() calls
    // above, and an override has to keep that up.
    if (_roomModel->uid0Avatar() && _roomModel->uid0Avatar()->uid() == *own) _leftPlayerAvatarView->updateBorderShine(true);
    if (_roomModel->uid1Avatar() && _roomModel->uid1Avatar()->uid() == *own) _rightPlayerAvatarView->updateBorderShine(true);
}

void BasePanel::onRoomTitleUpdated() {
    if (!_atlas) return;
    setHeaderText(_roomModel->title());
    if (!_leftPlayerAvatarView || !_rightPlayerAvatarView) return;
    // While neither player has won, the borders stay as they were built.
    if (_roomModel->isUid0Winner()) {
        _leftPlayerAvatarView->setViewType(EAvatarBorderType::GOLD, false, false);
        _rightPlayerAvatarView->setViewType(EAvatarBorderType::GREY, false, true);
    } else if (_roomModel->isUid1Winner()) {
        _rightPlayerAvatarView->setViewType(EAvatarBorderType::GOLD, false, false);
        _leftPlayerAvatarView->setViewType(EAvatarBorderType::GREY, false, true);
    }
}

void BasePanel::playArrivals(BracketTree& tree) {
    if (!_atlas) return;
    const auto arrive = [&tree](const std::shared_ptr<UserAvatarView>& view, bool upper, double secondsLeft) {
        if (!view || !view->isHiddenUserPicAndLevel()) return;
        // Time may have run out between building the seat hidden and this call; then branch and
        // player appear together with no wait.
        if (secondsLeft <= 0) {
            tree.playWinAnimation(upper, true);
            view->fadeInAvatarAnimaton(true);
            return;
        }
        // The seat may be built anew while the branch is revealed: only the seat that was waiting fades in.
        tree.playWinAnimation(upper, false, [weak = std::weak_ptr<UserAvatarView>(view)] {
            // The seat can still be alive but already off the stage, so both are checked before it
            // fades in.
            if (const auto waiting = weak.lock(); waiting && waiting->onStage()) waiting->fadeInAvatarAnimaton(false);
        });
    };
    arrive(_leftPlayerAvatarView, true, _roomModel->uid0AnimationSeconsLeft());
    arrive(_rightPlayerAvatarView, false, _roomModel->uid1AnimationSeconsLeft());
}

std::string BasePanel::playerStatus(bool stuck, int goldenCards) {
    if (stuck) return std::string(PLAYER_STATUS_STUCK);
    // Keeps the index below within ORDINALS. A count of 3 reads entry 2 and gives "3rd gold card"
    // with "collected" on the next line; 0 or 5 gives an empty text.
    if (goldenCards < 1 || goldenCards > 4) return {};
    std::string text(PLAYER_STATUS_GOLD_CARD_COLLECTED);
    text.replace(text.find("{X}"), 3, ORDINALS[goldenCards - 1]);
    return text;
}

void BasePanel::onRoomPlayerStatusUpdated() {
    // Checking the seats covers the atlas and the room as well, since seats are only created once
    // both are there.
    if (!_leftPlayerAvatarView || !_rightPlayerAvatarView) return;
    const ETournamentRound* round = _roomModel->roundType();
    // The round may be unknown; the bubbles then get an empty key rather than a call through a
    // null pointer.
    const std::string key = round != nullptr ? round->toString() : std::string();
    _leftPlayerAvatarView->sayBubbleNotification(playerStatus(_roomModel->isUid0Stuck(), _roomModel->uid0GoldenCards()), key);
    _rightPlayerAvatarView->sayBubbleNotification(playerStatus(_roomModel->isUid1Stuck(), _roomModel->uid1GoldenCards()), key);
}

}  // namespace rez
