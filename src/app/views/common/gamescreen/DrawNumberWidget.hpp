#pragma once

#include <memory>
#include <optional>
#include <string>

#include "app/views/common/AbstractWidget.hpp"

namespace rez {

class BitmapFontTextField;
class Image;

/// The badge beside the draw deck that counts the cards left to draw. Its pivot is the badge's middle.
class DrawNumberWidget : public AbstractWidget {
public:
    explicit DrawNumberWidget(std::string viewToken);
    ~DrawNumberWidget() override;

    void postConstruct() override;
    void preDestroy() override;

    /// The count as decimal text; a count given before the badge is built shows once it is.
    void setDrawNum(const std::string& number);

    const std::shared_ptr<BitmapFontTextField>& numberText() const { return _numberText; }
    const std::shared_ptr<Image>& badge() const { return _badge; }

private:
    void showNumber();

    std::optional<std::string> _number;
    std::shared_ptr<Image> _badge;
    std::shared_ptr<BitmapFontTextField> _numberText;
    bool _built = false;
};

}  // namespace rez
