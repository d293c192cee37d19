/*
 * Tests the start-up checks in Startup, which report problems through the scripted messages. The
 * screen width check reports only a width of 640. The table folder check returns whether the
 * folder exists and reports it when it does not.
 */
#include "shell/Startup.h"

#include "support/ScriptedPlatform.h"

#include <gtest/gtest.h>

using kw::platform::MsgKind;

TEST(Startup, ScreenOnly640PixelsWideIsReported) {
    kw::test::ScriptedPlatform p;
    kw::shell::Startup startup(p.messages);
    // Widths of 800 and 1280 must pass silently, because no message is expected yet.
    startup.checkScreenWidth(800);
    startup.checkScreenWidth(1280);
    p.messages.expect(MsgKind::Error, "Die eingestellte Bildschirmauflösung beträgt 640 x 480 !\r"
                                      "Kielwasser benötigt mindestens eine Auflösung von 800 x 600 !\r"
                                      "Eine Auflösung von 1024 x 768 ist aber sehr wünschenswert und "
                                      "erleichtert die Arbeit.");
    startup.checkScreenWidth(640);
}

TEST(Startup, TableFolderThatIsNoFolderIsReported) {
    kw::test::ScriptedPlatform p;
    kw::test::TempDir dir;
    kw::shell::Startup startup(p.messages);
    EXPECT_TRUE(startup.checkTableFolder(dir.path() + "/"));
    // The error text holds the missing folder's path between two spaces and a carriage return.
    const std::string missing = dir.path() + "/weg/";
    p.messages.expect(MsgKind::Error,
                      "Ein ungültiges Verzeichnis  " + missing + "\r  wurde als Database-Name zugeordnet!");
    EXPECT_FALSE(startup.checkTableFolder(missing));
}
