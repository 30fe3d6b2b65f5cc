#pragma once

#include <memory>
#include <string>

#include "app/views/common/AbstractWidget.hpp"
#include "engine/core/ClockHandle.hpp"

namespace rez {

class CollectionItem;
class ILogger;
class Image;

/// A collectible item's small icon: its collected look over its not-collected look, one shown at a time.
/// The reward form, which stands for an item still to be won, has only the collected look.
class CollectionIconSmall : public AbstractWidget {
public:
    static constexpr std::string_view ON = "_on";
    static constexpr std::string_view OFF = "_off";
    static constexpr double HIDE_TIME = 1;

    CollectionIconSmall(std::string viewToken, std::shared_ptr<const CollectionItem> item, bool isReward = false);
    ~CollectionIconSmall() override;

    void postConstruct() override;
    void preDestroy() override;

    /// Shows the collected look, or the not-collected one; the reward form always shows the collected look.
    void setEnabled(bool value);
    bool enabled() const { return _enabled; }
    /// Fades out over a second, then leaves its parent.
    void hideWithAnimation();

    const std::shared_ptr<const CollectionItem>& item() const { return _item; }

private:
    std::shared_ptr<const CollectionItem> _item;
    bool _isReward;
    bool _enabled = false;
    std::shared_ptr<Image> _on;
    std::shared_ptr<Image> _off;
    std::shared_ptr<ILogger> _log;
    ClockHandle _hiding;
};

}  // namespace rez
