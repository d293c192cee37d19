// kielwasser-cli: headless access to the regatta files and the scoring engine.
#include "Version.h"

#include <cstring>
#include <iostream>
#include <string>

namespace {

const char* kUsage =
    "Usage: kielwasser-cli <command> [arguments]\n"
    "\n"
    "Commands:\n"
    "  --help       show this text\n"
    "  --version    show the program version\n"
    "\n"
    "Messages the desktop program shows in a box are written to standard error as\n"
    "\"Kind: text\"; a question is answered with the button that lets the operation\n"
    "go on, and the answer is written too.\n"
    "Exit status: 0 done, 1 refused or failed, 2 usage error.\n";

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::cerr << kUsage;
        return 2;
    }
    std::string command = argv[1];
    if (command == "--help" || command == "-h" || command == "help") {
        std::cout << kUsage;
        return 0;
    }
    if (command == "--version") {
        std::cout << "kielwasser-cli " << kw::kProgramVersion << " (" << kw::kProgramCaption << ")\n";
        return 0;
    }
    std::cerr << "Unknown command: " << command << "\n\n" << kUsage;
    return 2;
}
