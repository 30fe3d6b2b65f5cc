/*
 * Gives a test a uniquely named folder under the system's temporary folder and deletes it with the
 * object.
 */
#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>

namespace rez::test {

/// A fresh folder for one test, removed with everything in it afterwards.
class TempFolder {
public:
    TempFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "rez-test-XXXXXX").string();
        // `mkdtemp` writes the name into `pattern` itself; if it fails, `_path` stays empty and
        // nothing is removed.
        if (::mkdtemp(pattern.data()) != nullptr) _path = pattern;
    }
    ~TempFolder() {
        // Taking the error code keeps `remove_all` from throwing filesystem errors out of a
        // destructor.
        std::error_code error;
        if (!_path.empty()) std::filesystem::remove_all(_path, error);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return _path; }
    std::filesystem::path operator/(const std::string& name) const { return _path / name; }

private:
    std::filesystem::path _path;
};

}  // namespace rez::test
