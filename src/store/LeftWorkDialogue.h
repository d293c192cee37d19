#pragma once

#include "platform/Clock.h"
#include "store/FileCopier.h"
#include "store/FileGroupLinks.h"

#include <string>

namespace kw::platform {
struct Platform;
}

namespace kw::store {

class LeftWork;

// The dialogue about working tables that a program which died left beside a group (LeftWork): at
// an open, an operation it had not finished is undone in them, tables that hold nothing new are
// dropped and otherwise the operator decides between them and the stored state; before new and save
// as they are kept aside in a folder of their own. Whatever is not taken is kept aside, never
// dropped silently. The regatta file group runs it; the answer comes from
// FileGroupLinks::answerLeftWork when set, else from a message box.
//
//   LeftWorkDialogue leftWork(files, platform, links);
//   switch (leftWork.settle("C:/Regatten/Kiel.r47", "C:/Regatten/Kiel")) { ... }
class LeftWorkDialogue {
public:
    // What an open does after the dialogue: nothing was left (or it was kept aside without a
    // question), open the left tables, open the stored state, or open nothing.
    enum class Choice { None, Recover, OpenStored, Cancel };

    LeftWorkDialogue(FileCopier& files, platform::Platform& platform, const FileGroupLinks& links);

    // At the open of the group of `mainFile` (base name `base`, without extension).
    Choice settle(const std::string& mainFile, const std::string& base);
    // Before working tables of `base` are made (new, save as): left ones are kept aside first. False
    // (after the message) when they could not be moved.
    bool keepAsideForeignWork(const std::string& base);

    // The folder into which the last open kept left working tables aside; empty when none was.
    const std::string& keptAsideFolder() const { return keptAsideFolder_; }
    // The operation (OperationMark) that the program which left them had not finished, undone by the
    // last open; empty when there was none.
    const std::string& droppedOperation() const { return droppedOperation_; }

private:
    Choice ask(const std::string& mainFile, bool damaged, const std::string& text);
    bool keptAside(const LeftWork& left, const std::string& folder);
    bool undoInterruptedOperation(const std::string& mainFile, const std::string& base);
    void reportDroppedOperation(const std::string& mainFile);

    FileCopier& files_;
    platform::Platform& platform_;
    const FileGroupLinks& links_;
    std::string keptAsideFolder_;
    std::string droppedOperation_;
};

// "13.12.2026" and "06:10": a date and a clock time in the messages about a group.
std::string messageDate(const platform::DateTime& t);
std::string messageClock(const platform::DateTime& t);

} // namespace kw::store
