// A 2,000-line report through the receipt-print link to a print server whose
// slot writes a file, beside writing the same bytes straight to a file.

#include <benchmark/benchmark.h>

#include "brissa/components/ReceiptLink.h"
#include "platform/dde/printserver/PrintServer.h"
#include "platform/dde/printserver/ReceiptText.h"
#include "platform/dde/testing/TestSocketFolder.h"

#include <atomic>
#include <cstdio>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

namespace brissa {

namespace {

constexpr int kLines = 2000;

std::string ReportLine(int n)
{
    char line[48];
    // The precision counts bytes, not letters: in UTF-8 the Č takes two, so the name is cut to 13
    // letters. A line is 14 + 5 + 1 + 9 + 1 + 9 = 39 bytes, which fits the buffer with its
    // terminator.
    std::snprintf(line, sizeof line, "%-14.14s%5d %9s %9s", "Čokolada mliječna", n % 97, "12,50", "1.212,50");
    return line;
}

std::string Folder()
{
    return (std::filesystem::temp_directory_path() / "receipt-link-bench").string();
}

void ThroughTheLink(benchmark::State& state)
{
    TestSocketFolder sockets;
    std::filesystem::create_directories(Folder());
    const std::string file = Folder() + "/kasa.prn";
    PrintServerSettings settings;
    settings.outputs[5] = {SlotOutputKind::File, file, ""};
    PrintServer server(settings);
    if (!server.Start()) {
        state.SkipWithError(server.LastError().c_str());
        return;
    }
    std::atomic<bool> stop{false};
    // The server runs on its own thread because the link's calls below wait in this one. The flag
    // is atomic as both threads use it, and the join must come before server and stop go out of
    // scope.
    std::thread serving([&] {
        while (!stop) server.Serve(5);
    });
    PostaviPort(5, "POS", "EMT3");
    for (auto _ : state) {
        std::filesystem::remove(file);
        bool good = OtvoriIspis("COM2", true, false);
        for (int n = 0; n < kLines && good; ++n) good = IspisiRed(ReportLine(n));
        // ZatvoriIspis stands first in the condition so that the print is closed even when a line
        // has failed.
        good = ZatvoriIspis() && good;
        if (!good) state.SkipWithError("the link failed");
    }
    stop = true;
    serving.join();
    // Items are lines in both benchmarks, so their rates compare directly.
    state.SetItemsProcessed(state.iterations() * kLines);
}

void StraightToAFile(benchmark::State& state)
{
    std::filesystem::create_directories(Folder());
    const std::string file = Folder() + "/ravno.prn";
    std::string bytes;
    // The text is put together once, outside the timing; its conversion by DeviceBytes is inside
    // the loop and is measured with the write.
    for (int n = 0; n < kLines; ++n) bytes += ReportLine(n) + "\xFB\xFD";
    for (auto _ : state) {
        FILE* out = std::fopen(file.c_str(), "wb");
        const std::string data = DeviceBytes(bytes);
        std::fwrite(data.data(), 1, data.size(), out);
        std::fclose(out);
    }
    state.SetItemsProcessed(state.iterations() * kLines);
}

BENCHMARK(ThroughTheLink)->Unit(benchmark::kMillisecond);
BENCHMARK(StraightToAFile)->Unit(benchmark::kMillisecond);

}  // namespace

}  // namespace brissa
