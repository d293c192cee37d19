#include "shell/Program.h"

namespace kw::shell {

Program::Program(platform::Platform& platform, Settings& settings, store::WriteSafety safety)
    : platform_(platform), settings_(settings), data_(safety),
      files_(data_, classParams_, platform_, errors_, copier_), mainForm_(platform_, settings_, *this) {
    plugInFileCommands();
    files_.hooks().stateChanged = [this] { regattaStateChanged(); };
    regattaStateChanged();
}

bool Program::closeRegatta() {
    if (!files_.isOpen()) return false;
    files_.closeRegatta();
    return files_.isOpen();
}

void Program::plugInFileCommands() {
    mainForm_.setOperation("ActNeu", [this] { files_.newRegatta(); });
    mainForm_.setOperation("ActOeffnen", [this] { files_.openRegatta(); });
    mainForm_.setOperation("ActSchliessen", [this] { files_.closeRegatta(); });
    mainForm_.setOperation("ActSpeichern", [this] { files_.save(); });
    mainForm_.setOperation("ActSpeichernUnter", [this] { files_.saveAs(); });
    mainForm_.setOperation("ActDatenKopieren", [this] { files_.copyRegattaFiles(); });
    mainForm_.setOperation("ActDateiLoeschen", [this] { files_.deleteRegattaFiles(); });
}

// Save is offered only while the open regatta has unsaved changes; everything else that needs a
// regatta follows the open state.
void Program::regattaStateChanged() {
    mainForm_.setCommandAllowed("ActSpeichern", files_.isOpen() && files_.isChanged());
    mainForm_.regattaOpenChanged();
}

} // namespace kw::shell
