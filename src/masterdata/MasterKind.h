#pragma once

#include "store/DataModule.h"

#include <optional>
#include <string>

namespace kw::masterdata {

// The three kinds of master file: the sailor master, the club file and the boat-type file.
enum class MasterKind { Stamm, Clubs, Boote };

// What differs between the kinds: table and views, the page caption, the word the messages use,
// the file dialogs and the error numbers of the guarded steps.
struct MasterKindInfo {
    store::TableId table;
    store::ViewId view;
    std::optional<store::ViewId> lookupView; // Cl, Bo
    const char* pageCaption;                 // while no file is open
    const char* word;                        // "Clubsdatei" in the messages
    const char* filter;
    const char* openTitle;
    const char* saveAsTitle;
    const char* newTitle; // clubs and boat types
    int firstWidth;       // the format test: width of the first field ...
    int secondWidth;      // ... and of the second, 0 when not tested
    int newNumber;
    int openNumbers[3];   // dialog, close the old file, open
    int reopenNumbers[2]; // close the old file, open
    int saveAsNumbers[3]; // dialog, close, copy and open
};

const MasterKindInfo& infoOf(MasterKind kind);

} // namespace kw::masterdata
