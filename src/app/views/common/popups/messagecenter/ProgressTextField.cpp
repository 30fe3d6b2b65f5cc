/*
 * Keeps a text pattern and redraws it with two numbers filled in whenever they are set.
 */
#include "app/views/common/popups/messagecenter/ProgressTextField.hpp"

#include "engine/core/Numbers.hpp"

namespace rez {

// The base gets the pattern as an lvalue because bases are initialised before members, and
// `_pattern` moves from it only afterwards.
ProgressTextField::ProgressTextField(std::string viewToken, IAssetsManager* assets, std::string pattern, double scaleFactor)
    : UpdatableTextField(std::move(viewToken), assets, pattern), _pattern(std::move(pattern)), _sf(scaleFactor) {}

std::string ProgressTextField::fill(const std::string& pattern, int currentAmount, int totalAmount) {
    std::string text = pattern;
    std::size_t at = 0;
    for (const int amount : {currentAmount, totalAmount}) {
        at = text.find("{}", at);
        if (at == std::string::npos) break;
        const std::string number = std::to_string(amount);
        text.replace(at, 2, number);
        // The search resumes behind the inserted number. For "{} of {}" with 3 and 10, the text
        // becomes "3 of {}", the search goes on from 1, and the result is "3 of 10".
        at += number.size();
    }
    return text;
}

void ProgressTextField::setParams(int currentAmount, int totalAmount) {
    _currentAmount = currentAmount;
    _totalAmount = totalAmount;
    setText(fill(_pattern, currentAmount, totalAmount));
    // New digits can change the size, so the middle is worked out again.
    setPivot(width() / 2, height() / 2);
}

std::shared_ptr<Texture> ProgressTextField::generateTexture(const std::string& text) {
    GradientTextLook look;
    look.size = truncateToInt(SIZE * _sf);
    look.colors = {0xFFFDF0, 0xFFE9A0};
    look.gradRotation = 90;
    look.bold = true;
    look.align = TextAlign::Center;
    look.filters = {GlowFilter{0x1E1A24, 0.9f, static_cast<float>(2 * _sf), static_cast<float>(2 * _sf), 3}};
    return textureUtil().createGradientedText(text, look);
}

}  // namespace rez
