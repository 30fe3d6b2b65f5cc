/*
 * Lays out the head of a result scene from the match options and the two avatars, then takes
 * requests for halos and speech bubbles while it lives. postConstruct() builds the parts in a
 * fixed order and sets _built last, and that flag decides what a later request may do. Halos asked
 * for too early are remembered in _halosWanted, while a bubble asked for too early is dropped. The
 * outcome comes from isTie() and isWin() alone, which choose the titles, the avatar frames and the
 * side where the halos rise. A texture that cannot be found leaves its part empty, and the methods
 * that read such parts check for that.
 */
#include "app/views/common/endgame/GameResultWidget.hpp"

#include <algorithm>
#include <initializer_list>

#include "app/enums/UserPicEnum.hpp"
#include "app/views/common/CentredPicture.hpp"
#include "app/views/common/PlayerNameLook.hpp"
#include "app/views/common/PresetEmitter.hpp"
#include "app/views/common/widgets/UserPic.hpp"
#include "engine/assets/TextureAtlas.hpp"
#include "engine/core/Numbers.hpp"
#include "engine/core/Random.hpp"
#include "engine/display/Image.hpp"
#include "engine/display/Quad.hpp"
#include "engine/display/ThreeSlice.hpp"
#include "engine/particles/ParticleSystem.hpp"
#include "platform/enums/AtlasEnum.hpp"
#include "platform/enums/FontsEnum.hpp"
#include "platform/managers/common/IAssetsManager.hpp"
#include "platform/managers/web/IMatchContext.hpp"
#include "platform/managers/web/IMatchOpponent.hpp"
#include "platform/ui/TextsFactory.hpp"
#include "platform/utils/common/Arabic.hpp"
#include "platform/utils/common/DynamicAsset.hpp"
#include "platform/utils/common/GuiUtil.hpp"
#include "platform/utils/common/TextureUtil.hpp"
#include "platform/vo/MatchEndOptions.hpp"
#include "platform/vo/UserAvatar.hpp"

namespace rez {

namespace {

// Each atlas is looked up by name when a part is built and is not kept. The first serves the "vs"
// sign and the bubbles, the second the halos, the third the titles, so a missing one costs only
// those parts.
constexpr std::string_view REMATCH_POPUP = "rematch-popup";
constexpr std::string_view PERMANENT_ASSETS = "permanent-assets";
constexpr std::string_view TEXTS_ASSETS = "texts-assets";

// The arrangement, in design pixels from the widget's centre, y growing downwards. Titles, avatars, names, the
// sign and the score are placed by their middles, the bubbles by their tops.
constexpr double PLAYER_X = 140;
constexpr double TITLE_Y = -180;
constexpr double AVATAR_Y = -60;
constexpr double NAME_Y = 20;
constexpr double BUBBLE_Y = 40;
constexpr double VS_X = -1;
constexpr double VS_Y = -110;
constexpr double SCORE_Y = -60;
constexpr double SPACER_WIDTH = 600;

constexpr double NAME_SIZE = 28;
constexpr double SCORE_SIZE = 50;
/// The score's shade: the deep purple that the whole scene stands on.
constexpr Rgb SCORE_SHADE = 0x2E1054;

// The speech bubble: the picture is cut in three, the words sit at a fixed place in it, and it is as wide as its
// words plus their margins (never narrower than the uncut picture, whose ends would otherwise overlap).
constexpr double BUBBLE_TEXT_SIZE = 20;
constexpr double BUBBLE_CAP = 50;
constexpr double BUBBLE_MIDDLE = 4;
constexpr double BUBBLE_MARGINS = 32;
constexpr double BUBBLE_TEXT_LEFT = 16;
constexpr double BUBBLE_TEXT_TOP = 10;
constexpr Rgb BUBBLE_INK_TOP = 0x2E1054;
constexpr Rgb BUBBLE_INK_BOTTOM = 0x4B2183;

// The halos: a slow column of soft rings rising behind the winner.
constexpr int HALO_PARTICLES = 30;
constexpr float HALO_SPEED_SHARE = 0.2f;
constexpr Ranged HALO_START_SIZE{55, 5};
constexpr Ranged HALO_FINISH_SIZE{5, 2};
constexpr float HALO_FADE_IN = 0.1f;
constexpr float HALO_FADE_OUT = 0.2f;
constexpr float HALO_ANGLE = -90;
constexpr float HALO_LIFESPAN = 1.5f;
constexpr double HALO_ABOVE_AVATARS = 5;

// Scales first and drops the fraction afterwards, which puts parts on whole pixels: 25 design
// pixels at a scale of 0.75 make 18.75 and give 18.
float px(double designPixels, double sf) { return static_cast<float>(truncateToInt(designPixels * sf)); }

}  // namespace

// Both match injections ask under the same name, "MatchManager", and differ only in the interface
// they want: one gives the user's side, the other the opponent's.
GameResultWidget::GameResultWidget(std::string viewToken, MatchEndData options, bool isGoldVsSign)
    : AbstractWidget(std::move(viewToken)),
      _options(std::move(options)),
      _isGoldVsSign(isGoldVsSign),
      _match(this, "MatchManager"),
      _opponent(this, "MatchManager"),
      _random(this) {}

GameResultWidget::~GameResultWidget() = default;

// The options may be empty, so they are tested before they are read; empty options make both this
// and isWin() false.
bool GameResultWidget::isTie() const { return _options && _options->isTie; }

// A tie outranks the win flag: options with both isWin and isTie set count as a tie, not as a win.
bool GameResultWidget::isWin() const { return _options && _options->isWin && !isTie(); }

// Only y and height mean anything in the result; x and width stay 0. Both ends start from 0, so
// the range takes in the widget's middle even when no part exists. With a title from -200 to -160
// and a name from 5 to 35 it returns y -200 and height 235, hence 200 above and 35 below.
Rect GameResultWidget::partsBounds() const {
    float top = 0;
    float bottom = 0;
    for (const DisplayObject* part :
         std::initializer_list<const DisplayObject*>{_playerTitle.get(), _opponentTitle.get(), _userPic.get(), _opponentPic.get(),
                                                     _playerName.get(), _opponentName.get()}) {
        if (part == nullptr) continue;
        const Rect rect = part->bounds(this);
        top = std::min(top, rect.y);
        bottom = std::max(bottom, rect.y + rect.height);
    }
    return Rect{0, top, 0, bottom - top};
}

float GameResultWidget::reachAbove() const { return -partsBounds().y; }

float GameResultWidget::reachBelow() const {
    const Rect rect = partsBounds();
    return rect.y + rect.height;
}

void GameResultWidget::postConstruct() {
    AbstractWidget::postConstruct();
    setTouchable(false);
    // Fixes the widget's width, so that centring it does not depend on how long the names are.
    auto spacer = std::make_shared<Quad>(px(SPACER_WIDTH, *_sf), 1.0f, 0x000000);
    // Half the spacer lies on each side of the origin, 300 design pixels of its 600, which keeps
    // the origin in the middle of the fixed width.
    spacer->setPosition(-spacer->width() / 2, 0);
    spacer->setVisible(false);
    addChild(spacer);
    addTitles();
    addAvatars();
    addNames();
    addVsSign();
    addScore();
    // Set only once every part has been tried, because startHalos() measures _userPic and
    // showBubble() relies on the finished layout. Early halo requests are honoured right after.
    _built = true;
    if (_halosWanted) startHalos();
}

void GameResultWidget::preDestroy() {
    // Cleared before anything else, so that a bubble or halo request arriving from here on builds
    // nothing.
    _built = false;
    _playerBubble = {};
    _opponentBubble = {};
    AbstractWidget::preDestroy();
    if (_halos) {
        _halos->stop(true);
        _halos->dispose();
    }
    _halos.reset();
    _playerTitle.reset();
    _opponentTitle.reset();
    _userPic.reset();
    _opponentPic.reset();
    _playerName.reset();
    _opponentName.reset();
    _vsSign.reset();
    _score.reset();
}

// Returns null when the atlas or the region is missing. The caller stores that null as it is, and
// partsBounds() skips it.
std::shared_ptr<Image> GameResultWidget::addTitle(std::string_view region, double x) {
    const auto atlas = _assetManager->getTextureAtlas(TEXTS_ASSETS);
    auto texture = atlas ? atlas->texture(region) : nullptr;
    if (!texture) return nullptr;
    auto title = centredPicture(std::move(texture));
    title->setPosition(px(x, *_sf), px(TITLE_Y, *_sf));
    addChild(title);
    return title;
}

void GameResultWidget::addTitles() {
    if (isTie()) {
        _playerTitle = addTitle("tie", 0);
        return;
    }
    // With ties already handled, one side gets "winner" and the other "lost", both chosen from the
    // player's result.
    const bool won = isWin();
    _playerTitle = addTitle(won ? "winner" : "lost", -PLAYER_X);
    _opponentTitle = addTitle(won ? "lost" : "winner", PLAYER_X);
}

std::shared_ptr<UserPic> GameResultWidget::addAvatar(std::shared_ptr<UserAvatar> avatar, bool isWinner, bool isCurrentUser,
                                                     double x) {
    auto pic = std::make_shared<UserPic>(viewToken(), std::move(avatar),
                                         isWinner ? &UserPicEnum::EGS_WINNER_PIC : &UserPicEnum::EGS_LOSER_PIC);
    pic->setTouchable(false);
    addChild(pic);
    // Placed by the middle of its frame, measured before the badge, which stands out over the frame's corner.
    const Rect frame = pic->bounds(pic.get());
    // The frame need not start at the picture's own origin, so its offset is taken off as well.
    // For a target of 140 and a frame at x -4, 100 wide, the picture goes to 140 - 50 + 4 = 94;
    // the frame then spans 90 to 190, with its middle at 140.
    pic->setPosition(px(x, *_sf) - frame.width / 2 - frame.x, px(AVATAR_Y, *_sf) - frame.height / 2 - frame.y);
    pic->showLevel(isWinner, isCurrentUser);
    return pic;
}

void GameResultWidget::addAvatars() {
    const bool won = isWin();
    // Not having won is not enough for the opponent to have won: on a tie both flags must be
    // false, so that both pictures get the loser's frame.
    const bool opponentWon = !won && !isTie();
    _userPic = addAvatar(_match->userAvatar(), won, true, -PLAYER_X);
    _opponentPic = addAvatar(_opponent->opponentAvatar(), opponentWon, false, PLAYER_X);
}

std::shared_ptr<Image> GameResultWidget::addName(const std::string& name, double x) {
    auto image = centredPicture(_textureUtil->createGradientedText(name, playerNameLook(name, NAME_SIZE, *_sf)));
    image->setPosition(px(x, *_sf), px(NAME_Y, *_sf));
    image->setTouchable(false);
    addChild(image);
    return image;
}

void GameResultWidget::addNames() {
    const auto& user = _match->userAvatar();
    const auto& opponent = _opponent->opponentAvatar();
    // Only the own name is cut to its first word; the opponent's is shown as the server gives it.
    _playerNameText = Arabic::fix(GuiUtil::formatStrToSpace(user ? user->name() : std::string()));
    _opponentNameText = Arabic::fix(opponent ? opponent->name() : std::string());
    _playerName = addName(_playerNameText, -PLAYER_X);
    _opponentName = addName(_opponentNameText, PLAYER_X);
}

void GameResultWidget::addVsSign() {
    const auto atlas = _assetManager->getTextureAtlas(REMATCH_POPUP);
    // Without the atlas or the region the sign is left out and _vsSign stays empty.
    auto texture = atlas ? atlas->texture(_isGoldVsSign ? "vs-sign-countdown-gold" : "vs-sign-countdown-popup") : nullptr;
    if (!texture) return;
    _vsSign = centredPicture(std::move(texture));
    _vsSign->setPosition(px(VS_X, *_sf), px(VS_Y, *_sf));
    addChild(_vsSign);
}

void GameResultWidget::addScore() {
    const auto& user = _match->userAvatar();
    const auto& opponent = _opponent->opponentAvatar();
    // A side without an avatar counts as 0 wins: a user with 3 and no opponent avatar reads "3 -
    // 0". The string is kept for scoreText(), since the picture holds only pixels.
    _scoreText = std::to_string(user ? user->matchWins() : 0) + " - " + std::to_string(opponent ? opponent->matchWins() : 0);
    _score = centredPicture(_textsFactory->createOrangeGradientedFigure(_scoreText, SCORE_SIZE, SCORE_SHADE));
    _score->setPosition(0, px(SCORE_Y, *_sf));
    addChild(_score);
}

void GameResultWidget::addBubblesAnimation() {
    // The wish is noted before _built is tested; that is how postConstruct() learns of a request
    // made ahead of it.
    _halosWanted = true;
    if (_built) startHalos();
}

void GameResultWidget::startHalos() {
    // An emitter that exists is left running, a tie has no winner to stand behind, and without the
    // player's picture there is no frame to measure.
    if (_halos || isTie() || !_userPic) return;
    const auto permanent = _assetManager->getTextureAtlas(PERMANENT_ASSETS);
    if (!permanent) return;
    _halos =
        makePresetEmitter(*_assetManager, AtlasEnum::NOTIFICATION_BUBBLES_PEX, permanent->texture("halo"), *_juggler, *_random);
    if (!_halos) return;
    const auto sf = static_cast<float>(*_sf);
    const Rect frame = _userPic->bounds(_userPic.get());
    ParticleConfig& config = _halos->config();
    config.maxParticles = HALO_PARTICLES;
    // The speed is derived from the preset's own, so this must run once per emitter: a preset
    // speed of 100 at scale 2 becomes 100 * 0.2 * 2 = 40. The zero variance makes all rings rise
    // at one pace.
    config.speed = {config.speed.value * HALO_SPEED_SHARE * sf, 0};
    // The variance reaches to both sides of the emitter, so half the frame each way spreads the
    // rings over the whole frame: 60 left and 60 right for one 120 wide.
    config.sourcePositionVariance = {frame.width / 2, frame.height / 2};
    // Value and variance are scaled alike: at scale 2 the starting size is 110 give or take 10.
    config.startSize = {HALO_START_SIZE.value * sf, HALO_START_SIZE.variance * sf};
    config.finishSize = {HALO_FINISH_SIZE.value * sf, HALO_FINISH_SIZE.variance * sf};
    // This is ordinary see-through blending: overlapping rings cover one another instead of adding
    // up to a brighter spot.
    config.blendFuncSource = ParticleConfig::BLEND_SRC_ALPHA;
    config.blendFuncDestination = ParticleConfig::BLEND_ONE_MINUS_SRC_ALPHA;
    config.fadeInTime = HALO_FADE_IN;
    config.fadeInShare = 0;
    config.fadeOutTime = HALO_FADE_OUT;
    config.fadeOutShare = 0;
    // Since y grows downwards, -90 degrees points straight up, and no variance keeps the column
    // upright.
    config.angle = {HALO_ANGLE, 0};
    config.lifespan = {HALO_LIFESPAN, 0};
    // Ties have been turned away above, so not winning here means that the opponent won and the
    // halos go to the right side.
    _halos->setPosition(px(isWin() ? -PLAYER_X : PLAYER_X, sf), px(AVATAR_Y - HALO_ABOVE_AVATARS, sf));
    _halos->setTouchable(false);
    // The halos are added after all other parts, so they need index 0 to be drawn behind them.
    addChildAt(_halos, 0);
    _halos->start();
}

void GameResultWidget::addNotificationToPlayer(std::string_view text) { showBubble(_playerBubble, text, -PLAYER_X); }

void GameResultWidget::addNotificationToOpponent(std::string_view text) { showBubble(_opponentBubble, text, PLAYER_X); }

void GameResultWidget::removeNotificationFromPlayer() { removeBubble(_playerBubble); }

void GameResultWidget::removeNotificationFromOpponent() { removeBubble(_opponentBubble); }

void GameResultWidget::showBubble(Bubble& bubble, std::string_view text, double x) {
    // The earlier bubble goes first, whatever happens next: if the widget is not built or the
    // picture is missing, the player is left with no bubble rather than an outdated one.
    removeBubble(bubble);
    if (!_built) return;
    const auto atlas = _assetManager->getTextureAtlas(REMATCH_POPUP);
    auto frame = atlas ? atlas->texture("scale3tooltip") : nullptr;
    if (!frame) return;
    const double sf = *_sf;

    GradientTextLook look;
    look.font = std::string(FontsEnum::PRIMARY);
    look.size = truncateToInt(BUBBLE_TEXT_SIZE * sf);
    look.colors = {BUBBLE_INK_TOP, BUBBLE_INK_BOTTOM};
    look.gradRotation = 90;
    auto words = std::make_shared<Image>(_textureUtil->createGradientedText(text, look));
    // Must follow the text's creation directly: the call hands over the latest asset made, and
    // another text made in between would leave the bubble holding, and later disposing, the wrong
    // one.
    bubble.words = _textureUtil->lastAsset();
    words->setPosition(px(BUBBLE_TEXT_LEFT, sf), px(BUBBLE_TEXT_TOP, sf));

    // Read before the texture is moved into the ThreeSlice, after which frame is empty.
    const float naturalWidth = frame->width();
    auto back = std::make_shared<ThreeSlice>(std::move(frame), px(BUBBLE_CAP, sf), px(BUBBLE_MIDDLE, sf));
    // The margins are the 16 left of the words and as much on their right. At scale 1, words 90
    // wide ask for 122, and a picture 104 wide is stretched to that; words 40 wide ask for 72, and
    // the bubble stays at 104.
    back->setWidth(std::max(naturalWidth, words->width() + px(BUBBLE_MARGINS, sf)));

    bubble.view = std::make_shared<Container>();
    // Named by its words, so that what a player says can be looked for on the screen.
    bubble.view->setName(std::string(text));
    bubble.view->setTouchable(false);
    bubble.view->addChild(back);
    bubble.view->addChild(words);
    // The background starts at the view's own x of 0, so stepping back half its width centres the
    // bubble under the player: -140 - 61 = -201 for a width of 122.
    bubble.view->setPosition(px(x, sf) - back->width() / 2, px(BUBBLE_Y, sf));
    addChild(bubble.view);
}

void GameResultWidget::removeBubble(Bubble& bubble) {
    // The view leaves the screen before its texture is disposed, so nothing on display still draws
    // from it. Emptying the bubble at the end makes a second call harmless.
    if (bubble.view) bubble.view->removeFromParent(true);
    // The words' pixels go now, not when the scene's assets do.
    if (bubble.words) bubble.words->dispose();
    bubble = {};
}

}  // namespace rez
