#pragma once

#include <memory>
#include <optional>
#include <string>

namespace rez {

class NativeSprite;

/// Builds the native splash, drawn before the GPU display exists and whenever the GPU picture must be
/// covered: the tiled background in the gilded frame, the logo, and the empty progress bar or a gold caption.
/// It places the scaled pictures of `IntroAssetsModel`, which must have been given the screen first.
class IntroNativeFactory {
public:
    IntroNativeFactory() = delete;

    /// The logo's place in design pixels of the splash: its top, and how far left of the centre it sits.
    static constexpr double LOGO_TOP = 244;
    static constexpr double LOGO_LEFT_OF_CENTRE = 16;
    /// The rows of the bar's frame and of its glass (or the caption), as parts of the screen's height.
    static constexpr double BAR_ROW = 0.8;
    static constexpr double GLASS_ROW = 0.83;
    static constexpr double CAPTION_SIZE = 42;

    /// A new splash for a `pWidth` x `pHeight` screen. `pText`, when not empty, is drawn in gold at the glass's
    /// row, at the whole title scale `pSf` (a fraction is cut off).
    static std::shared_ptr<NativeSprite> getIntro(double pWidth, double pHeight, bool pIsPreloaderVisible = true,
                                                  const std::optional<std::string>& pText = std::nullopt, double pSf = 1);
};

}  // namespace rez
