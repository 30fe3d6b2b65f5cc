// rezavovov-fontbake RECIPE.json OUT_DIR SCALE: bakes one bitmap font for one pixel density.

#include <fmt/format.h>
#include <CLI/CLI.hpp>

#include <cstdio>

#include "fontbake/FontBaker.hpp"

// The face library keeps a few allocations for the life of the process; a sanitized build of the
// baker, which runs as a build step, must not fail on them.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig\n"; }
extern "C" const char* __lsan_default_options() { return "print_suppressions=0"; }

int main(int argc, char** argv) {
    CLI::App app{"Draws the characters of a font recipe into <name>.fnt and <name>.png in OUT_DIR", "rezavovov-fontbake"};
    std::string recipe, outDir;
    float scale = 1;
    std::string faces(rez::fontbake::FaceCatalogue::DEFAULT_ROOT);
    app.add_option("recipe", recipe, "the font recipe, a JSON file named after the font")->required();
    app.add_option("out", outDir, "the folder the font is written to")->required();
    app.add_option("scale", scale, "pixels to the design pixel: 0.5, 1 or 2")->required();
    app.add_option("--faces", faces, "the folder the face files lie under")->capture_default_str();
    CLI11_PARSE(app, argc, argv);
    try {
        rez::fontbake::FontBaker(rez::fontbake::FaceCatalogue(faces)).bake(recipe, outDir, scale);
    } catch (const rez::fontbake::BakeError& error) {
        std::fputs(fmt::format("rezavovov-fontbake: {}: {}\n", recipe, error.what()).c_str(), stderr);
        return 1;
    }
    return 0;
}
