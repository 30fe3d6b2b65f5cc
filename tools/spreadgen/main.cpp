// The spread generator: deals shapes until the solver wins them, writes the development server's pool and checks
// spread files.
#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "SpreadGenerator.hpp"
#include "SpreadPool.hpp"
#include "rules/SpreadDocument.hpp"

namespace {

// Binary mode keeps the bytes as they are, without line-end translation. An empty file gives an
// empty string; only a file that cannot be opened throws.
std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + path.string());
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Writes to a `.part` file beside the target and then renames it, so a failed write leaves an
// earlier file at `path` as it was. Being in the same folder keeps the rename within one file
// system.
void writeFile(const std::filesystem::path& path, const std::string& text) {
    const auto temporary = path.string() + ".part";
    {
        // The inner block closes the stream, and so flushes its buffer, before the rename.
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << text;
        // Also catches a file that could not be opened, since writing to such a stream leaves it
        // failed.
        if (!out) throw std::runtime_error("cannot write " + path.string());
    }
    std::filesystem::rename(temporary, path);
}

// Goes through the whole list and returns 1 if any file was refused or not won, so one bad spread
// does not hide the next. A file that cannot be read is different: `readFile` throws and the
// command ends there.
int check(const std::vector<std::string>& files) {
    int faults = 0;
    for (const std::string& file : files) {
        const rez::rules::SpreadReading reading = rez::rules::readSpread(readFile(file));
        if (!reading) {
            std::printf("%s: refused: %s\n", file.c_str(), reading.fault.c_str());
            ++faults;
            continue;
        }
        // Passes no limits of its own, unlike `make` in the generator. A solver that gives up
        // counts as a fault below, just as an unwinnable spread does.
        const rez::rules::Solution solution = rez::rules::solve(*reading.spread);
        const char* verdict = solution.verdict == rez::rules::Solution::Verdict::Won          ? "won"
                              : solution.verdict == rez::rules::Solution::Verdict::Unwinnable ? "unwinnable"
                                                                                              : "undecided";
        std::printf("%s: %s in %zu steps, %zu positions seen; %zu draw cards, %zu layout cards, %d deep\n", file.c_str(), verdict,
                    solution.steps.size(), solution.positionsSeen, reading.spread->drawPileCards.size(),
                    reading.spread->layoutCards.size(), rez::spreadgen::blockingDepth(*reading.spread));
        if (solution.verdict != rez::rules::Solution::Verdict::Won) ++faults;
    }
    return faults == 0 ? 0 : 1;
}

}  // namespace

// Only one subcommand can be named, so `make` and `pool` can both bind `out`: optional for the
// first, where empty means standard output, and required for the second.
int main(int argc, char** argv) {
    CLI::App cli{"Makes and checks the spreads of Rezavovov Tindel"};
    cli.require_subcommand(1);

    rez::spreadgen::Recipe recipe;
    std::vector<std::string> specials;
    std::string out;
    CLI::App* make = cli.add_subcommand("make", "deal a shape until it can be won and print the spread");
    make->add_option("SHAPE", recipe.shape, "the shape's name (see `shapes`)")->required();
    make->add_option("SEED", recipe.seed, "the first deal's seed")->required();
    make->add_option("ID", recipe.id, "the spread id its address names")->required();
    make->add_option("--special", specials, "lock_x2, key_single or key_group; may be repeated");
    make->add_option("--out", out, "write the spread here instead");

    std::string recipes;
    CLI::App* pool = cli.add_subcommand("pool", "make every spread of a pool recipe into OUT_DIR/spread_<id>.json");
    pool->add_option("RECIPES", recipes, "the pool's recipe list")->required();
    pool->add_option("OUT_DIR", out, "where the spreads go")->required();

    std::vector<std::string> files;
    CLI::App* checkFiles = cli.add_subcommand("check", "read, check and solve spread files");
    checkFiles->add_option("FILE", files, "spread documents")->required();

    cli.add_subcommand("shapes", "list the shapes");

    CLI11_PARSE(cli, argc, argv);
    try {
        if (*make) {
            // Translated here and not while parsing, so an unknown name is reported by the catch
            // below. The order given is kept, and it matters: earlier specials take their cards
            // first.
            for (const std::string& name : specials) recipe.specials.push_back(rez::spreadgen::specialNamed(name));
            const rez::spreadgen::Made made = rez::spreadgen::make(recipe);
            const std::string text = rez::rules::spreadDocumentText(made.spread);
            if (out.empty()) {
                std::fputs(text.c_str(), stdout);
            } else {
                writeFile(out, text);
            }
            // Goes to stderr so that redirected standard output holds the spread document alone.
            // The number of deals includes the one that was won.
            std::fprintf(stderr, "won in %zu steps after %d deals\n", made.solution.steps.size(), made.attempts);
        } else if (*pool) {
            std::filesystem::create_directories(out);
            // The whole list is read and checked before the first spread is dealt. After that each
            // file is written as soon as its spread is made, so a recipe that cannot be won ends
            // the run with the earlier files in place.
            for (const rez::spreadgen::Recipe& each : rez::spreadgen::readPoolRecipes(readFile(recipes))) {
                const rez::spreadgen::Made made = rez::spreadgen::make(each);
                writeFile(std::filesystem::path(out) / ("spread_" + each.id + ".json"),
                          rez::rules::spreadDocumentText(made.spread));
            }
        } else if (*checkFiles) {
            return check(files);
        } else {
            // Reached for `shapes`, the one subcommand without a test of its own; a new subcommand
            // needs its branch above this one.
            for (const rez::spreadgen::Shape& shape : rez::spreadgen::shapes()) {
                std::printf("%s: %zu cards over the gold\n", shape.name.c_str(), shape.cards.size());
            }
        }
    } catch (const std::exception& error) {
        std::fprintf(stderr, "rezavovov-spreads: %s\n", error.what());
        return 1;
    }
    return 0;
}
