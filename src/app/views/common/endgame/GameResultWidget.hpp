#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "app/views/common/AbstractWidget.hpp"
#include "engine/wiring/Inject.hpp"
#include "platform/events/EventData.hpp"

namespace rez {

class DynamicAsset;
class IMatchContext;
class IMatchOpponent;
class Image;
class ParticleSystem;
class Random;
class UserAvatar;
class UserPic;

/// The head of a result scene: both players side by side under their "winner", "lost" or "tie" titles, with
/// their framed pictures, names, the running score between them and a "vs" sign, halos rising behind the
/// winner, and a speech bubble under either player that the rematch talk fills.
///
/// Its origin is its centre, and an invisible spacer gives it a fixed width, so that the scene can centre it
/// whatever the names' widths. Every texture it draws belongs to its view token and goes with the scene.
class GameResultWidget : public AbstractWidget {
public:
    /// Without options the match counts as lost and not tied. `isGoldVsSign` picks the gold "vs" sign.
    GameResultWidget(std::string viewToken, MatchEndData options, bool isGoldVsSign = false);
    ~GameResultWidget() override;

    void postConstruct() override;
    /// Stops the halos and clears their particles before the usual teardown.
    void preDestroy() override;

    /// Starts the halos behind the winner; nothing on a tie. Asked for before the widget is built, they start
    /// once it is; asked for again while they run, nothing changes.
    void addBubblesAnimation();
    /// Shows a speech bubble with `text` under that player, in place of the player's earlier one.
    void addNotificationToPlayer(std::string_view text);
    void addNotificationToOpponent(std::string_view text);
    /// Takes that player's bubble away, if there is one.
    void removeNotificationFromPlayer();
    void removeNotificationFromOpponent();

    // What the header shows, for its readers; none before it is built.
    const std::shared_ptr<UserPic>& playerAvatar() const { return _userPic; }
    const std::shared_ptr<UserPic>& opponentAvatar() const { return _opponentPic; }
    /// The title over the player, or the one "tie" title on a tie.
    const std::shared_ptr<Image>& playerTitle() const { return _playerTitle; }
    /// The title over the opponent; none on a tie.
    const std::shared_ptr<Image>& opponentTitle() const { return _opponentTitle; }
    const std::shared_ptr<Image>& playerName() const { return _playerName; }
    const std::shared_ptr<Image>& opponentName() const { return _opponentName; }
    const std::string& playerNameText() const { return _playerNameText; }
    const std::string& opponentNameText() const { return _opponentNameText; }
    const std::shared_ptr<Image>& vsSign() const { return _vsSign; }
    const std::shared_ptr<Image>& score() const { return _score; }
    const std::string& scoreText() const { return _scoreText; }
    /// The halo emitter while it runs; none on a tie or before `addBubblesAnimation`.
    const std::shared_ptr<ParticleSystem>& halos() const { return _halos; }
    const std::shared_ptr<Container>& playerBubble() const { return _playerBubble.view; }
    const std::shared_ptr<Container>& opponentBubble() const { return _opponentBubble.view; }

    bool isWin() const;
    bool isTie() const;
    /// How far its titles, avatars and names reach above and below its middle (the bubbles aside); 0 before it
    /// is built.
    float reachAbove() const;
    float reachBelow() const;

private:
    /// One speech bubble and the texture of its words, freed when the bubble goes.
    struct Bubble {
        std::shared_ptr<Container> view;
        std::shared_ptr<DynamicAsset> words;
    };

    void addTitles();
    void addAvatars();
    std::shared_ptr<UserPic> addAvatar(std::shared_ptr<UserAvatar> avatar, bool isWinner, bool isCurrentUser, double x);
    void addNames();
    std::shared_ptr<Image> addName(const std::string& name, double x);
    void addVsSign();
    void addScore();
    std::shared_ptr<Image> addTitle(std::string_view region, double x);
    void startHalos();
    /// The bounds of the titles, avatars and names together, in the widget's space.
    Rect partsBounds() const;
    void showBubble(Bubble& bubble, std::string_view text, double x);
    void removeBubble(Bubble& bubble);

    MatchEndData _options;
    bool _isGoldVsSign;
    bool _built = false;
    bool _halosWanted = false;

    std::shared_ptr<Image> _playerTitle;
    std::shared_ptr<Image> _opponentTitle;
    std::shared_ptr<UserPic> _userPic;
    std::shared_ptr<UserPic> _opponentPic;
    std::shared_ptr<Image> _playerName;
    std::shared_ptr<Image> _opponentName;
    std::string _playerNameText;
    std::string _opponentNameText;
    std::shared_ptr<Image> _vsSign;
    std::shared_ptr<Image> _score;
    std::string _scoreText;
    std::shared_ptr<ParticleSystem> _halos;
    Bubble _playerBubble;
    Bubble _opponentBubble;

    Inject<IMatchContext> _match;
    Inject<IMatchOpponent> _opponent;
    Inject<Random> _random;
};

}  // namespace rez
