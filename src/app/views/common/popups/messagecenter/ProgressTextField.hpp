#pragma once

#include <string>

#include "platform/ui/UpdatableTextField.hpp"

namespace rez {

/// The counter on the ask-coins progress bar: a pattern whose first two "{}" become the chosen and the listed
/// friends, in small pale lettering with a thin dark glow, pivoted at its middle.
class ProgressTextField final : public UpdatableTextField {
public:
    static constexpr double SIZE = 14;

    /// Shows the pattern itself until the first `setParams`. Made through `UpdatableTextField::make`.
    ProgressTextField(std::string viewToken, IAssetsManager* assets, std::string pattern, double scaleFactor);

    void setParams(int currentAmount, int totalAmount);
    int currentAmount() const { return _currentAmount; }
    int totalAmount() const { return _totalAmount; }

    /// The pattern with its first two placeholders filled.
    static std::string fill(const std::string& pattern, int currentAmount, int totalAmount);

protected:
    std::shared_ptr<Texture> generateTexture(const std::string& text) override;

private:
    std::string _pattern;
    int _currentAmount = 0;
    int _totalAmount = 0;
    double _sf;
};

}  // namespace rez
