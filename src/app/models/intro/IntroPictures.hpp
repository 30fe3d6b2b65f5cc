#pragma once

namespace rez {

/// The fourteen pictures of the splash, drawn for a 2048 x 1536 screen: the frame's edges and corners, the
/// background tile, the logo and the four layers of the progress bar. `P` is how one is held: a bitmap for
/// the native splash, a texture for the GPU one.
template <class P>
struct IntroPictures {
    P borderTop;
    P borderBottom;
    P borderLeft;
    P borderRight;
    P borderLeftTop;
    P borderRightTop;
    P borderLeftBottom;
    P borderRightBottom;
    P backgroundTile;
    P logoRezavovovTindel;
    /// The bar's frame.
    P preloaderBackground;
    /// The bar's fill, whole.
    P preloaderFull;
    /// The rounded end that closes the fill where it is cut.
    P preloaderClosing;
    /// The glass over the bar.
    P preloaderGlass;

    /// Calls `visit(name, picture)` for each, the name being the picture's in the embedded atlas.
    template <class Visit>
    void forEach(Visit&& visit) {
        each(*this, visit);
    }
    template <class Visit>
    void forEach(Visit&& visit) const {
        each(*this, visit);
    }

private:
    template <class Self, class Visit>
    static void each(Self& self, Visit& visit) {
        visit("borderTop", self.borderTop);
        visit("borderBottom", self.borderBottom);
        visit("borderLeft", self.borderLeft);
        visit("borderRight", self.borderRight);
        visit("borderLeftTop", self.borderLeftTop);
        visit("borderRightTop", self.borderRightTop);
        visit("borderLeftBottom", self.borderLeftBottom);
        visit("borderRightBottom", self.borderRightBottom);
        visit("backgroundTile", self.backgroundTile);
        visit("logoRezavovovTindel", self.logoRezavovovTindel);
        visit("preloaderBackground", self.preloaderBackground);
        visit("preloaderFull", self.preloaderFull);
        visit("preloaderClosing", self.preloaderClosing);
        visit("preloaderGlass", self.preloaderGlass);
    }
};

}  // namespace rez
