#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Owner.hpp"

namespace rez {

class CollectionItem;
class Container;
class DisplayObject;
class IAssetsManager;
class Image;
class Random;
class TextsFactory;
class TextureAtlas;
struct TableScene;

/// The table's signals and rewards: rising XP labels at collected cards, streak and "Collected!" banners, pulses
/// that draw the eye to a button and its glow, and floating texts above buttons. The pulses, their pauses and the
/// floating texts belong to it; the banners and labels keep their own queues and pools.
class TableCelebrations : public Owner {
public:
    // A pulse: four steps of this length to these scales.
    static constexpr double PULSE_STEP = 0.3;
    static constexpr float PULSE_SCALES[] = {1.2f, 1.05f, 1.2f, 1};
    // A glow's cycle: up to this alpha, back to none, then a pause.
    static constexpr float GLOW_ALPHA = 0.7f;
    static constexpr double GLOW_IN = 0.6;
    static constexpr double GLOW_OUT = 0.6;
    static constexpr double GLOW_PAUSE = 0.2;
    // Floating texts: the figure's size and shade, their start above an undo button or another object, the rise.
    static constexpr double FLOAT_SIZE = 26;
    static constexpr unsigned FLOAT_SHADE = 0x080213;
    static constexpr double FLOAT_SHADE_ALPHA = 0.8;
    static constexpr double FLOAT_ABOVE_UNDO = 30;
    static constexpr double FLOAT_ABOVE = 70;
    static constexpr double FLOAT_RISE = 30;
    static constexpr double FLOAT_SECONDS = 0.75;

    /// The five banner messages by their text; their pictures come from the extended text atlas.
    static constexpr std::string_view MESSAGES[] = {"Streak!", "Nice!", "Wow!", "Perfect", "Collected!"};

    TableCelebrations(TableScene& scene, Container& view, IAssetsManager& assets, Random& random);
    ~TableCelebrations() override;

    /// Takes the message pictures and fills the XP label's pool.
    void prepare(const TextureAtlas* textAtlas, const TextureAtlas* permanentAtlas);
    /// Stops every pulse, floating text and banner, disposes the message pictures and empties the XP label's pool.
    void clear();

    void addXpAnimation(int id, int xp);
    /// Queues the banner of a streak message; `follow` is what its sparks fly to, or none.
    void addStreakNotification(std::string_view message, const std::shared_ptr<DisplayObject>& follow);
    void onStreakItemCollected(const std::string& viewToken, std::shared_ptr<const CollectionItem> item,
                               const std::shared_ptr<DisplayObject>& follow);

    /// Pulses `button` with `glow`, `cycles` times; a negative count pulses until the table goes.
    void animateButtonLoop(DisplayObject& button, DisplayObject& glow, int cycles);
    /// One pulse of an object: up, down a little, up, back.
    void pulse(DisplayObject& object);
    /// A figure rising from above `object`: from its right edge when `aboveUndo`, else from its middle.
    void animateCoinsValue(const DisplayObject& object, std::string_view text, bool aboveUndo, TextsFactory& texts);

    const std::map<std::string, std::shared_ptr<Image>, std::less<>>& notifications() const { return _notifications; }

private:
    TableScene& _scene;
    Container& _view;
    IAssetsManager& _assets;
    Random& _random;
    std::map<std::string, std::shared_ptr<Image>, std::less<>> _notifications;
};

}  // namespace rez
