#pragma once

#include <memory>

#include "engine/display/Container.hpp"

namespace rez {

class Image;
class Texture;
struct TouchEvent;

/// A card on the table that shows its back: the picture, an optional shade beneath it and the card's id.
///
/// Every card view stands on the middle of its back, so the table places cards by their centres. A card
/// holds no rules and raises nothing; whoever places it decides whether it takes touches, and while it does,
/// a pointer over it turns into the hand.
class OneSidedCard : public Container {
public:
    /// The design size of a card.
    static constexpr float CARD_WIDTH = 78;
    static constexpr float CARD_HEIGHT = 117;
    /// Where the back's shade lies from the card's top-left corner, in design pixels.
    static constexpr float SHIRT_SHADE_X = -5.5f;
    static constexpr float SHIRT_SHADE_Y = -4;

    /// `scaleFactor` multiplies the card's design offsets; the pictures come at their screen size.
    OneSidedCard(int id, std::shared_ptr<Texture> shirt, std::shared_ptr<Texture> shirtShade = nullptr, double scaleFactor = 1);
    ~OneSidedCard() override;

    /// Hears its own touches for the pointer's look while it is on the stage.
    void postConstruct() override;
    void preDestroy() override;

    int id() const { return _id; }
    void setId(int id) { _id = id; }
    double scaleFactor() const { return _scaleFactor; }

    /// Whether the back is up; a card with one side always reads true and ignores the write.
    virtual bool facedDown() const { return true; }
    virtual void setFacedDown(bool value);

    const std::shared_ptr<Image>& shirt() const { return _shirt; }
    /// Puts another back in place of the old one; while the back is up the new one lies on top.
    void setShirt(std::shared_ptr<Image> shirt);
    const std::shared_ptr<Image>& shirtShade() const { return _shirtShade; }
    /// Lays the shade beneath the card while the back is up; none takes the old one away.
    void setShirtShade(std::shared_ptr<Image> shade);

protected:
    bool isChild(const std::shared_ptr<DisplayObject>& child) const;
    /// Lifts `child` to the top, if it is one of the card's children.
    void raise(const std::shared_ptr<DisplayObject>& child);
    /// Adds `child` on top unless it is already a child.
    void addIfMissing(const std::shared_ptr<DisplayObject>& child);
    void removeIfChild(const std::shared_ptr<DisplayObject>& child);
    /// Design pixels on this screen.
    float scaled(float designPixels) const { return static_cast<float>(designPixels * _scaleFactor); }

private:
    void onTouch(const TouchEvent& event);

    std::shared_ptr<Image> _shirt;
    std::shared_ptr<Image> _shirtShade;
    double _scaleFactor;
    int _id;
};

}  // namespace rez
