/*
 * Builds the popup that lists the benefits of a Facebook login and offers the login itself. The
 * texts come from the request's options or, without them, from default ones; `rowsOf` splits the
 * content into `_rows`, which `buildList` turns into lines with check marks, and the finished list
 * is scaled into its panel. The close button declines, while the login button reports the click
 * and then calls the login service.
 */
#include "app/views/common/popups/socialoffer/BenefirsOfFacebookPopup.hpp"

#include <algorithm>

#include "app/views/common/CentredPicture.hpp"
#include "app/views/common/UiFactory.hpp"
#include "app/views/common/popups/socialoffer/BenefitsOfFacebookOptions.hpp"
#include "engine/assets/TextureAtlas.hpp"
#include "engine/core/Numbers.hpp"
#include "engine/display/Image.hpp"
#include "engine/display/NineSlice.hpp"
#include "engine/display/ThreeSlice.hpp"
#include "platform/enums/AppTrackingEventsEnum.hpp"
#include "platform/enums/AtlasEnum.hpp"
#include "platform/managers/common/UserTrackingManager.hpp"
#include "platform/services/socialapi/FBLoginSourceEnum.hpp"
#include "platform/services/socialapi/ILoginService.hpp"
#include "platform/ui/ButtonStates.hpp"
#include "platform/ui/Scale3ZoneButton.hpp"
#include "platform/ui/TextsFactory.hpp"
#include "platform/ui/ZoneButton.hpp"
#include "platform/utils/common/TextureUtil.hpp"

namespace rez {

namespace {

constexpr Rgb INNER_TOP = 0x3C7AD8;
constexpr Rgb INNER_BOTTOM = 0x1B3678;
constexpr float INNER_ALPHA = 0.6f;
constexpr Rgb LIGHT = 0xBFE0FF;
constexpr double LIGHT_WIDTH_SHARE = 0.8;
constexpr double LIGHT_HEIGHT_SHARE = 0.55;
// Design pixels.
constexpr double INNER_INSET = 24;
constexpr double INNER_CORNER = 16;
constexpr double CLOSE_INSET = 16;
/// The panel's middle, a little above the popup's, between the title and the button.
constexpr double LIST_PANEL_Y = -8;
/// The list's rows stand this far apart, the check mark's middle level with the words'.
constexpr double ROW_GAP = 10;
/// The share of the panel the list may fill.
constexpr float LIST_FILL = 0.95f;
constexpr float TITLE_WIDTH_SHARE = 0.85f;
/// The panel's rounded ends, in design pixels of its picture; the middle stretches.
constexpr float PANEL_CAP = 30;

// The sizes are scaled and cut to whole pixels here: at scale 1.75 the shadow's reach is 3.5, cut
// to 3. The gradient is turned by 90 degrees, so it runs along the letters' height.
GradientTextLook rowLook(double sf) {
    GradientTextLook look;
    look.size = truncateToInt(BenefirsOfFacebookPopup::TEXT_SIZE * sf);
    look.colors = {0xFFFFFF, 0xCFE6FF};
    look.gradRotation = 90;
    look.bold = true;
    const auto reach = static_cast<float>(truncateToInt(2 * sf));
    look.filters = {DropShadowFilter{reach, 90, 0x0B1A3D, 0.6f, reach, reach}};
    return look;
}

}  // namespace

const PopupClass BenefirsOfFacebookPopup::CLASS{"app.views.common.popups.socialoffer::BenefirsOfFacebookPopup",
                                                &AbstractPopup::CLASS, true, &makePopup<BenefirsOfFacebookPopup>};

BenefirsOfFacebookPopup::BenefirsOfFacebookPopup(const SharedPopupOptions& options)
    : AbstractPopup(CLASS, options), _social(this, "SocialService"), _tracking(this, "UserTracking") {}

BenefirsOfFacebookPopup::~BenefirsOfFacebookPopup() = default;

// Cuts the content at each separator and keeps empty pieces, so two separators in a row give an
// empty row and one at the end gives an empty last row. Empty content gives a single empty row, so
// the result is never empty and `back()` below is valid.
std::vector<std::string> BenefirsOfFacebookPopup::rowsOf(std::string_view content, int bonus) {
    std::vector<std::string> rows;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = content.find(ROW_SEPARATOR, start);
        rows.emplace_back(content.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (end == std::string_view::npos) break;
        start = end + ROW_SEPARATOR.size();
    }
    std::string& last = rows.back();
    // Only the first mark in the last row becomes the number; a mark in an earlier row is shown as
    // written.
    if (const std::size_t mark = last.find(BONUS_MARK); mark != std::string::npos) {
        last.replace(mark, BONUS_MARK.size(), std::to_string(bonus));
    }
    return rows;
}

void BenefirsOfFacebookPopup::postConstruct() {
    AbstractPopup::postConstruct();
    const auto permanent = atlas(AtlasEnum::PERMANENT_ASSETS);
    const auto pictures = atlas(AtlasEnum::MESSAGE_CENTER_POPUP);
    if (!permanent || !pictures) return;
    const double sf = *_sf;
    const BenefitsOfFacebookOptions* own = options<BenefitsOfFacebookOptions>();
    // A named local, since `texts` may refer to it until the end of the method.
    const BenefitsOfFacebookOptions none;
    const BenefitsOfFacebookOptions& texts = own != nullptr ? *own : none;

    auto backdrop = std::make_shared<Container>();
    backdrop->addChild(UiFactory::createBluePopupBkg(*permanent, POPUP_WIDTH, POPUP_HEIGHT, sf));
    auto inner = centredPicture(_textureUtil->createTexture(truncateToInt((POPUP_WIDTH - 2 * INNER_INSET) * sf),
                                                            truncateToInt((POPUP_HEIGHT - 2 * INNER_INSET) * sf),
                                                            {INNER_TOP, INNER_BOTTOM}, truncateToInt(INNER_CORNER * sf), 90));
    // Partly see-through, so the popup's own background still shows under the gradient.
    inner->setAlpha(INNER_ALPHA);
    backdrop->addChild(inner);
    auto light = centredPicture(_textureUtil->createEllipseTexture(truncateToInt(LIGHT_WIDTH_SHARE * POPUP_WIDTH * sf),
                                                                   truncateToInt(LIGHT_HEIGHT_SHARE * POPUP_HEIGHT * sf),
                                                                   {LIGHT, LIGHT}, 0, 0, {0.45f, 0.0f}, {0, 255}));
    // A quarter of the height above the middle, which centres the light on the popup's upper half.
    light->setY(static_cast<float>(truncateToInt(-POPUP_HEIGHT * sf / 4)));
    backdrop->addChild(light);

    const auto panelTexture = pictures->texture("message-list-blue-bkg");
    const auto cap = static_cast<float>(PANEL_CAP * sf);
    // The middle slice is what the two ends leave: a picture 100 wide at scale 1 is cut into 30,
    // 40 and 30. The picture has to be wider than both ends together.
    auto panel = std::make_shared<ThreeSlice>(panelTexture, cap, panelTexture->width() - 2 * cap);
    // The width is set before the position, which is worked out from it.
    panel->setWidth(static_cast<float>(truncateToInt(LIST_PANEL_WIDTH * sf)));
    panel->setPosition(-panel->width() / 2, static_cast<float>(LIST_PANEL_Y * sf) - panel->height() / 2);
    backdrop->addChild(panel);

    auto title = centredPicture(_textsFactory->createPopupTitleGold(texts.popup_title));
    const auto titleRoom = static_cast<float>(TITLE_WIDTH_SHARE * POPUP_WIDTH * sf);
    // A title is only ever made smaller: one 1.25 times as wide as its room is scaled to 0.8, and
    // one that fits keeps its size.
    if (title->width() > titleRoom) title->setScale(titleRoom / title->width());
    title->setY(static_cast<float>(truncateToInt(-TITLE_ABOVE_MIDDLE * sf)));
    backdrop->addChild(title);
    backdrop->setTouchable(false);
    addChild(backdrop);

    // Has to come before `buildList`, which reads `_rows`.
    _rows = rowsOf(texts.popup_content, texts.bonus);
    auto list = buildList(*pictures, sf);
    // The list fills the panel's height, then gives way to its width.
    float scale = LIST_FILL * panel->height() / std::max(1.0f, list->height());
    // In a panel of 600 by 200 a list of 400 by 100 first gets 0.95 * 200 / 100 = 1.9. It would
    // then be 760 wide, over the 570 allowed, so the scale drops to 570 / 400 = 1.425. The floor
    // of 1 keeps an empty list from dividing by zero.
    if (list->width() * scale > LIST_FILL * panel->width()) scale = LIST_FILL * panel->width() / std::max(1.0f, list->width());
    list->setScale(scale);
    // Worked out after `setScale`, so that the list is centred by its scaled size.
    list->setPosition(-list->width() / 2, panel->y() + (panel->height() - list->height()) / 2);
    list->setTouchable(false);
    addChild(list);

    _closeBtn = UiFactory::createBlueCloseButton(*permanent, sf);
    _closeBtn->setPosition(static_cast<float>(truncateToInt(POPUP_WIDTH * sf) / 2.0 - CLOSE_INSET * sf),
                           static_cast<float>(-truncateToInt(POPUP_HEIGHT * sf) / 2.0 + CLOSE_INSET * sf));
    addChild(_closeBtn);
    _closeBtn->listen(*this, ButtonEvents::TRIGGERED, [this] { decline({}, true); });

    _loginBtn = _uiFactory->createFaceBookButton(*permanent, texts.button_text, LOGIN_WIDTH, sf, LOGIN_LABEL_OFFSET);
    _loginBtn->setY(static_cast<float>(truncateToInt(LOGIN_BELOW_MIDDLE * sf)));
    addChild(_loginBtn);
    // The click is reported before the login starts, so it counts whatever the login's outcome.
    // The handler itself does not close the popup.
    _loginBtn->listen(*this, ButtonEvents::TRIGGERED, [this] {
        _tracking->trackEventByEnum(AppTrackingEventsEnum::BENEFITS_FACEBOOK_BUTTON_CLICKED);
        _social->login(std::string(FBLoginSourceEnum::BENEFITS_OF_FACEBOOK));
    });

    // Comes last, so a popup that stopped early for want of an atlas is not reported as opened.
    _tracking->trackEventByEnum(AppTrackingEventsEnum::BENEFITS_FACEBOOK_POPUP_OPENED);
}

// Lays the rows out from the list's own top left corner at their natural size; the caller scales
// and places the whole.
std::shared_ptr<Container> BenefirsOfFacebookPopup::buildList(const TextureAtlas& pictures, double sf) {
    auto list = std::make_shared<Container>();
    const auto check = pictures.texture("checkbox-big-on");
    const auto gap = static_cast<float>(TEXT_GAP * sf);
    float y = 0;
    for (std::size_t row = 0; row < _rows.size(); ++row) {
        // The last row, the one that may carry the bonus, is drawn in the gold of the title. A
        // single row counts as the last.
        const bool last = row + 1 == _rows.size();
        auto words = std::make_shared<Image>(last ? _textsFactory->createPopupTitleGold(_rows[row], TEXT_SIZE)
                                                  : _textureUtil->createGradientedText(_rows[row], rowLook(sf)));
        // The taller of the two sets the row's height and the other is centred in it. With words
        // 30 high and a mark 40 high at scale 1, the words start 5 pixels down and the next row
        // begins at 50.
        const float height = std::max(words->height(), check->height());
        auto mark = std::make_shared<Image>(check);
        mark->setPosition(0, y + (height - mark->height()) / 2);
        words->setPosition(mark->width() + gap, y + (height - words->height()) / 2);
        list->addChild(mark);
        list->addChild(words);
        // The gap added after the last row places nothing, so the list's height ends with that
        // row.
        y += height + static_cast<float>(ROW_GAP * sf);
    }
    return list;
}

// Only the buttons are held by members; the backdrop and the list belong to the display tree
// alone.
void BenefirsOfFacebookPopup::preDestroy() {
    AbstractPopup::preDestroy();
    _loginBtn.reset();
    _closeBtn.reset();
}

}  // namespace rez
