/*
 * Registers the font files behind the aliases "primary", "secondary" and "arial" and fails the
 * calling test when one cannot be registered.
 */
#include "support/Faces.hpp"

#include <gtest/gtest.h>

#include <string>

#include "engine/drawing/FontRegistry.hpp"

namespace rez::test {

void registerFaces() {
    // Runs on the first call only; later calls assert the remembered result again, so a failure is
    // not retried.
    static const bool registered = [] {
        const std::string lato = "/usr/share/fonts/truetype/lato/";
        const std::string dejavu = "/usr/share/fonts/truetype/dejavu/";
        bool ok = true;
        // `&=` does not stop at a failure, so the remaining faces are still tried.
        for (const char* file : {"Lato-Regular.ttf", "Lato-Italic.ttf", "Lato-Bold.ttf", "Lato-BoldItalic.ttf"})
            ok &= FontRegistry::registerFace("primary", lato + file);
        ok &= FontRegistry::registerFace("secondary", "/usr/share/fonts/truetype/paratype/PTF75F.ttf");
        ok &= FontRegistry::registerFace("arial", dejavu + "DejaVuSans.ttf");
        ok &= FontRegistry::registerFace("arial", dejavu + "DejaVuSans-Bold.ttf");
        return ok;
    }();
    ASSERT_TRUE(registered) << "the face packages of tools/packages.txt are missing";
}

}  // namespace rez::test
