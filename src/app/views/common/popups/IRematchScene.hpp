#pragma once

namespace rez {

/// A result scene that ends on the rematch offer. Until it gets there, a redirect to the lobby waits for it.
class IRematchScene {
public:
    virtual ~IRematchScene() = default;

    /// True once the scene has reached its rematch scene ("rematch_scene_ready").
    virtual bool isRematchSceneReady() const = 0;
};

}  // namespace rez
