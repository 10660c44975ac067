// A scratch directory of a test's own, removed with everything in it when
// the test is done, whether it passed or threw.
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

#include "child_process.h"

namespace quillon::gui {

class TempDir {
public:
    // A new directory named quillon-<name>-XXXXXX in the system's temporary
    // directory.
    explicit TempDir(const std::string& name) {
        std::string pattern = (std::filesystem::temp_directory_path() / ("quillon-" + name + "-XXXXXX")).string();
        if (!mkdtemp(pattern.data())) throw GuiError("cannot make a temporary directory for " + name);
        path_ = pattern;
    }
    ~TempDir() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    // Writes `text` to the file `name` in the directory and answers its path.
    std::string Write(const std::string& name, const std::string& text) const {
        const std::string file = path_ + "/" + name;
        std::ofstream out(file, std::ios::binary);
        out << text;
        out.close();
        if (!out) throw GuiError("cannot write " + file);
        return file;
    }
    const std::string& Path() const { return path_; }

private:
    std::string path_;
};

}  // namespace quillon::gui
