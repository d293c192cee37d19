#pragma once

#include "shell/RegattaState.h"

namespace kw::shell {

// The regatta state while the program cannot open regattas yet: none is ever open.
class NoRegatta : public RegattaState {
public:
    bool isOpen() const override { return false; }
    bool closeRegatta() override { return false; }
};

} // namespace kw::shell
