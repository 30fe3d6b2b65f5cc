#pragma once

#include <memory>
#include <string>

#include "app/views/common/popups/AbstractPopup.hpp"
#include "engine/wiring/Inject.hpp"

namespace rez {

class EnvironmentUtil;
class RateUsController;
class RateUsTitle;
class Scale3ZoneButton;
class ZoneButton;

/// The thanks for a good rating, which offers the store's page: "Rate Now" has the controller open it, the close
/// button only thanks. Both let the lobby-shown chain go on; the Back key declines it without a word to the
/// controller. Subclasses change the words.
class ThankYouRateNowPopup : public AbstractPopup {
public:
    static const PopupClass CLASS;

    explicit ThankYouRateNowPopup(const SharedPopupOptions& options = nullptr);
    ~ThankYouRateNowPopup() override;

    void postConstruct() override;
    void preDestroy() override;

    const std::shared_ptr<Scale3ZoneButton>& actionBtn() const { return _actionBtn; }
    const std::shared_ptr<ZoneButton>& closeBtn() const { return _closeBtn; }

    virtual std::string title() const;
    virtual std::string description() const;
    virtual std::string btnLabel() const;
    /// Where the game is rated: the device's application store.
    virtual std::string storeName() const;

protected:
    ThankYouRateNowPopup(const PopupClass& popupClass, const SharedPopupOptions& options);

private:
    void answer(bool submitted);

    Inject<RateUsController> _controller;
    Inject<EnvironmentUtil> _environment;

    bool _answered = false;
    std::shared_ptr<RateUsTitle> _title;
    std::shared_ptr<Scale3ZoneButton> _actionBtn;
    std::shared_ptr<ZoneButton> _closeBtn;
    Owner _answers;
};

}  // namespace rez
