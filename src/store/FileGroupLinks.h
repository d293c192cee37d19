#pragma once

// What the regatta file group asks of the rest of the program. Every link is optional; the shell
// fills them when it wires the main window, the entry window and the settings.

#include "platform/MessageBox.h"

#include <functional>
#include <string>

namespace kw::store {

class View;

struct FileGroupLinks {
    // Before new, open, close, save and save as: undo a temporary group assignment still in force.
    std::function<void()> undoGroupAssignment;
    // Before every view is posted (save, close, exit, open, new, print, exports): the entry window
    // takes what the operator typed into a field or memo that was not left yet.
    std::function<void()> takePendingEdits;
    // New regatta: fill the one Regatta record (being edited) with the option defaults of the
    // settings file. The file group posts it afterwards.
    std::function<void(View& regatta)> fillNewRegatta;
    // After new and open: reopen the club and boat-type files named in the settings.
    std::function<void()> reopenMasterFiles;
    // After open: apply the regatta's settings to captions and options.
    std::function<void()> applyRegattaSettings;
    // After new and open, once the store has put its views in place: rebuild the class
    // parameters, set up the entry window (class page, remark memo, nationality use).
    std::function<void()> prepareEntryWindow;
    // Around a save: what the entry window shows is remembered before the tables close and put
    // back (with the checks of typed input) after they are open again.
    std::function<void()> rememberEntryWindow;
    std::function<void()> restoreEntryWindow;
    // New and close: reset the per-regatta working state of the other subsystems (scoring lists,
    // group and final state). The file group resets the class parameters itself.
    std::function<void()> resetWorkingState;
    // Close: forget the finish-order selection, hide the finish-order window, reset the final
    // planning fields and hide the final page.
    std::function<void()> regattaClosed;
    // Any change of isOpen(), isChanged() or title(): the main window updates its commands (close,
    // save as, print, CSV import and export, registration imports, kangaroo start, options need an
    // open regatta; save needs a changed one) and the entry window its caption.
    std::function<void()> stateChanged;
    // Open found working tables left by a program that ended without closing the regatta. Unset,
    // the operator is asked. Otherwise the answer instead of the operator's: with sound tables Yes
    // opens the regatta with them, No keeps them aside and opens the stored state, Cancel opens
    // nothing; with damaged ones (`damaged` true, already reported) Yes keeps them aside and opens the
    // stored state, anything else opens nothing.
    std::function<platform::Answer(const std::string& mainFile, bool damaged)> answerLeftWork;
    // Open found the group locked by a program of another computer, which this one cannot ask whether
    // it still runs. `warning` names that computer and since when it holds the regatta, and warns
    // that it must not be using it any more. True takes the lock over and opens the regatta. Unset,
    // the open is refused with the lock message.
    std::function<bool(const std::string& mainFile, const std::string& warning)> takeOverLock;
    // Open found the group in a folder this program cannot write (the example data of an
    // installation, a write-protected medium): the folder (ending with a separator) into which the
    // group is copied and opened from, with a message that says where the copy is. Unset or empty,
    // the group is opened where it is (and the open fails at its working tables).
    std::function<std::string()> writeProtectedCopyFolder;
};

} // namespace kw::store
