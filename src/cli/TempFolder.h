#pragma once

#include <string>

namespace kw::cli {

// A new, empty folder under the system's temporary folder for the working tables of a regatta that
// exists only for the run of a verb; removed with everything in it when the object ends.
class TempFolder {
public:
    TempFolder();
    // A new, empty folder inside the given one (hidden on Linux), so that what is written there can
    // be renamed into that folder without copying.
    explicit TempFolder(const std::string& inside);
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    bool created() const { return !path_.empty(); }
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

} // namespace kw::cli
