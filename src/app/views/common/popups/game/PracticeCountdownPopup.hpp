#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "app/views/common/popups/AbstractPopup.hpp"
#include "engine/core/ClockHandle.hpp"
#include "engine/core/Event.hpp"
#include "engine/wiring/Inject.hpp"

namespace rez {

class AppConfigManager;
class DisplayObject;
class FrameClip;
struct DialogPanel;
class ICountdownFinishes;
class IGameMode;
class IMatchContext;
class UserAvatar;
class UserPic;

/// The dialog every match starts behind: the player's picture over a plate that counts "3", "2", "1", "Start!";
/// four seconds after the count began it confirms itself, and its confirm event starts play. The practice
/// version, and the base of the live and the second tutorial game's countdowns, which add the opponent and
/// start their count later. Its mediator starts it (`processView`) and hands it the players' profiles. The Back
/// key declines it, except in a tutorial game, where the table is the only place to go. Touches pass through it.
class PracticeCountdownPopup : public AbstractPopup {
public:
    static const PopupClass CLASS;

    /// Seconds from the start of the count to the finish, and from one word to the next.
    static constexpr double FINISH_SECONDS = 4;
    static constexpr double STEP_SECONDS = 0.75;
    /// How long a word takes to shrink from its first scale to 1.
    static constexpr double SHRINK_SECONDS = 0.25;
    static constexpr float FIRST_SCALE = 1.5f;
    /// The frames that loop over the opponent's empty picture while the opponent is looked for.
    static constexpr float MOTION_FPS = 20;
    static constexpr float MOTION_SCALE = 1.73f;

    /// Queued without options.
    explicit PracticeCountdownPopup(const SharedPopupOptions& options = nullptr);
    ~PracticeCountdownPopup() override;

    void postConstruct() override;
    /// The count stops changing the words; the part of the finish it handed over still comes.
    void preDestroy() override;

    /// Valid once `processView` has made the picture; before, it is kept for the picture.
    virtual void setUserAvatar(std::shared_ptr<UserAvatar> avatar);
    /// Kept; the practice popup shows nothing of the opponent.
    virtual void setOpponentAvatar(std::shared_ptr<UserAvatar> avatar);
    /// Starts the count and shows the player's picture with the avatar kept so far.
    virtual void processView(IMatchContext& matchManager, AppConfigManager& configManager);

    const std::shared_ptr<UserAvatar>& userAvatar() const { return _userAvatar; }
    const std::shared_ptr<UserAvatar>& opponentAvatar() const { return _opponentAvatar; }
    const std::shared_ptr<UserPic>& userPic() const { return _userPic; }
    /// The word shown now, or none.
    std::shared_ptr<Image> text() const;
    const std::optional<std::string>& textKey() const { return _textKey; }
    /// The opponent's picture of the countdowns that show one; none in practice.
    const std::shared_ptr<UserPic>& opponentUserPic() const { return _opponentUserPic; }
    /// The search loops over the opponent's picture.
    bool isSearching() const;

protected:
    PracticeCountdownPopup(const PopupClass& popupClass, const SharedPopupOptions& options);

    /// The background, the panel, its light and the plate, as one picture centred on the origin.
    virtual void createBackground();
    /// Builds that picture on a panel of `panel`'s sizes, the plate's top `plateTop` design pixels below the middle.
    void buildBackground(const DialogPanel& panel, double plateTop);
    /// The words of the count, hidden until their turn.
    virtual void prepareTexts();
    /// Arms the finish and shows the first word.
    void showCountDown();
    virtual void countDownStep(int step);
    /// Confirms the popup, bubbling.
    virtual void finishCountdown();
    /// The event that must come at the finish even if the popup has gone by then; none for practice.
    virtual std::optional<Event<>> lastingFinish() const { return std::nullopt; }
    void onKeyBackPressed() override;
    std::shared_ptr<UserPic> createUserPic(std::shared_ptr<UserAvatar> avatar);
    /// Places the word of `key` `height` design pixels above the background's bottom edge, hidden; a word made
    /// before takes its picture again.
    std::shared_ptr<Image> createText(const TextureAtlas& atlas, const std::string& key, double height);
    /// Hides the word shown and shows the word of `key`.
    void setNextTextKey(const std::string& key);
    void removeTweensFromTexts();
    /// Shows `key` in the text slot, popping in.
    void popText(const std::string& key);
    /// The search over the middle of the opponent's picture, and its end; the countdowns with an opponent call them.
    void startSearchingAnimation();
    void stopSearchingAnimation();
    /// The first word of the name, as an image of the players' look, centred under `picture`.
    std::shared_ptr<DisplayObject> nameUnder(const UserPic& picture, const UserAvatar& avatar);
    /// The countdowns with an opponent: the versus sign's middle `vsMiddle` design pixels down from the middle, and the
    /// two pictures facing each other at the edges of `panel`, their tops `pictureTop` below the background's top.
    /// The opponent's picture starts empty; the search over it ends when a remote picture arrives.
    void facePlayers(const DialogPanel& panel, double pictureTop, double vsMiddle);
    /// The player's name under the picture and the level beside it, once both are there; a new profile renames.
    void nameUser();
    /// The opponent found: the name under the picture, the picture and level, and the word of `matchedKey`.
    void presentOpponent(const std::string& matchedKey);
    bool isOpponentPresented() const { return _opponentNameTxt != nullptr; }
    /// Where an event goes that must come at its time even if the popup has gone by then.
    ICountdownFinishes& finishes() { return *_finishes; }

    std::shared_ptr<TextureAtlas> _popupAtlas;
    std::shared_ptr<TextureAtlas> _permanentAtlas;
    std::shared_ptr<TextureAtlas> _textsAtlas;
    std::shared_ptr<DisplayObject> _staticLayer;
    float _backgroundHeight = 0;
    std::shared_ptr<UserPic> _userPic;
    std::shared_ptr<UserPic> _opponentUserPic;
    std::shared_ptr<UserAvatar> _userAvatar;
    std::shared_ptr<UserAvatar> _opponentAvatar;
    IMatchContext* _matchManager = nullptr;
    AppConfigManager* _configManager = nullptr;

private:
    std::shared_ptr<FrameClip> _avatarMotion;
    std::shared_ptr<DisplayObject> _userNameTxt;
    std::shared_ptr<DisplayObject> _opponentNameTxt;
    std::map<std::string, std::shared_ptr<Image>> _texts;
    std::optional<std::string> _textKey;
    ClockHandle _stepCall;
    ClockHandle _finishCall;
    Inject<ICountdownFinishes> _finishes;
    Inject<IGameMode> _gameMode;
};

}  // namespace rez
