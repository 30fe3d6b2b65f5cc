#pragma once

namespace rez {

/// How a picture is combined with what lies below it. `Inherit` takes the parent's mode.
enum class BlendMode {
    Inherit,
    Normal,
    None,
    Add,
    Multiply,
    /// Keeps what lies below only where the picture is opaque (masking).
    Mask,
    /// Keeps what lies below only where the picture is transparent (inverted masking).
    MaskInverted,
};

}  // namespace rez
