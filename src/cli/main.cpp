// kielwasser-cli: headless access to the regatta files and the scoring engine.
#include "cli/CommandLine.h"

#include <iostream>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    return kw::cli::runCommandLine(args, std::cout, std::cerr);
}
