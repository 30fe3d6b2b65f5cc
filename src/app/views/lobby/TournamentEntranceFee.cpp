/*
 * Draws one fee label for each location up front and then only moves, scales and fades them, so a
 * change of location needs no new text. The labels are children of this widget and are also held
 * in a map by location id, beside a second map of the text images whose textures must be released
 * by hand. postConstruct has to run before setLocations, because labels are measured against the
 * box and take their coin from the atlas fetched there. Two tween handles carry the cross-fade,
 * and both are finished or removed before labels are reused or dropped.
 */
#include "app/views/lobby/TournamentEntranceFee.hpp"

#include "app/models/vo/LocationData.hpp"
#include "engine/assets/TextureAtlas.hpp"
#include "engine/core/FrameClock.hpp"
#include "engine/display/DisplayProperties.hpp"
#include "engine/display/Image.hpp"
#include "engine/display/Quad.hpp"
#include "platform/enums/AtlasEnum.hpp"
#include "platform/managers/common/IAssetsManager.hpp"
#include "platform/ui/TextsFactory.hpp"
#include "platform/utils/common/GuiUtil.hpp"

namespace rez {

namespace {

// Design pixels.
constexpr double TEXT_GAP = 3;
constexpr double FIGURE_SIZE = 30;
constexpr double OUT_DROP = 20;  // below the box's middle
constexpr double IN_RISE = 10;   // above it
constexpr double FADED_SCALE = 0.7;

}  // namespace

TournamentEntranceFee::TournamentEntranceFee(std::string viewToken) : AbstractWidget(std::move(viewToken)) {}

TournamentEntranceFee::~TournamentEntranceFee() = default;

void TournamentEntranceFee::postConstruct() {
    AbstractWidget::postConstruct();
    const double sf = *_sf;
    _permanentAssets = _assetManager->getTextureAtlas(AtlasEnum::PERMANENT_ASSETS);
    // The box is fully transparent and is there for its size: labels are fitted to it and centred
    // in it. One that already exists is kept and only added again.
    if (!_bg) {
        _bg = std::make_shared<Quad>(static_cast<float>(BOX_WIDTH * sf), static_cast<float>(BOX_HEIGHT * sf));
        _bg->setAlpha(0);
        _bg->setTouchable(false);
    }
    addChild(_bg);
}

void TournamentEntranceFee::preDestroy() {
    AbstractWidget::preDestroy();
    dropLabels();
}

std::shared_ptr<Container> TournamentEntranceFee::labelOf(int locationId) const {
    auto found = _labels.find(locationId);
    return found == _labels.end() ? nullptr : found->second;
}

bool TournamentEntranceFee::fading() const { return _fadeOutTween.active() || _fadeInTween.active(); }

// Old labels go first, so nothing is shown afterwards until setLocation is called. A null location
// is skipped, and of several with the same id only the first gets a label.
void TournamentEntranceFee::setLocations(const std::vector<std::shared_ptr<LocationData>>& locations) {
    dropLabels();
    _locations = locations;
    for (const auto& location : locations) {
        if (!location || _labels.contains(location->id())) continue;
        if (auto label = makeLabel(*location)) _labels[location->id()] = std::move(label);
    }
}

std::shared_ptr<Container> TournamentEntranceFee::makeLabel(const LocationData& location) {
    if (!_permanentAssets || !_bg) return nullptr;
    const double sf = *_sf;
    const float boxWidth = _bg->width(), boxHeight = _bg->height();
    auto label = std::make_shared<Container>();
    label->setTouchable(false);
    auto coin = std::make_shared<Image>(_permanentAssets->texture("coin_single"));
    label->addChild(coin);

    auto text = std::make_shared<Image>(
        _textsFactory->createOrangeGradientedFigure(CAPTION + GuiUtil::commaNum(location.gameCostCoins()), FIGURE_SIZE));
    // The text is scaled to the box's height, then shrunk further if it is still too wide. In a
    // 350 by 30 box, a text of 800 by 60 is first scaled by 0.5 to 400 by 30, then to 0.5 * 350 /
    // 400 = 0.4375, which makes it 350 wide.
    if (text->height() > 0) text->setScale(boxHeight / text->height());
    if (text->width() > boxWidth) text->setScale(text->scaleX() * boxWidth / text->width());
    text->setPosition(coin->width() + static_cast<float>(TEXT_GAP * sf), (coin->height() - text->height()) / 2);
    label->addChild(text);
    _texts[location.id()] = text;

    // The pivot is the middle of what the label really covers, which may start above zero when the
    // text is taller than the coin. Positioning then centres the label, and the fades scale it
    // about its middle.
    const Rect own = label->bounds(label.get());
    label->setPivot(own.x + own.width / 2, own.y + own.height / 2);
    label->setPosition(boxWidth / 2, boxHeight / 2);
    label->setVisible(false);
    addChild(label);
    return label;
}

// The tweens are removed before the labels they move are let go. With no current label left, the
// next setLocation shows its label at once instead of fading.
void TournamentEntranceFee::dropLabels() {
    if (_juggler) {
        _juggler->remove(_fadeOutTween);
        _juggler->remove(_fadeInTween);
    }
    _fadeOutTween = {};
    _fadeInTween = {};
    _currentLabel.reset();
    _fadingOut.reset();
    for (auto& [id, label] : _labels) label->removeFromParent(true);
    // These textures were drawn for the labels, so they are released here, after the labels have
    // left the display. The coin's texture comes from the shared atlas and is left alone.
    for (auto& [id, text] : _texts) {
        if (const auto& texture = text->texture()) texture->release();
    }
    _labels.clear();
    _texts.clear();
}

void TournamentEntranceFee::finishFades() {
    // Finished at once: the label fading out ends hidden, the one fading in stands in the middle.
    for (TweenHandle* fade : {&_fadeOutTween, &_fadeInTween}) {
        if (fade->active()) fade->finish();
        if (_juggler) _juggler->remove(*fade);
        *fade = {};
    }
    _fadingOut.reset();
}

// The first label is shown as makeLabel placed it, centred and at full size. For later ones, with
// a scale factor of 1 and so a middle of 15, the old label sinks to 35 while the new one comes
// down from 5.
void TournamentEntranceFee::setLocation(const std::shared_ptr<LocationData>& location) {
    if (!_locations || !location) return;
    const auto label = labelOf(location->id());
    if (!label) return;
    if (!_currentLabel) {
        _currentLabel = label;
        label->setAlpha(1);
        label->setVisible(true);
        return;
    }
    if (label == _currentLabel) return;
    // Going quickly from one location to another and back would otherwise leave the first fade
    // running on a label that is now to be shown, and its completion would hide it.
    finishFades();
    const double sf = *_sf;
    const float middleX = _bg->width() / 2, middleY = _bg->height() / 2;

    _fadingOut = _currentLabel;
    Container& old = *_fadingOut;
    _fadeOutTween = _juggler->tween(*this, old, FADE_TIME)
                        .to(props::Y, middleY + OUT_DROP * sf)
                        .to(props::ALPHA, 0)
                        .to(props::SCALE, FADED_SCALE)
                        .onComplete(*this, [&old] { old.setVisible(false); });

    _currentLabel = label;
    // A label that has faded out before was left low, small and transparent, so every starting
    // value is set again here.
    label->setScale(static_cast<float>(FADED_SCALE));
    label->setAlpha(0);
    label->setVisible(true);
    label->setPosition(middleX, middleY - static_cast<float>(IN_RISE * sf));
    _fadeInTween = _juggler->tween(*this, *label, FADE_TIME).to(props::Y, middleY).to(props::ALPHA, 1).to(props::SCALE, 1);
}

}  // namespace rez
