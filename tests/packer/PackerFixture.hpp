#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace rez::test {

/// The packer's small source tree of tests: one atlas "sample" and a shared folder.
inline std::filesystem::path packerFixtures() {
    const char* source = std::getenv("REZ_SOURCE_DIR");
    return std::filesystem::path(source != nullptr ? source : ".") / "tests/packer/fixtures/art";
}

inline void writeText(const std::filesystem::path& file, const std::string& text) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

inline std::string readText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace rez::test
