#pragma once

#include <memory>
#include <string>

#include "app/views/common/AbstractWidget.hpp"

namespace rez {

class BitmapFontTextField;
class Image;
class LocationIconDataVO;
class TextField;
class TextureAtlas;

/// The badge under a location icon: a coin, "Prize:" and the prize, and the entry fee on a ribbon below. Until the
/// entry's upgrade has played it shows the previous prize and fee; `animateText` pulses them to the new values
/// while the difference floats up.
class TournamentAwardIcon : public AbstractWidget {
public:
    static constexpr const char* PRIZE_CAPTION = "Prize:";
    static constexpr const char* FEE_CAPTION = "Entry fee: ";

    TournamentAwardIcon(std::string viewToken, std::shared_ptr<LocationIconDataVO> locationIconDataVO);
    ~TournamentAwardIcon() override;

    void postConstruct() override;
    void preDestroy() override;

    /// Plays the badge's part of the upgrade, starting after `delay` seconds.
    void animateText(double delay);
    /// The entry's location id.
    int id() const;

    /// Whole below a million, abbreviated above: 25,000, 999,999, 1.5M.
    static std::string getForamtedString(double value);

    const std::shared_ptr<Container>& textHolder() const { return _textHolder; }
    const std::shared_ptr<BitmapFontTextField>& prizeValue() const { return _prizeValue; }
    const std::shared_ptr<BitmapFontTextField>& prizeBonusValue() const { return _prizeBonusValue; }
    const std::shared_ptr<TextField>& entryFee() const { return _entryFee; }

private:
    void stopTweens();
    /// Grows to 1.2 and back over a second from `delay`; at the top its text becomes `text`.
    template <class Field>
    void pulse(Field& field, double delay, std::string text);

    std::shared_ptr<LocationIconDataVO> _locationIconDataVO;
    std::shared_ptr<TextureAtlas> _lobbyAtlas;
    std::shared_ptr<TextureAtlas> _permanentAssets;
    std::shared_ptr<Image> _background;
    std::shared_ptr<Container> _textHolder;
    std::shared_ptr<BitmapFontTextField> _prizeValue;
    std::shared_ptr<BitmapFontTextField> _prizeBonusValue;
    std::shared_ptr<TextField> _entryFee;
    float _bonusStartY = 0;
};

}  // namespace rez
