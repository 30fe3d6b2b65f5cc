#pragma once

#include <memory>

#include "app/models/intro/IntroPictures.hpp"

namespace rez {

class IntroAssetsModel;
class Texture;

/// The splash pictures as GPU textures, made once from the scaled pictures of `IntroAssetsModel`. They share
/// one texture, so that a whole splash is drawn in one batch; its pixels are kept to be uploaded again after
/// a lost GPU context.
class IntroGpuAssetsModel {
public:
    using Textures = IntroPictures<std::shared_ptr<Texture>>;

    explicit IntroGpuAssetsModel(const IntroAssetsModel& model);

    const Textures& textures() const { return _textures; }
    /// The splash scale of the native model.
    double scale() const { return _scale; }

private:
    Textures _textures;
    double _scale;
};

}  // namespace rez
