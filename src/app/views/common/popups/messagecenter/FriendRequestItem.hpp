#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/views/common/AbstractWidget.hpp"
#include "engine/core/Owner.hpp"
#include "engine/display/Touch.hpp"

namespace rez {

class BitmapFont;
class BitmapFontTextField;
class EnergyRequestFriendVO;
class FacebookImageData;
class Image;
class RemoteAvatarManager;
class Texture;
struct UserFriendVO;

/// One friend's cell in the ask-coins and invite grids: a check box, the friend's round picture in a frame and the
/// first two words of the name. A tap toggles whether the friend is chosen.
///
/// Only the backgrounds are the cell's own children. The check boxes, frame, picture and name lie on three layers
/// that the popup stacks above the whole list and that all cells share, so that each kind of piece is drawn in one
/// run: the cell moves its pieces there to follow itself (`followCell`, also as the cell is drawn).
class FriendRequestItem : public AbstractWidget {
public:
    // Design pixels from the cell's top left corner.
    static constexpr double CHECKBOX_X = 25;
    static constexpr double FRAME_X = 42.3;
    static constexpr double FRAME_Y = 6;
    static constexpr float FRAME_SCALE = 1.1f;
    static constexpr double PICTURE_X = 71.3;
    static constexpr double PICTURE_Y = 30.3;
    static constexpr double NAME_X = 103;
    static constexpr double NAME_WIDTH = 100;
    static constexpr double NAME_SIZE = 16;
    /// The picture is asked for at this size and shown within this share of it.
    static constexpr double PICTURE_SIDE = 46;
    static constexpr float PICTURE_SHARE = 0.89f;

    /// `record` may be none: the cell then stays hidden until bound. The layers belong to the popup.
    FriendRequestItem(std::string viewToken, std::shared_ptr<EnergyRequestFriendVO> record, double needWidth, double needHeight,
                      std::shared_ptr<Container> avatarBgLayer, std::shared_ptr<Container> avatarLayer,
                      std::shared_ptr<Container> nameLayer);
    ~FriendRequestItem() override;

    void postConstruct() override;
    void preDestroy() override;

    /// Shows another friend, or none (hidden).
    void updateData(std::shared_ptr<EnergyRequestFriendVO> record);
    const std::shared_ptr<EnergyRequestFriendVO>& record() const { return _record; }

    /// Moves the pieces on the shared layers to where the cell now stands, and shows them as the cell is shown.
    void followCell();
    void render(Renderer& renderer, const RenderState& state) override;

    /// The first two words of a name, one a line; the rest is left out.
    static std::string nameLines(const std::string& name);

    const std::shared_ptr<Image>& normalBackground() const { return _normalBg; }
    const std::shared_ptr<Image>& fakeBackground() const { return _fakeBg; }
    const std::shared_ptr<Image>& frame() const { return _frame; }
    const std::shared_ptr<Image>& checkOff() const { return _checkOff; }
    const std::shared_ptr<Image>& checkOn() const { return _checkOn; }
    const std::shared_ptr<Container>& pictureHolder() const { return _pictureHolder; }
    /// The name in the names' bitmap font; empty while the name is drawn in a script that font lacks.
    const std::shared_ptr<BitmapFontTextField>& name() const { return _name; }
    /// The name drawn as a picture, for scripts the bitmap font lacks; none otherwise.
    const std::shared_ptr<Image>& scriptName() const { return _scriptName; }

private:
    bool built() const { return _normalBg != nullptr; }
    const UserFriendVO* friendOf(const std::shared_ptr<EnergyRequestFriendVO>& record) const;
    void bind();
    void showName(const std::string& fullName);
    void dropScriptName();
    void showFake(const std::string& token);
    void dropFake();
    void showPicture(const std::shared_ptr<Texture>& picture);
    void emptyHolder();
    void onPictureLoaded(FacebookImageData& request);
    void onPictureFailed(FacebookImageData& request);
    void onTouch(const TouchEvent& event);
    void showCheck();

    Inject<RemoteAvatarManager> _remoteAvatarManager;

    std::shared_ptr<EnergyRequestFriendVO> _record;
    double _needWidth;
    double _needHeight;
    std::shared_ptr<Container> _avatarBgLayer;
    std::shared_ptr<Container> _avatarLayer;
    std::shared_ptr<Container> _nameLayer;

    std::shared_ptr<Image> _normalBg;
    std::shared_ptr<Image> _fakeBg;
    std::shared_ptr<Image> _frame;
    std::shared_ptr<Image> _checkOff;
    std::shared_ptr<Image> _checkOn;
    std::shared_ptr<Container> _pictureHolder;
    std::shared_ptr<BitmapFontTextField> _name;
    std::shared_ptr<Image> _scriptName;
    std::shared_ptr<BitmapFont> _font;
    /// The address whose picture the cell waits for; empty when it waits for none.
    std::string _awaitedUrl;
    Owner _pictureRequest;
    Owner _touches;
};

}  // namespace rez
