#pragma once

#include "app/providers/popup/AbstractPopupProvider.hpp"

namespace rez {

/// The popup catalogue of phones and tablets, which take the same classes; the component "PopupProvider".
class MobilePopupProvider final : public AbstractPopupProvider {
public:
    MobilePopupProvider();
    ~MobilePopupProvider() override;
};

}  // namespace rez
