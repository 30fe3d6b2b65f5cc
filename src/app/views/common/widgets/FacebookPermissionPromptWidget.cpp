/*
 * Builds the panel in two stages around its own origin: background and label when the widget is
 * constructed, the two buttons at the first updateButtons call. Until that call the panel has no
 * buttons. A missing atlas costs only the part that needs it: without the popup's pictures the
 * label still shows, and without the permanent ones the buttons stay unmade.
 */
#include "app/views/common/widgets/FacebookPermissionPromptWidget.hpp"

#include <cmath>

#include "app/views/common/CentredPicture.hpp"
#include "app/views/common/UiFactory.hpp"
#include "engine/assets/TextureAtlas.hpp"
#include "engine/core/Numbers.hpp"
#include "engine/display/Image.hpp"
#include "engine/display/ThreeSlice.hpp"
#include "platform/enums/AtlasEnum.hpp"
#include "platform/managers/common/IAssetsManager.hpp"
#include "platform/ui/Scale3ZoneButton.hpp"
#include "platform/utils/common/TextureUtil.hpp"

namespace rez {

namespace {

constexpr std::string_view PROMPT_BACKGROUND = "prompt-bg";
constexpr Rgb LABEL_TOP = 0xFFFFFF;
constexpr Rgb LABEL_BOTTOM = 0xCFE3FF;
constexpr Rgb LABEL_SHADE = 0x0B1A3D;
constexpr double LABEL_SHADOW = 2;
constexpr float LABEL_SHADOW_ALPHA = 0.6f;

}  // namespace

const ClassDescriptor FacebookPermissionPromptWidget::CLASS{"app.views.common.widgets::FacebookPermissionPromptWidget", nullptr,
                                                            true};

FacebookPermissionPromptWidget::FacebookPermissionPromptWidget(std::string viewToken, int width, int /*height*/,
                                                               std::string label)
    : AbstractWidget(std::move(viewToken)), _width(width), _labelText(std::move(label)) {}

FacebookPermissionPromptWidget::~FacebookPermissionPromptWidget() = default;

void FacebookPermissionPromptWidget::postConstruct() {
    AbstractWidget::postConstruct();
    const double sf = *_sf;
    const auto pictures = _assetManager->getTextureAtlas(AtlasEnum::MESSAGE_CENTER_POPUP);
    if (pictures) {
        if (auto texture = pictures->texture(PROMPT_BACKGROUND)) {
            const auto cap = static_cast<float>(BACKGROUND_CAP * sf);
            // The stretching middle is what two caps leave of the picture: at scale 1, a picture
            // 100 wide gives 40 + 20 + 40. The picture must therefore be wider than two scaled
            // caps.
            _background = std::make_shared<ThreeSlice>(texture, cap, texture->width() - 2 * cap);
            _background->setWidth(static_cast<float>(truncateToInt(_width * sf)));
            // Half the size back from the origin puts the background's middle there, and dropping
            // the fraction keeps it on whole pixels: a width of 281 gives x = -140.
            _background->setPosition(std::trunc(-_background->width() / 2), std::trunc(-_background->height() / 2));
            _background->setTouchable(false);
            addChild(_background);
        }
    }

    GradientTextLook look;
    look.size = truncateToInt(LABEL_SIZE * sf);
    look.colors = {LABEL_TOP, LABEL_BOTTOM};
    look.gradRotation = 90;
    look.bold = true;
    look.align = TextAlign::Center;
    // One whole-pixel value serves as the shadow's distance and both its blurs; at scale 1.5 it is
    // 3.
    const auto reach = static_cast<float>(truncateToInt(LABEL_SHADOW * sf));
    look.filters = {DropShadowFilter{reach, 90, LABEL_SHADE, LABEL_SHADOW_ALPHA, reach, reach}};
    _label = centredPicture(_textureUtil->createGradientedText(_labelText, look));
    // Negative y is up: at scale 1.5 the label stands at -42 and the buttons at 39.
    _label->setPosition(0, static_cast<float>(truncateToInt(-LABEL_ABOVE_MIDDLE * sf)));
    _label->setTouchable(false);
    addChild(_label);
}

void FacebookPermissionPromptWidget::updateButtons(bool isLogin) {
    // As long as a button is missing, each call tries to make them again; afterwards a call only
    // swaps which one shows.
    if (!_loginButton || !_permissionButton) createButtons();
    // createButtons can return without making any, hence the null tests.
    if (_loginButton) _loginButton->setVisible(isLogin);
    if (_permissionButton) _permissionButton->setVisible(!isLogin);
}

void FacebookPermissionPromptWidget::createButtons() {
    const auto permanent = _assetManager->getTextureAtlas(AtlasEnum::PERMANENT_ASSETS);
    if (!permanent || !_uiFactory) return;
    const double sf = *_sf;
    const auto y = static_cast<float>(truncateToInt(BUTTONS_BELOW_MIDDLE * sf));
    _loginButton = _uiFactory->createFaceBookButton(*permanent, LOGIN_LABEL, BUTTON_WIDTH, sf, BUTTON_LABEL_OFFSET);
    _permissionButton = _uiFactory->createFaceBookButton(*permanent, PERMISSION_LABEL, BUTTON_WIDTH, sf, BUTTON_LABEL_OFFSET);
    // Both buttons share one spot, which works because updateButtons shows one and hides the
    // other.
    for (const auto& button : {_loginButton, _permissionButton}) {
        button->setPosition(0, y);
        addChild(button);
    }
}

void FacebookPermissionPromptWidget::preDestroy() {
    AbstractWidget::preDestroy();
    _background.reset();
    _label.reset();
    _loginButton.reset();
    _permissionButton.reset();
}

}  // namespace rez
