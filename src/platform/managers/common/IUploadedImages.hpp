#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace rez {

/// The addresses of the back end's own pictures by image id ("UploadedImagesManager").
class IUploadedImages {
public:
    virtual ~IUploadedImages() = default;

    /// The address listed for the image id; none before the first full list and for an id it lacks.
    virtual std::optional<std::string> getImageURLFor(std::string_view id) const = 0;

protected:
    IUploadedImages() = default;
    IUploadedImages(const IUploadedImages&) = default;
    IUploadedImages& operator=(const IUploadedImages&) = default;
};

}  // namespace rez
