#pragma once

#include "platform/FileDialogs.h"

#include <QString>

namespace kw::ui {

// File-open, file-save and folder dialogs on screen.
class QtFileDialogs : public platform::FileDialogs {
public:
    std::optional<std::string> openFile(const platform::FileDialogRequest& request) override;
    std::optional<std::string> saveFile(const platform::FileDialogRequest& request) override;
    std::optional<std::string> chooseFolder(const std::string& title,
                                            const std::string& startFolder) override;

    // The program's filter notation "Description (*.ext)|*.ext|..." in Qt's notation
    // "Description (*.ext);;...": the patterns after each "|" are the ones that count, ";" between
    // them becomes a blank.
    static QString qtFilter(const std::string& filter);
};

} // namespace kw::ui
