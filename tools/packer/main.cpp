// The asset packer: draws the atlases, the textures that stand alone and the hosted pictures, writes the shipped asset
// configuration and makes contact sheets.
#include <CLI/CLI.hpp>

#include <cstdio>

#include "AtlasBuilder.hpp"
#include "ContactSheet.hpp"
#include "Manifest.hpp"

// Declares the subcommands, parses, then runs the branch of the one that was named. `source`,
// `shared` and `out` are bound by three subcommands at once, which works because just one
// subcommand is accepted per run, so a single set of options ever fills them. Returns 0 on success
// and 1 when the work throws.
int main(int argc, char** argv) {
    CLI::App cli{"Builds the asset set of Rezavovov Tindel from its sources"};
    cli.require_subcommand(1);

    std::string source, shared, out;
    std::vector<double> scales;
    CLI::App* atlas = cli.add_subcommand("atlas", "draw one atlas at each scale into OUT_DIR/<density>/");
    atlas->add_option("SRC_DIR", source, "the atlas's folder of SVG regions")->required();
    atlas->add_option("SHARED_DIR", shared, "the folder of shared definitions")->required();
    atlas->add_option("OUT_DIR", out, "where the density folders go")->required();
    // A vector option takes one or more values, so `atlas src shared out 0.5 1 2` draws three
    // times. It has to stay the last positional, as it takes up the numbers that follow.
    atlas->add_option("SCALE", scales, "0.5 (mdpi), 1 (hdpi) or 2 (xhdpi)")->required();

    std::string region;
    CLI::App* texture = cli.add_subcommand("texture", "draw one region of a folder as a texture of its own at each scale");
    texture->add_option("SRC_DIR", source, "the folder of SVG regions")->required();
    texture->add_option("SHARED_DIR", shared, "the folder of shared definitions")->required();
    texture->add_option("OUT_DIR", out, "where the density folders go")->required();
    texture->add_option("REGION", region, "the region to draw")->required();
    texture->add_option("SCALE", scales, "0.5 (mdpi), 1 (hdpi) or 2 (xhdpi)")->required();

    // One number, not a list: the pictures go straight into OUT_DIR, with no density folder to
    // keep two scales apart.
    double pictureScale = 1;
    CLI::App* pictures = cli.add_subcommand("pictures", "draw each region of a folder as a PNG of its own into OUT_DIR/");
    pictures->add_option("SRC_DIR", source, "the folder of SVG pictures")->required();
    pictures->add_option("SHARED_DIR", shared, "the folder of shared definitions")->required();
    pictures->add_option("OUT_DIR", out, "where the pictures go")->required();
    pictures->add_option("SCALE", pictureScale, "art pixels to the design pixel")->required();

    std::string root, version, settings;
    CLI::App* manifest = cli.add_subcommand("manifest", "write cnfs/<density>_AssetsConfig.json for every built file");
    manifest->add_option("ASSETS_ROOT", root, "the built asset folder")->required();
    manifest->add_option("VERSION", version, "the assets version, as 1.2.3")->required();
    std::string builtFiles;
    manifest->add_option("--settings", settings, "the asset set's settings (which tokens are remote)");
    manifest->add_option("--files", builtFiles, "the files the build made, one a line: only these are listed");

    std::string description, sheetOut;
    CLI::App* sheet = cli.add_subcommand("sheet", "draw a contact sheet of a built atlas");
    sheet->add_option("ATLAS_XML", description, "the atlas's description; its picture lies beside it")->required();
    sheet->add_option("OUT_PNG", sheetOut, "the sheet to write")->required();

    // On bad arguments or `--help` this macro returns from main with CLI11's own exit code, so
    // nothing below runs and the options marked required are known to be filled.
    CLI11_PARSE(cli, argc, argv);
    try {
        if (*atlas) {
            // One builder serves all the scales, so the folders are handed over once. A throw at
            // one scale skips the scales after it.
            const rez::pack::AtlasBuilder builder(source, shared);
            for (const double scale : scales) builder.write(out, scale);
        } else if (*texture) {
            const rez::pack::AtlasBuilder builder(source, shared);
            for (const double scale : scales) builder.writeTexture(out, region, scale);
        } else if (*pictures) {
            rez::pack::AtlasBuilder(source, shared).writePictures(out, pictureScale);
        } else if (*manifest) {
            rez::pack::Manifest::Settings assetSettings =
                settings.empty() ? rez::pack::Manifest::Settings{} : rez::pack::Manifest::readSettings(settings);
            // Comes after the settings are chosen, because it replaces one member of them; the
            // other way round the settings would overwrite the list. Without `--files` the member
            // keeps what it already held.
            if (!builtFiles.empty()) assetSettings.builtFiles = rez::pack::Manifest::readBuiltFiles(builtFiles, root);
            rez::pack::Manifest::write(root, version, assetSettings);
        } else if (*sheet) {
            rez::pack::ContactSheet::write(description, sheetOut);
        }
    } catch (const std::exception& error) {
        std::fprintf(stderr, "rezavovov-pack: %s\n", error.what());
        return 1;
    }
    return 0;
}
