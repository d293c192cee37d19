/*
 * Gives each master-file test a data module with the record rules installed but no master file
 * open, the master-file commands on a scripted platform, and a temporary folder. Helpers put files
 * on disk in three ways: an empty file of a kind, a club file filled through the rules and closed
 * again, or arbitrary raw bytes. Other helpers read a file back byte for byte, count the open club
 * records and list the folder, so tests can check what a command wrote, kept or left behind.
 */
#pragma once

#include "masterdata/MasterFiles.h"
#include "store/ClassParams.h"
#include "store/DataModule.h"
#include "store/FileCopier.h"
#include "store/RecordRules.h"
#include "support/ScriptedPlatform.h"
#include "util/ErrorContext.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace kw::masterdata::test {

using platform::Answer;
using platform::MsgKind;
using store::TableId;
using store::View;
using store::ViewId;

// A data module with the record rules and no master file open, the master-file commands on a
// scripted platform, and a temporary folder for the files.
class FilesFixture : public ::testing::Test {
protected:
    kw::test::TempDir dir;
    kw::test::ScriptedPlatform ui;
    store::DataModule dm{store::WriteSafety::Fast};
    store::ClassParams params;
    util::ErrorContext errors;
    store::RecordRules rules{dm, params, ui.messages, errors};
    store::FileCopier copier;
    MasterFiles files{dm, ui.platform, errors, copier};

    FilesFixture() {
        // The rules are installed before any file is opened, so every record posted through the
        // views passes them.
        rules.install();
        files.setSettingsFolder(dir.path() + "/");
    }

    // A master file of a kind holding the given clubs (abbreviation, number), made through the rules.
    std::string clubFile(const std::string& name,
                         std::initializer_list<std::pair<const char*, const char*>> clubs) {
        const std::string path = dir.file(name);
        MasterFiles::createEmptyFile(MasterKind::Clubs, path);
        // Opened directly, without the dialog, so no file answer has to be queued for it.
        EXPECT_TRUE(files.openFile(MasterKind::Clubs, path));
        View& c = dm.view(ViewId::Clubs);
        for (const auto& [club, number] : clubs) {
            EXPECT_TRUE(c.insert());
            c.setText("Club", club);
            c.setText("DSVNr", number);
            EXPECT_TRUE(c.post());
        }
        // Closed again, so a test starts with no club file open and has to open the file itself.
        files.close(MasterKind::Clubs);
        return path;
    }
    std::string emptyFile(MasterKind kind, const std::string& name) {
        const std::string path = dir.file(name);
        MasterFiles::createEmptyFile(kind, path);
        return path;
    }
    std::string rawFile(const std::string& name, const std::string& bytes) {
        const std::string path = dir.file(name);
        // The temporary stream is flushed and closed at the end of the statement, so the file is
        // complete on return.
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }
    static std::string bytesOf(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        // Reads the whole file; a missing file gives an empty string, because the failed stream
        // yields no characters.
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    int clubCount() { return dm.table(TableId::Clubs).recordCount(); }
    std::vector<std::string> filesIn() const {
        std::vector<std::string> names;
        for (const auto& e : std::filesystem::directory_iterator(dir.path()))
            names.push_back(e.path().filename().string());
        // Sorted because directory_iterator gives no fixed order, and the tests compare whole
        // lists.
        std::sort(names.begin(), names.end());
        return names;
    }
};

} // namespace kw::masterdata::test
