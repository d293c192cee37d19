#pragma once

namespace kw::shell {

// What the main window needs of the regatta file group: whether a regatta is open, and closing it
// when the program ends. The file group's operations implement it and tell the main window
// (TMainForm::regattaOpenChanged) whenever a regatta was opened or closed.
class RegattaState {
public:
    virtual ~RegattaState() = default;
    virtual bool isOpen() const = 0;
    // Closes the open regatta, asking first whether unsaved changes are to be saved. Returns
    // whether a regatta is still open afterwards (the operator cancelled); false when none was.
    virtual bool closeRegatta() = 0;
};

} // namespace kw::shell
