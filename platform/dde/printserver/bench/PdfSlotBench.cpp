// Text sent to a PDF slot outside a job, 100, 200 and 400 messages in one
// link: the time per message stays the same as the link grows (the PDF is
// drawn once, at the link's end, not again for every message).

#include <benchmark/benchmark.h>

#include "platform/dde/printserver/ReceiptSession.h"
#include "platform/testing/OffscreenApp.h"

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

void MessagesOutsideAJob(benchmark::State& state)
{
    EnsureOffscreenApp();
    const std::string folder =
        (std::filesystem::temp_directory_path() / ("pdf-slot-bench-" + std::to_string(::getpid()))).string();
    const int messages = int(state.range(0));
    for (auto _ : state) {
        ReceiptSession session(5, {SlotOutputKind::Pdf, folder, ""});
        session.Take("\x01"
                     "BENCH");
        for (int n = 0; n < messages; ++n) {
            char line[64];
            std::snprintf(line, sizeof line, "\x05Mlijeko 1l %5d      12,50\xFB\xFD", n);
            session.Take(line);
        }
        session.Take("\x02");
        state.PauseTiming();
        std::filesystem::remove_all(folder);
        state.ResumeTiming();
    }
    state.SetItemsProcessed(std::int64_t(messages) * std::int64_t(state.iterations()));
}

}  // namespace

BENCHMARK(MessagesOutsideAJob)->Arg(100)->Arg(200)->Arg(400)->Unit(benchmark::kMillisecond);
