#pragma once

#include <string>

namespace kw::platform {
class MessageBox;
}

namespace kw::shell {

// The checks the program makes while it starts; each reports a problem and lets the start go on.
class Startup {
public:
    // The title of the application while it starts; the main window replaces it.
    static constexpr const char* kStartTitle = "Vidovez ozi Vudizav  >> Kielwasser<<";

    explicit Startup(platform::MessageBox& messages) : messages_(messages) {}

    // A screen only 640 pixels wide is too small to work with; the operator is told so.
    void checkScreenWidth(int widthPixels);
    // The regatta tables are first pointed at the program folder; false (after the error) when
    // that folder cannot hold tables.
    bool checkTableFolder(const std::string& folder);

private:
    platform::MessageBox& messages_;
};

} // namespace kw::shell
