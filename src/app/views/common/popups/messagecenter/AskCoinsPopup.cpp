/*
 * Shows a searchable grid of friends to tick, with a counter, a control that ticks or clears them
 * all, and a button that sends the ticked ones to the message model. postConstruct builds the
 * parts in a fixed order, since the first fill of the list already uses most of them. Friend
 * updates, list toggles and searches then go through fillList, which rebuilds the rows from
 * _friendsData and brings the counter, blur and buttons in line. Ticks are read from the row
 * records and counted anew when needed. preDestroy cuts listeners and the pending search before
 * the parts go.
 */
#include "app/views/common/popups/messagecenter/AskCoinsPopup.hpp"

#include <algorithm>

#include "app/models/IMessageCenterModel.hpp"
#include "app/models/vo/UserFriendVO.hpp"
#include "app/views/common/CentredPicture.hpp"
#include "app/views/common/PresetEmitter.hpp"
#include "app/views/common/UiFactory.hpp"
#include "app/views/common/popups/messagecenter/EnergyRequestPage.hpp"
#include "app/views/common/popups/messagecenter/FriendRequestItem.hpp"
#include "app/views/common/popups/messagecenter/FriendSelectionGrid.hpp"
#include "app/views/common/popups/messagecenter/ProgressTextField.hpp"
#include "app/views/common/widgets/FacebookPermissionPromptWidget.hpp"
#include "engine/assets/TextureAtlas.hpp"
#include "engine/controls/TextInput.hpp"
#include "engine/core/EventDispatcher.hpp"
#include "engine/core/FrameClock.hpp"
#include "engine/core/Numbers.hpp"
#include "engine/core/Random.hpp"
#include "engine/display/BakedPicture.hpp"
#include "engine/display/BlurFilter.hpp"
#include "engine/display/Image.hpp"
#include "engine/display/NineSlice.hpp"
#include "engine/display/Quad.hpp"
#include "engine/display/ThreeSlice.hpp"
#include "engine/particles/ParticleSystem.hpp"
#include "engine/text/BitmapFontTextField.hpp"
#include "engine/text/CaseFolding.hpp"
#include "platform/enums/AtlasEnum.hpp"
#include "platform/features/events/MessageCenterEvent.hpp"
#include "platform/features/events/SocialServiceEvent.hpp"
#include "platform/managers/common/IAssetsManager.hpp"
#include "platform/ui/ButtonStates.hpp"
#include "platform/ui/Scale3ZoneButton.hpp"
#include "platform/ui/ZoneButton.hpp"
#include "platform/utils/common/TextureUtil.hpp"

namespace rez {

namespace {

// Design pixels.
constexpr double TITLE_TOP = 14;
constexpr double DESCRIPTION_GAP = 2;
constexpr double DESCRIPTION_SIZE = 18;
constexpr double ICON_X = 72;
constexpr double ICON_Y = 74;
constexpr double CLOSE_INSET = 14;
constexpr double BUTTONS_ABOVE_BOTTOM = 40;
constexpr double SELECT_X = 92;
constexpr double SELECT_SIZE = 16;
constexpr double SEARCH_PROMPT_SIZE = 16;
constexpr double SEARCH_TEXT_SIZE = 18;
constexpr double SEARCH_SIDE_MARGIN = 16;
constexpr double INVITE_LABEL_WIDTH = 600;
constexpr double INVITE_LABEL_HEIGHT = 100;
constexpr double INVITE_LABEL_SIZE = 20;
constexpr double INNER_INSET = 22;
constexpr double INNER_CORNER = 16;
// From here to LIST_BLUR these are factors and filter strengths, not design pixels. Of the two
// blurs, ACTION_BLUR alone is multiplied by sf.
constexpr float SELECT_ZONE_SCALE = 1.3f;
constexpr float GLASS_ALPHA = 0.7f;
constexpr float ACTION_BLUR = 2;
constexpr float LIST_BLUR = 1;
constexpr Rgb INNER_TOP = 0x2F7A16;
constexpr Rgb INNER_BOTTOM = 0x174A0A;
constexpr Rgb LIGHT = 0xE6FFB0;
// Share of the popup's width and height given to the soft light: a popup of 800 by 500 gets an
// ellipse of 640 by 400 design pixels.
constexpr double LIGHT_SHARE = 0.8;
// The bubbles and stars round the icon.
constexpr int BUBBLES = 3;
// Multiplies the preset's own speed, so a preset value of 100 becomes 5 at sf 1; the preset's
// speed variance is kept as it is.
constexpr float BUBBLE_SPEED = 0.05f;
// The bubble sizes replace the preset's outright and are multiplied by sf; the stars below scale
// the preset's sizes instead.
constexpr float BUBBLE_START = 80;
constexpr float BUBBLE_END = 40;
constexpr float BUBBLE_SIZE_VARIANCE = 15;
// A share of the icon's width and height, used as the variance of the particles' birthplace, so
// the spread follows the size of the picture.
constexpr float BUBBLE_SPREAD = 0.3f;
constexpr float BUBBLE_FADE = 0.1f;
constexpr int STARS = 5;
constexpr float STAR_SPEED_VARIANCE = 0.2f;
constexpr float STAR_END_SHARE = 0.5f;
constexpr float STAR_SPREAD = 0.5f;
constexpr float STAR_FADE = 0.15f;
/// The slices of the counter's pictures: rounded ends of 12 design pixels.
constexpr double BAR_CAP = 12;
constexpr double SEARCH_CAP = 17;

// Shared by the description, the select words and the search prompt. Size and shadow reach are
// both cut to whole pixels: size 18 at sf 1.5 gives 27 with a reach of 3, while below sf 0.5 the
// reach falls to 0.
GradientTextLook paleLook(double size, double sf) {
    GradientTextLook look;
    look.size = truncateToInt(size * sf);
    look.colors = {0xFFFFFF, 0xE4FFC4};
    look.gradRotation = 90;
    look.bold = true;
    const auto reach = static_cast<float>(truncateToInt(2 * sf));
    look.filters = {DropShadowFilter{reach, 90, 0x0A2204, 0.7f, reach, reach}};
    return look;
}

}  // namespace

const PopupClass AskCoinsPopup::CLASS{"app.views.common.popups.messagecenter::AskCoinsPopup", &AbstractPopup::CLASS, true,
                                      &makePopup<AskCoinsPopup>};

AskCoinsPopup::AskCoinsPopup(const SharedPopupOptions& options) : AskCoinsPopup(CLASS, options) {}

// The popup class comes in as an argument, so a class built on this one can pass its own instead
// of CLASS.
AskCoinsPopup::AskCoinsPopup(const PopupClass& popupClass, const SharedPopupOptions& options)
    : AbstractPopup(popupClass, options), _messageModel(this, "MessageCenter"), _random(this) {}

AskCoinsPopup::~AskCoinsPopup() = default;

// Cuts to a whole stage pixel: 17 at sf 1.5 is 25.5 and becomes 25.
float AskCoinsPopup::px(double design) const { return static_cast<float>(truncateToInt(design * *_sf)); }
// The popup's origin is its middle, so shares run from minus half to plus half: with a popup 800
// wide at sf 1.5, share 0 gives -600, 0.5 gives 0 and 1 gives 600. panelY does the same with the
// height.
float AskCoinsPopup::panelX(double share) const { return static_cast<float>((share - 0.5) * popupWidth() * *_sf); }
float AskCoinsPopup::panelY(double share) const { return static_cast<float>((share - 0.5) * popupHeight() * *_sf); }

void AskCoinsPopup::postConstruct() {
    AbstractPopup::postConstruct();
    // Without either atlas nothing below is built and no listener is attached, so the parts stay
    // null. That is why preDestroy, fillList and typeSearch check before they use them.
    if (!atlas(AtlasEnum::MESSAGE_CENTER_POPUP) || !atlas(AtlasEnum::PERMANENT_ASSETS)) return;
    createBackground();
    createTitle();
    createDescription();
    createCoinsIcon();
    createProgressBar();
    createSearch();
    createButtons();
    createSelectControl();
    createInviteLabel();
    // Must follow the steps above: its first fill sets the counter, the search box, the select
    // words, the three bottom buttons and the invite label.
    createList();
    createPrompt();
    const auto permanent = atlas(AtlasEnum::PERMANENT_ASSETS);
    _closeBtn = UiFactory::createGreenCloseButton(*permanent, *_sf);
    _closeBtn->setPosition(static_cast<float>(truncateToInt(popupWidth() * *_sf) / 2.0 - CLOSE_INSET * *_sf),
                           static_cast<float>(-truncateToInt(popupHeight() * *_sf) / 2.0 + CLOSE_INSET * *_sf));
    _closeBtn->listen(_ears, ButtonEvents::TRIGGERED, [this](const NoPayload&, EventContext& context) {
        // The tap is dealt with here; stopping the event keeps it from listeners further up the
        // display tree.
        context.stopPropagation();
        decline({}, true);
    });
    addChild(_closeBtn);
    // Over everything, the grid's layers included.
    addChild(_inviteLabel);

    // Attached after the build, because the friend and list handlers use the grid and the buttons
    // without checking for null.
    _dispatcher->listen(this, MessageCenterEvent::MESSAGE_CENTER_FRIENDS_UPDATED, &AskCoinsPopup::onFriendsUpdated);
    _dispatcher->listen(this, MessageCenterEvent::TOGGLE_MESSAGE_CENTER_LIST, &AskCoinsPopup::onToggleList);
    _dispatcher->listen(this, SocialServiceEvent::SENDING_REQUEST_SUCCESS, &AskCoinsPopup::onDialogEnded);
    _dispatcher->listen(this, SocialServiceEvent::SENDING_REQUEST_FAILED, &AskCoinsPopup::onDialogEnded);
}

// First silences what could still call in: the listeners tied to _ears, those on the dispatcher,
// and the delayed search, whose closure holds this. Only then are the parts taken down, with the
// base class last. The null checks let it run after a postConstruct that stopped early.
void AskCoinsPopup::preDestroy() {
    _ears.endRegistrations();
    if (_dispatcher) _dispatcher->unlistenAll(*this);
    if (_juggler) _juggler->remove(_pendingSearch);
    if (_prompt) _prompt->preDestroy();
    for (const auto& effect : _iconEffects) effect->stop(true);
    _iconEffects.clear();
    _prompt.reset();
    if (_searchInput) _searchInput->dispose();
    AbstractPopup::preDestroy();
}

void AskCoinsPopup::createBackground() {
    const auto permanent = atlas(AtlasEnum::PERMANENT_ASSETS);
    const auto pictures = atlas(AtlasEnum::MESSAGE_CENTER_POPUP);
    const double sf = *_sf;
    addChild(UiFactory::createGreenPopupBkg(*permanent, popupWidth(), popupHeight(), sf));
    // The static decoration: an inner gradient, a soft light and the icon's backdrop.
    auto decoration = std::make_shared<Container>();
    // The inset comes off both sides: a popup 800 wide at sf 1 leaves 800 - 44 = 756.
    const int innerWidth = truncateToInt((popupWidth() - 2 * INNER_INSET) * sf);
    const int innerHeight = truncateToInt((popupHeight() - 2 * INNER_INSET) * sf);
    decoration->addChild(centredPicture(
        _textureUtil->createTexture(innerWidth, innerHeight, {INNER_TOP, INNER_BOTTOM}, truncateToInt(INNER_CORNER * sf), 90)));
    decoration->addChild(centredPicture(_textureUtil->createEllipseTexture(truncateToInt(popupWidth() * LIGHT_SHARE * sf),
                                                                           truncateToInt(popupHeight() * LIGHT_SHARE * sf),
                                                                           {LIGHT, LIGHT}, 0, 0, {0.3f, 0.0f}, {0, 255})));
    auto backdrop = centredPicture(pictures->texture("icon-bg"));
    backdrop->setPosition(panelX(0) + px(ICON_X), panelY(0) + px(ICON_Y));
    decoration->addChild(backdrop);
    // Drawn once into one texture the panel's size, and again after a lost GPU context wiped it.
    const auto width = static_cast<float>(truncateToInt(popupWidth() * sf));
    const auto height = static_cast<float>(truncateToInt(popupHeight() * sf));
    // The pictures are laid out around the popup's middle, so the area to draw starts at minus
    // half its size; one starting at 0, 0 would hold only a quarter of them.
    _decoration = BakedPicture::make(std::move(decoration), Rect{-width / 2, -height / 2, width, height});
    _decoration->setTouchable(false);
    addChild(_decoration);
}

void AskCoinsPopup::createTitle() {
    std::string key = titleKey();
    // The title is a picture, looked up by its key in small letters. The lambda takes unsigned
    // char because std::tolower is undefined for most negative values.
    std::transform(key.begin(), key.end(), key.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    const auto texts = atlas(AtlasEnum::TEXTS_EXTENDED_ASSETS);
    // This atlas is optional: without it the popup has no title, and createDescription falls back
    // to a fixed height.
    if (!texts) return;
    auto title = centredImage(texts->texture(key), panelY(0) + px(TITLE_TOP));
    title->setTouchable(false);
    // createDescription recognises the title by this name.
    title->setName("title");
    addChild(title);
}

void AskCoinsPopup::createDescription() {
    auto description = centredPicture(_textureUtil->createGradientedText(descriptionText(), paleLook(DESCRIPTION_SIZE, *_sf)));
    // Looks at the last child alone, so this must run right after createTitle. Without a title the
    // text starts 0.12 of the way down: for a height of 500 at sf 1 that is (0.12 - 0.5) * 500 =
    // -190.
    const DisplayObject* title = numChildren() > 0 ? childAt(numChildren() - 1) : nullptr;
    const float below = title && title->name() == "title" ? title->y() + title->height() : panelY(0.12);
    // The picture is placed by its middle, hence the added half height.
    description->setY(below + px(DESCRIPTION_GAP) + description->height() / 2);
    description->setTouchable(false);
    addChild(description);
}

void AskCoinsPopup::createCoinsIcon() {
    const auto pictures = atlas(AtlasEnum::MESSAGE_CENTER_POPUP);
    const auto permanent = atlas(AtlasEnum::PERMANENT_ASSETS);
    const float x = panelX(0) + px(ICON_X);
    const float y = panelY(0) + px(ICON_Y);
    _icon = centredPicture(pictures->texture(iconToken()));
    _icon->setPosition(x, y);
    _icon->setTouchable(false);
    const auto sf = static_cast<float>(*_sf);
    // An emitter that can't be made is left out, and the icon appears without it. The preset is
    // adjusted here, before the loop below starts the effect.
    if (auto bubbles = makePresetEmitter(*_assetManager, AtlasEnum::NOTIFICATION_BUBBLES_PEX, permanent->find("halo"), *_juggler,
                                         *_random)) {
        ParticleConfig& config = bubbles->config();
        config.maxParticles = BUBBLES;
        config.speed = {config.speed.value * BUBBLE_SPEED * sf, config.speed.variance};
        config.startSize = {BUBBLE_START * sf, BUBBLE_SIZE_VARIANCE * sf};
        config.finishSize = {BUBBLE_END * sf, BUBBLE_SIZE_VARIANCE * sf};
        config.sourcePositionVariance = {_icon->width() * BUBBLE_SPREAD, _icon->height() * BUBBLE_SPREAD};
        config.fadeInTime = BUBBLE_FADE;
        config.fadeOutTime = BUBBLE_FADE;
        _iconEffects.push_back(std::move(bubbles));
    }
    if (auto stars =
            makePresetEmitter(*_assetManager, AtlasEnum::RESULT_STARS_PEX, permanent->find("star"), *_juggler, *_random)) {
        ParticleConfig& config = stars->config();
        config.maxParticles = STARS;
        config.speed = {config.speed.value * sf, config.speed.variance * STAR_SPEED_VARIANCE * sf};
        config.startSize = {config.startSize.value * sf, config.startSize.variance};
        config.finishSize = {config.finishSize.value * STAR_END_SHARE * sf, config.finishSize.variance * STAR_END_SHARE * sf};
        config.sourcePositionVariance = {_icon->width() * STAR_SPREAD, _icon->height() * STAR_SPREAD};
        config.fadeInTime = STAR_FADE;
        config.fadeOutTime = STAR_FADE;
        _iconEffects.push_back(std::move(stars));
    }
    // The effects are added before the icon, so their particles are drawn behind it.
    for (const auto& effect : _iconEffects) {
        effect->setPosition(x, y);
        addChild(effect);
        effect->start();
    }
    addChild(_icon);
}

void AskCoinsPopup::createProgressBar() {
    const auto pictures = atlas(AtlasEnum::MESSAGE_CENTER_POPUP);
    const double sf = *_sf;
    const float width = static_cast<float>(truncateToInt(popupWidth() * BAR_WIDTH_SHARE * sf));
    const auto slice = [&](const char* token) {
        // Caps are given in stage pixels and the middle is what remains: a picture 100 wide at sf
        // 1 splits into 12, 76 and 12. Setting the width then stretches the middle and leaves the
        // round ends their shape.
        auto bar = std::make_shared<ThreeSlice>(pictures->texture(token), static_cast<float>(BAR_CAP * sf),
                                                static_cast<float>(pictures->texture(token)->width() - 2 * BAR_CAP * sf));
        bar->setWidth(width);
        bar->setTouchable(false);
        return bar;
    };
    _progressBar = std::make_shared<Container>();
    auto track = slice("progress-back");
    _progressBar->addChild(track);
    _progressFill = slice("progress");
    // The fill keeps its full width, and this clip hides the part not yet reached. updateProgress
    // changes the clip alone, so the fill's round left end is not squeezed at low values.
    _progressFillClip = std::make_shared<Container>();
    _progressFillClip->addChild(_progressFill);
    _progressFillClip->setClipRect(Rect{0, 0, width, track->height()});
    _progressBar->addChild(_progressFillClip);
    auto glass = slice("progress-glass");
    glass->setAlpha(GLASS_ALPHA);
    _progressBar->addChild(glass);
    _progressText =
        UpdatableTextField::make<ProgressTextField>(viewToken(), _assetManager.get(), std::string(PROGRESS_PATTERN), sf);
    _progressText->setPivot(_progressText->width() / 2, _progressText->height() / 2);
    _progressText->setPosition(width / 2, track->height() / 2);
    _progressBar->addChild(_progressText);
    _progressBar->setPosition(panelX(progressBarPosition()) - width / 2, panelY(BAR_TOP_SHARE) - track->height() / 2);
    _progressBar->setTouchable(false);
    addChild(_progressBar);
}

void AskCoinsPopup::createSearch() {
    const auto pictures = atlas(AtlasEnum::MESSAGE_CENTER_POPUP);
    const double sf = *_sf;
    const float width = static_cast<float>(truncateToInt(popupWidth() * SEARCH_WIDTH_SHARE * sf));
    auto backTexture = pictures->texture("search-back");
    auto back = std::make_shared<ThreeSlice>(backTexture, static_cast<float>(SEARCH_CAP * sf),
                                             static_cast<float>(backTexture->width() - 2 * SEARCH_CAP * sf));
    back->setWidth(width);
    _searchBox = std::make_shared<Container>();
    _searchBox->addChild(back);
    const float height = back->height();
    auto icon = centredPicture(pictures->texture("search-icon"));
    icon->setPosition(width - px(SEARCH_SIDE_MARGIN) - icon->width() / 2 + px(4), height / 2);
    icon->setTouchable(false);
    _searchBox->addChild(icon);
    _searchPrompt = std::make_shared<Image>(_textureUtil->createGradientedText("Search", paleLook(SEARCH_PROMPT_SIZE, sf)));
    _searchPrompt->setPosition(px(SEARCH_SIDE_MARGIN), (height - _searchPrompt->height()) / 2);
    _searchPrompt->setTouchable(false);
    _searchBox->addChild(_searchPrompt);
    TextFormat format;
    format.size = static_cast<float>(truncateToInt(SEARCH_TEXT_SIZE * sf));
    // Leaves room for both margins and the icon. At sf 1, a box 240 wide with an icon 20 wide
    // gives 240 - 32 - 20 = 188, so the input spans 16 to 204 and the icon, with its middle at
    // 218, begins at 208.
    const float inputWidth = width - 2 * px(SEARCH_SIDE_MARGIN) - icon->width();
    _searchInput = std::make_shared<TextInput>(inputWidth, height, format);
    _searchInput->start();
    _searchInput->setColor(0xFFFFFF);
    _searchInput->setPosition(px(SEARCH_SIDE_MARGIN), 0);
    _searchInput->listen(_ears, TextInputEvents::CHANGED, [this](const std::string& text) { onSearchChanged(text); });
    _searchInput->listen(_ears, DisplayEvents::TOUCH, [this](const TouchEvent& event) {
        // Taking the focus with nothing typed clears the prompt out of the way.
        if (event.touch(*_searchInput, TouchPhase::Ended) && _searchInput->text().empty()) _searchPrompt->setVisible(false);
    });
    _searchBox->addChild(_searchInput);
    _searchBox->setPosition(static_cast<float>(searchLeft() * sf), panelY(BAR_TOP_SHARE) - height / 2);
    addChild(_searchBox);
}

void AskCoinsPopup::createButtons() {
    const auto permanent = atlas(AtlasEnum::PERMANENT_ASSETS);
    const double sf = *_sf;
    const float y = panelY(1) - px(BUTTONS_ABOVE_BOTTOM);
    // The three buttons share one place and start hidden; decideInviteMode then shows exactly one
    // of them.
    const auto make = [&](std::string_view label, int width) {
        auto button = _uiFactory->createOrangeBrickButton(*permanent, label, width, sf);
        button->setPosition(0, y);
        button->setVisible(false);
        addChild(button);
        return button;
    };
    _actionBtn = make(acceptBtnText(), ACTION_WIDTH);
    _actionBtn->listen(_ears, ButtonEvents::TRIGGERED, [this](const NoPayload&, EventContext& context) {
        context.stopPropagation();
        onAccept();
    });
    _inviteBtn = make(INVITE_FRIENDS, INVITE_WIDTH);
    _inviteBtn->listen(_ears, ButtonEvents::TRIGGERED, [this](const NoPayload&, EventContext& context) {
        context.stopPropagation();
        onInvite();
    });
    _bottomCloseBtn = make(CLOSE, INVITE_WIDTH);
    _bottomCloseBtn->listen(_ears, ButtonEvents::TRIGGERED, [this](const NoPayload&, EventContext& context) {
        context.stopPropagation();
        decline({}, true);
    });
}

void AskCoinsPopup::createSelectControl() {
    const double sf = *_sf;
    const float x = panelX(0) + px(SELECT_X);
    const float y = panelY(1) - px(BUTTONS_ABOVE_BOTTOM);
    _selectAllText = centredPicture(_textureUtil->createGradientedText(SELECT_ALL, paleLook(SELECT_SIZE, sf)));
    _selectNoneText = centredPicture(_textureUtil->createGradientedText(SELECT_NONE, paleLook(SELECT_SIZE, sf)));
    // Both words lie on the same spot, as at most one is shown at a time. They start hidden until
    // updateSelectAllNoneVisible finds rows to select.
    for (const auto& text : {_selectAllText, _selectNoneText}) {
        text->setPosition(x, y);
        text->setTouchable(false);
        text->setVisible(false);
        addChild(text);
    }
    // One transparent quad takes the touches for both words, which are not touchable themselves.
    // It is sized from the SELECT_NONE picture: 80 by 20 gives a zone of 104 by 26.
    _selectZone = std::make_shared<Quad>(_selectNoneText->width() * SELECT_ZONE_SCALE,
                                         _selectNoneText->height() * SELECT_ZONE_SCALE, 0x000000);
    _selectZone->setAlpha(0);
    _selectZone->setPivot(_selectZone->width() / 2, _selectZone->height() / 2);
    _selectZone->setPosition(x, y);
    _selectZone->listen(_ears, DisplayEvents::TOUCH, [this](const TouchEvent& event) {
        if (event.touch(*_selectZone, TouchPhase::Ended)) onSelectZone();
    });
    addChild(_selectZone);
}

void AskCoinsPopup::createInviteLabel() {
    const double sf = *_sf;
    auto font = _assetManager->getBitmapFont(AtlasEnum::FACEBOOK_NAMES_FONT);
    // Not added to the popup here, since postConstruct does that at the end. It must still exist
    // before createList, because decideInviteMode writes its text.
    _inviteLabel = std::make_shared<BitmapFontTextField>(px(INVITE_LABEL_WIDTH), px(INVITE_LABEL_HEIGHT), "", std::move(font),
                                                         static_cast<float>(INVITE_LABEL_SIZE * sf));
    _inviteLabel->setPivot(_inviteLabel->width() / 2, _inviteLabel->height() / 2);
    _inviteLabel->setPosition(0, panelY(GRID_MIDDLE_SHARE));
    _inviteLabel->setTouchable(false);
    _inviteLabel->setVisible(false);
}

void AskCoinsPopup::createList() {
    const auto pictures = atlas(AtlasEnum::MESSAGE_CENTER_POPUP);
    const double sf = *_sf;
    const auto width = static_cast<float>(truncateToInt(popupWidth() * GRID_WIDTH_SHARE * sf));
    _grid = FriendSelectionGrid::make(viewToken(), *_juggler, *pictures, sf, width);
    _grid->setPosition(-width / 2, panelY(GRID_MIDDLE_SHARE) - _grid->listHeight() / 2);
    // One listener on the list serves its cells: onCellToggled isn't told which cell changed and
    // recounts the records instead.
    _grid->list()->listen(_ears, ButtonEvents::TRIGGERED, [this](const NoPayload&, EventContext& context) {
        context.stopPropagation();
        onCellToggled();
    });
    addChild(_grid);
    // Comes before fillList, which takes the friends from _friendsData and not from the model.
    updateFriendsData();
    fillList();
}

void AskCoinsPopup::createPrompt() {
    _prompt = std::make_shared<FacebookPermissionPromptWidget>(viewToken(), popupWidth() - 50, 150, std::string(PROMPT_TEXT));
    _prompt->setPosition(0, panelY(GRID_MIDDLE_SHARE));
    addChild(_prompt);
}

// Keeps its own list, so that a search can filter it without fetching the friends again. The
// grid's rows don't change here, so a caller has to run fillList afterwards.
void AskCoinsPopup::updateFriendsData() {
    const auto friends = _messageModel->friendsToRequestEnergy();
    _friendsData.assign(friends.begin(), friends.end());
    _isNeedInviteFriends = _friendsData.empty();
    updateSelectAllNoneVisible(_selectAllFlag);
}

// Rebuilds the rows from the friends whose name contains the search text. An empty search keeps
// them all, and null entries are passed over.
void AskCoinsPopup::fillList() {
    if (!_grid) return;
    // Names come in every script: capitals of Latin, Greek and Cyrillic letters find their small letters.
    const std::string search = lowerCaseUtf8(_searchText);
    std::vector<EnergyRequestRow> rows;
    std::size_t shown = 0;
    for (const auto& friendVO : _friendsData) {
        if (!friendVO) continue;
        if (!search.empty() && lowerCaseUtf8(friendVO->name).find(search) == std::string::npos) continue;
        // Counts matches rather than places in _friendsData, so the rows stay packed: at 3
        // columns, 7 matches make rows of 3, 3 and 1.
        if (shown % COLUMNS_AMOUNT == 0) rows.emplace_back();
        rows.back().push_back(std::make_shared<EnergyRequestFriendVO>(friendVO));
        ++shown;
    }
    const bool blurred = _messageModel->isNeedToBlurAndDisableList();
    // Unblurring comes before the rows and blurring after them. In the first case _blurred is
    // already false when the select words are worked out; in the second the later call hides
    // whatever they showed.
    if (!blurred) checkIfNeedToBlurAndDisableList(false);
    _grid->setRows(std::move(rows));
    updateSelectAllNoneVisible(_selectAllFlag);
    if (blurred) checkIfNeedToBlurAndDisableList(true);
    updateProgress();
    decideInviteMode();
}

// Applies the state it is given; the decision lies with the caller. Blurring also hides the
// counter, the search box and the grid's layers, and stops touches on the list and the select
// zone.
void AskCoinsPopup::checkIfNeedToBlurAndDisableList(bool blurred) {
    _blurred = blurred;
    _grid->setListTouchable(!blurred);
    _selectZone->setTouchable(!blurred);
    _progressBar->setVisible(!blurred);
    _searchBox->setVisible(!blurred);
    _grid->setLayersVisible(!blurred);
    _grid->back()->setFilter(blurred ? std::make_shared<BlurFilter>(LIST_BLUR, LIST_BLUR) : nullptr);
    _actionBtn->setFilter(
        blurred ? std::make_shared<BlurFilter>(ACTION_BLUR * static_cast<float>(*_sf), ACTION_BLUR * static_cast<float>(*_sf))
                : nullptr);
    // Without blur this also brings back a button that onAccept disabled.
    _actionBtn->setEnabled(!blurred);
    if (blurred) {
        _selectAllText->setVisible(false);
        _selectNoneText->setVisible(false);
    } else {
        // Which word comes back depends on the ticks, so it is worked out afresh.
        updateSelectAllNoneVisible(_selectAllFlag);
    }
}

// Counts the rows now in the grid, so a friend whom the current search leaves out is not included.
int AskCoinsPopup::selectedCount() const {
    int count = 0;
    for (const auto& row : _grid->rows())
        for (const auto& record : row) count += record->checked() ? 1 : 0;
    return count;
}

// Decides which word is offered; a true _selectAllFlag means SELECT_ALL. The ticks settle it at
// both ends, and proposed counts only in between: of 12 shown, 0 ticked offers all, 12 ticked
// offers none, and 5 ticked takes proposed. With no rows both words are hidden and the flag keeps
// its value.
void AskCoinsPopup::updateSelectAllNoneVisible(bool proposed) {
    if (!_grid || !_selectAllText) return;
    std::size_t shown = 0;
    for (const auto& row : _grid->rows()) shown += row.size();
    if (shown == 0) {
        _selectAllText->setVisible(false);
        _selectNoneText->setVisible(false);
        return;
    }
    const int selected = selectedCount();
    if (selected == 0) {
        _selectAllFlag = true;
    } else if (static_cast<std::size_t>(selected) == shown) {
        _selectAllFlag = false;
    } else {
        _selectAllFlag = proposed;
    }
    _selectAllText->setVisible(!_blurred && _selectAllFlag);
    _selectNoneText->setVisible(!_blurred && !_selectAllFlag);
}

void AskCoinsPopup::updateProgress() {
    int shown = 0;
    for (const auto& row : _grid->rows()) shown += static_cast<int>(row.size());
    const int selected = selectedCount();
    _progressText->setParams(selected, shown);
    // A search without matches leaves 0 of 0, so the division needs this check.
    _progressShown = shown > 0 ? static_cast<float>(selected) / static_cast<float>(shown) : 0.0f;
    // With 3 of 12 ticked the share is 0.25, and a fill 400 wide shows its left 100.
    _progressFillClip->setClipRect(Rect{0, 0, _progressFill->width() * _progressShown, _progressFill->height()});
}

void AskCoinsPopup::decideInviteMode() {
    // Tests the friends and not the rows, so a search without matches keeps the action button. An
    // empty list doesn't count as a lack of friends while the model wants the list blurred.
    _isNeedInviteFriends = _friendsData.empty() && !_messageModel->isNeedToBlurAndDisableList();
    const bool invitable = _messageModel->doesUserHasNoAppFriends();
    _actionBtn->setVisible(!_isNeedInviteFriends);
    // With friends lacking, the model's answer chooses between inviting and merely closing; the
    // label's text below follows the same answer.
    _inviteBtn->setVisible(_isNeedInviteFriends && invitable);
    _bottomCloseBtn->setVisible(_isNeedInviteFriends && !invitable);
    _inviteLabel->setVisible(_isNeedInviteFriends);
    _inviteLabel->setText(invitable ? std::string(EVERYBODY_GONE) : getNoFriendsText());
}

// The data is renewed before the fill that reads it. Afterwards the action button is usable again,
// unless the model still wants the list blurred.
void AskCoinsPopup::onFriendsUpdated() {
    updateFriendsData();
    fillList();
    if (!_messageModel->isNeedToBlurAndDisableList()) _actionBtn->setEnabled(true);
}

void AskCoinsPopup::onToggleList(const MessageCenterListToggle& toggle) {
    // Takes effect at once, but the fill that follows asks the model again, and the model's answer
    // is the one that stays.
    checkIfNeedToBlurAndDisableList(toggle.needDisable);
    onFriendsUpdated();
}

void AskCoinsPopup::onCellToggled() {
    updateProgress();
    // Passing the present flag keeps the word steady during a partial selection: after the first
    // tick SELECT_ALL stays, and after one tick is taken from a full list SELECT_NONE stays.
    updateSelectAllNoneVisible(_selectAllFlag);
}

void AskCoinsPopup::onSelectZone() {
    if (_blurred) return;
    // The flag is both the word on offer and the value to set: true ticks each row's records,
    // false clears them.
    for (const auto& row : _grid->rows())
        for (const auto& record : row) record->setChecked(_selectAllFlag);
    // Only pages in view have cells to bring up to date, and the records must be changed before
    // the cells follow them.
    for (EnergyRequestPage* page : _grid->pagesInView())
        for (const auto& cell : page->friendRequestItems()) cell->followCell();
    updateProgress();
    // The ticks are now all set or all cleared, so the count itself flips the word for the next
    // tap.
    updateSelectAllNoneVisible(!_selectAllFlag);
}

void AskCoinsPopup::onAccept() {
    std::vector<std::shared_ptr<UserFriendVO>> chosen;
    // Gathers from the rows in the grid, so a friend hidden by the search is not sent. The cast
    // drops const from the shared pointer, as sendSelectedFriends takes changeable friends.
    for (const auto& row : _grid->rows())
        for (const auto& record : row)
            if (record->checked()) chosen.push_back(std::const_pointer_cast<UserFriendVO>(record->userFriendVO()));
    // With nobody ticked there is no request, and the button stays usable.
    if (chosen.empty()) return;
    sendSelectedFriends(chosen);
    // Blocks a second request from repeated taps; a later fill without blur enables the button
    // again.
    _actionBtn->setEnabled(false);
}

void AskCoinsPopup::sendSelectedFriends(const std::vector<std::shared_ptr<UserFriendVO>>& friends) {
    _messageModel->askCoinsRequest(friends);
}

void AskCoinsPopup::onInvite() {
    // Stays disabled until onDialogEnded, so repeated taps don't ask for a second invitation.
    _inviteBtn->setEnabled(false);
    _messageModel->inviteNewFacebookFriends();
}

// Success and failure both arrive here, so a failed request doesn't leave the invite button
// disabled.
void AskCoinsPopup::onDialogEnded() {
    if (_inviteBtn) _inviteBtn->setEnabled(true);
}

void AskCoinsPopup::onSearchChanged(const std::string& text) {
    _searchText = text;
    _searchPrompt->setVisible(text.empty());
    // Each change drops the waiting fill and starts the delay anew, so quick typing of "a", "an",
    // "ann" fills the list once. The fill reads _searchText when it runs and so sees "ann".
    _juggler->remove(_pendingSearch);
    _pendingSearch = _juggler->delayCall(*this, SEARCH_DELAY, [this] { fillList(); });
}

void AskCoinsPopup::typeSearch(const std::string& text) {
    if (!_searchInput) return;
    _searchInput->setText(text);
    // Called directly, so the search doesn't depend on setText raising CHANGED. Should it raise it
    // too, this call just replaces the waiting fill.
    onSearchChanged(text);
}

}  // namespace rez
