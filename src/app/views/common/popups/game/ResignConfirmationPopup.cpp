#include "app/views/common/popups/game/ResignConfirmationPopup.hpp"

#include "engine/display/Image.hpp"
#include "engine/display/ThreeSlice.hpp"
#include "platform/managers/web/IGameMode.hpp"
#include "platform/managers/web/MatchManager.hpp"
#include "platform/ui/Scale3ZoneButton.hpp"
#include "platform/ui/ZoneButton.hpp"

namespace rez {

namespace {

/// The close button's distance from the panel's right edge, on its top edge; design pixels.
constexpr double CLOSE_FROM_RIGHT = 45;
/// How far above the middle the words' middles stand, in parts of the panel's height.
constexpr float TITLE_ABOVE = 0.3f;
constexpr float RULE_ABOVE = 0.15f;
constexpr float CONSEQUENCE_ABOVE = 0.05f;
/// The tray's top below the middle, in design pixels.
constexpr double TRAY_TOP = 35;
/// The answers' middles, in parts of the panel's width and height: "Keep Playing" left, the resignation right.
constexpr float KEEP_PLAYING_X = -0.23f;
constexpr float RESIGN_X = 0.21f;
constexpr float ANSWERS_Y = 0.25f;

void centreAt(Image& image, float x, float y) { image.setPosition(x - image.width() / 2, y - image.height() / 2); }

}  // namespace

const PopupClass ResignConfirmationPopup::CLASS{"app.views.common.popups.game::ResignConfirmationPopup", &AbstractPopup::CLASS,
                                                false, &makePopup<ResignConfirmationPopup>};

ResignConfirmationPopup::ResignConfirmationPopup(const SharedPopupOptions& options)
    : ConfirmationPopup(CLASS, options, "Resign"), _matchManager(this, "MatchManager") {}

ResignConfirmationPopup::~ResignConfirmationPopup() = default;

void ResignConfirmationPopup::arrange(const Parts& parts, double sf) const {
    const float w = parts.width;
    const float h = parts.height;
    parts.close.setPosition(static_cast<float>(w / 2 - CLOSE_FROM_RIGHT * sf), -h / 2);
    centreAt(parts.rule, 0, -RULE_ABOVE * h);
    centreAt(parts.title, 0, -TITLE_ABOVE * h);
    centreAt(parts.consequence, 0, -CONSEQUENCE_ABOVE * h);
    if (parts.tray) parts.tray->setPosition(-parts.tray->width() / 2, static_cast<float>(TRAY_TOP * sf));
    parts.keepPlaying.setPosition(KEEP_PLAYING_X * w, ANSWERS_Y * h);
    parts.answer.setPosition(RESIGN_X * w, ANSWERS_Y * h);
}

std::string_view ResignConfirmationPopup::consequenceKey() const {
    return _matchManager->gameMode() == MatchManager::TOURNAMENT ? "you-will-lose-the-tournament" : "opponent-will-win-if-resign";
}

}  // namespace rez
