#pragma once

#include <future>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/models/intro/IntroPictures.hpp"
#include "engine/image/Bitmap.hpp"

namespace rez {

class AppFolders;

/// The splash pictures scaled once to the screen, shared by every splash of the run, native or GPU. One
/// instance a process, reached through `getInstance`.
class IntroAssetsModel {
public:
    /// The atlas built into the program that holds the pictures, one a density, below `EMBEDDED_FOLDER`.
    static constexpr std::string_view ATLAS_NAME = "intro";
    static constexpr std::string_view EMBEDDED_FOLDER = "assets/embedded";

    using Pictures = IntroPictures<std::shared_ptr<const Bitmap>>;

    static IntroAssetsModel& getInstance();
    IntroAssetsModel(const IntroAssetsModel&) = delete;
    IntroAssetsModel& operator=(const IntroAssetsModel&) = delete;

    /// Fits the design (`pAssetWidth` x `pAssetHeight`) to the screen, the direction with less room deciding,
    /// and scales every picture by that once, smoothed, to floor(size x scale), at least 1 x 1. The pictures come
    /// from the app folder's embedded atlas, at the smallest density that is not below the scale. When that
    /// cannot be read the error is logged and every picture is a blank pixel; false then.
    bool init(double pStageWidth, double pStageHeight, double pAssetWidth, double pAssetHeight, const AppFolders& folders);
    /// Starts reading and scaling the pictures for these sizes on a thread of its own, so that `init` with the same
    /// sizes and folders only takes them: the native entry does it while the window and its GPU context are made.
    void readAhead(double pStageWidth, double pStageHeight, double pAssetWidth, double pAssetHeight, const AppFolders& folders);

    /// The splash scale; NaN until `init`.
    double scale() const { return _scale; }
    const Pictures& pictures() const { return _pictures; }

private:
    struct Sizes {
        double stageWidth = 0;
        double stageHeight = 0;
        double assetWidth = 0;
        double assetHeight = 0;
        bool operator==(const Sizes&) const = default;
    };
    /// The scaled pictures and what went wrong making them, which `init` logs.
    struct Built {
        double scale = std::numeric_limits<double>::quiet_NaN();
        Pictures pictures;
        std::vector<std::string> problems;
        bool read = false;
    };
    struct Ahead {
        Sizes sizes;
        const AppFolders* folders = nullptr;
        std::future<Built> pictures;
    };

    IntroAssetsModel() = default;
    static Built build(const Sizes& sizes, const AppFolders& folders);

    double _scale = std::numeric_limits<double>::quiet_NaN();
    Pictures _pictures;
    std::optional<Ahead> _ahead;
};

}  // namespace rez
