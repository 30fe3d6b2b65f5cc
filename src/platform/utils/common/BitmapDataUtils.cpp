#include "platform/utils/common/BitmapDataUtils.hpp"

#include <cmath>

#include "engine/drawing/BitmapOps.hpp"

namespace rez {

Bitmap BitmapDataUtils::scale(const Bitmap& pBitmapData, double pScale, bool pSmoothing) {
    // A NaN factor draws nothing, as a factor of 0 does.
    const double factor = std::isnan(pScale) ? 0 : std::abs(pScale);
    return BitmapOps::scale(pBitmapData, static_cast<float>(factor), pSmoothing);
}

}  // namespace rez
