#include "platform/ConsolePlatform.h"

#include <benchmark/benchmark.h>

#include <sstream>

// Proves the benchmark wiring; the real hot paths get their own programs.
static void BM_ConsoleMessage(benchmark::State& state) {
    std::ostringstream out;
    kw::platform::ConsoleMessageBox box(out);
    for (auto _ : state) {
        box.show(kw::platform::MsgKind::Information, "Eine Zeile\rnoch eine", kw::platform::Buttons::Ok);
        out.str({});
    }
}
BENCHMARK(BM_ConsoleMessage);
