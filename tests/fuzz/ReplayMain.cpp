// Feeds a fuzz target every file under the folders (or the files) it is given, once each, without libFuzzer: the
// test build runs each target over its seed corpus and its reproducers this way, under its own sanitizers.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace {

bool replay(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "cannot read %s\n", file.c_str());
        return false;
    }
    const std::vector<char> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    // A copy of exactly the file's length, so that the address sanitizer sees a read past its end.
    std::vector<std::uint8_t> input(bytes.begin(), bytes.end());
    LLVMFuzzerTestOneInput(input.empty() ? nullptr : input.data(), input.size());
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    std::size_t count = 0;
    bool sound = true;
    for (int i = 1; i < argc; ++i) {
        // Absolute, as a target may change the working folder to keep its files apart.
        std::error_code error;
        const std::filesystem::path root = std::filesystem::absolute(argv[i], error);
        if (std::filesystem::is_regular_file(root, error)) {
            sound = replay(root) && sound;
            ++count;
            continue;
        }
        // A target without reproducers has no folder of them.
        if (!std::filesystem::is_directory(root, error)) continue;
        std::vector<std::filesystem::path> files;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
            if (entry.is_regular_file() && entry.path().filename().string().front() != '.') files.push_back(entry.path());
        }
        std::sort(files.begin(), files.end());
        for (const auto& file : files) {
            sound = replay(file) && sound;
            ++count;
        }
    }
    std::printf("replayed %zu inputs\n", count);
    // A corpus that went missing must not pass as a clean replay.
    return sound && count > 0 ? 0 : 1;
}
