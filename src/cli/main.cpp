// kielwasser-cli: headless access to the regatta files and the scoring engine.
#include "cli/CommandLine.h"

#ifdef KW_WITH_RENDER
#include "ui/render/QtListRenderer.h"
#endif

#include <csignal>
#include <iostream>
#include <string>
#include <vector>

int main(int argc, char** argv) {
#ifdef SIGXFSZ
    // A file that reaches the size limit fails its write like a full disk, with the program's message
    // and the stored group left as it was, instead of ending the program at once.
    std::signal(SIGXFSZ, SIG_IGN);
#endif
    std::vector<std::string> args(argv + 1, argv + argc);
#ifdef KW_WITH_RENDER
    kw::ui::QtListRenderer lists;
    return kw::cli::runCommandLine(args, std::cout, std::cerr, &lists);
#else
    return kw::cli::runCommandLine(args, std::cout, std::cerr);
#endif
}
