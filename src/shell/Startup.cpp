/*
 * Start-up checks that report problems through the message box without stopping the start.
 */
#include "shell/Startup.h"

#include "platform/MessageBox.h"
#include "util/FilePaths.h"

#include <filesystem>

namespace kw::shell {

void Startup::checkScreenWidth(int widthPixels) {
    // Only a width of exactly 640 is reported; any other width, smaller or larger, passes
    // silently.
    if (widthPixels != 640) return;
    messages_.error("Die eingestellte Bildschirmauflösung beträgt 640 x 480 !\r"
                    "Kielwasser benötigt mindestens eine Auflösung von 800 x 600 !\r"
                    "Eine Auflösung von 1024 x 768 ist aber sehr wünschenswert und erleichtert die Arbeit.");
}

// A missing folder, or a failed check through `ec`, gives the error and false.
bool Startup::checkTableFolder(const std::string& folder) {
    std::error_code ec;
    if (std::filesystem::is_directory(util::pathOf(folder), ec)) return true;
    messages_.error("Ein ungültiges Verzeichnis  " + folder + "\r" + "  wurde als Database-Name zugeordnet!");
    return false;
}

} // namespace kw::shell
