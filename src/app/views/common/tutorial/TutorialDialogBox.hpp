#pragma once

#include <memory>

#include "app/views/common/AbstractWidget.hpp"

namespace rez {

class NineSlice;
class TextField;

/// A tutorial message: its words over a stretched speech-bubble border, both centred on the box's origin.
class TutorialDialogBox final : public AbstractWidget {
public:
    TutorialDialogBox(std::string viewToken, std::shared_ptr<NineSlice> border, std::shared_ptr<TextField> field);
    ~TutorialDialogBox() override;

    void postConstruct() override;

    const TextField& field() const { return *_field; }

private:
    std::shared_ptr<NineSlice> _border;
    std::shared_ptr<TextField> _field;
};

}  // namespace rez
