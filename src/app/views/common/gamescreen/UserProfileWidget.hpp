#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "app/views/common/AbstractWidget.hpp"
#include "engine/geom/Geometry.hpp"

namespace rez {

class CardForUserWidget;
class Image;
class UserAvatar;
class UserPic;

/// A player's side of the table: the picture with its level, a "stuck" ribbon across it, and a shelf of four
/// gold-card slots, one raised and lit for each gold card the player holds. The player's own (left) has the
/// picture left of the shelf and fills it from the picture outwards; the opponent's is its mirror image.
///
/// Its position is the top of the slots, half way along the shelf. The counts of raised slots and of cards
/// flying to the shelf live on across the widget's placements; the slots themselves are made at each placement,
/// lowered. A tap on the picture, once the table makes it touchable, raises "toggle user info".
class UserProfileWidget : public AbstractWidget {
public:
    static constexpr int SLOTS = 4;
    static constexpr double RAISE_SECONDS = 0.05;

    explicit UserProfileWidget(std::string viewToken, bool isLeft = true);
    ~UserProfileWidget() override;

    void postConstruct() override;
    void preDestroy() override;

    bool isLeft() const { return _isLeft; }

    /// Shows a player; none is ignored. Before the widget is built the record is only kept.
    void setAvatar(std::shared_ptr<UserAvatar> avatar);
    const std::shared_ptr<UserAvatar>& avatar() const { return _avatarRecord; }
    /// The picture, none before the first avatar; the table switches whether it takes touches.
    const std::shared_ptr<UserPic>& userAvatar() const { return _picture; }

    void setStuck(bool stuck);
    bool stuck() const { return _stuck; }
    const std::shared_ptr<Image>& stuckRibbon() const { return _ribbon; }

    /// The next flying gold card aims at the next slot (the last one at most).
    void goNextCard();
    /// Where the next flying gold card lands, from the widget's position; `isOpponent` mirrors the slot.
    Point cardsCoords(bool isOpponent = false) const;
    /// One more slot raised and unlocked (four at most), at once or in a short lift.
    void activateCards(bool immediately = false);
    /// Raises the slots of the listed gold cards, lighting the red glow of those the opponent took first. The counts
    /// stay as they are.
    void activateCardByVector(const std::vector<int>& goldCardIds, const std::vector<int>& collectedFirstIds,
                              bool immediately = false);
    /// Raises the slots already won at once, after the widget was built again elsewhere.
    void reactivateCards();
    /// Lowers and locks every slot and turns their glows off; the counts start again.
    void deactivateCards();

    int activatedCount() const { return _activatedCount; }
    int targetCount() const { return _targetCount; }
    /// The slots while built; none before.
    const std::shared_ptr<CardForUserWidget>& slot(int index) const { return _slots.at(static_cast<std::size_t>(index)); }
    const std::shared_ptr<Container>& slotContainer() const { return _slotContainer; }
    const std::shared_ptr<Image>& shelf() const { return _shelf; }

private:
    void raise(CardForUserWidget& slot, bool immediately);
    void applyAvatar();
    void onPictureTriggered();
    float loweredY() const;
    float slotX(int index) const;

    bool _isLeft;
    std::array<std::shared_ptr<CardForUserWidget>, SLOTS> _slots;
    std::shared_ptr<Container> _slotContainer;
    std::shared_ptr<Image> _shelf;
    std::shared_ptr<UserPic> _picture;
    std::shared_ptr<Image> _ribbon;
    bool _stuck = false;
    std::shared_ptr<UserAvatar> _avatarRecord;
    int _activatedCount = 0;
    int _targetCount = -1;
    int _slotWidth = 0;
    int _slotHeight = 0;
    bool _built = false;
};

}  // namespace rez
