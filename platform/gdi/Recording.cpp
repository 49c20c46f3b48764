// The readable call log of DCs for tests: per DC and the process-wide journal.

#include "platform/gdi/GdiInternal.h"

#include <cstdio>

namespace gdi {
namespace {

// The process-wide log: while active is set, Record adds an entry here for whichever DC was
// called, apart from that DC's own record.
struct Journal {
    bool active = false;
    std::vector<std::string> entries;
};

Journal& TheJournal()
{
    static Journal journal;
    return journal;
}

const char* KindName(DcKind kind)
{
    switch (kind) {
        case DcKind::Memory: return "memory";
        case DcKind::Window: return "window";
        case DcKind::Printer: return "printer";
        case DcKind::Pdf: return "pdf";
        case DcKind::Preview: return "preview";
        case DcKind::Metafile: return "metafile";
    }
    return "dc";
}

}  // namespace

// Callers test this before they build an entry, so the text costs nothing while neither log is on.
bool Recording(const DeviceContext* dc)
{
    return dc->recording || TheJournal().active;
}

void Record(DeviceContext* dc, std::string entry)
{
    // The journal takes a copy with the DC's kind and number in front, such as "memory#3 LineTo
    // 5,5". The move into the DC's own record has to come second because it empties entry.
    Journal& journal = TheJournal();
    if (journal.active)
        journal.entries.push_back(std::string(KindName(dc->kind)) + "#" + std::to_string(dc->number) + " " + entry);
    if (dc->recording) dc->record.push_back(std::move(entry));
}

std::string ColorText(COLORREF color)
{
    // COLORREF keeps red in its low byte, so 0x000080FF gives "#ff8000".
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "#%02x%02x%02x", GetRValue(color), GetGValue(color), GetBValue(color));
    return buffer;
}

std::string QuoteText(const char* text, int count)
{
    // count is a length in bytes, so text needs no terminating zero.
    if (!text || count <= 0) return "''";
    return "'" + std::string(text, std::size_t(count)) + "'";
}

}  // namespace gdi

using namespace gdi;

void StartRecording(HDC dc)
{
    if (DeviceContext* d = LiveDC(dc)) d->recording = true;
}

void StopRecording(HDC dc)
{
    // The entries stay readable through RecordedCalls until ClearRecording.
    if (DeviceContext* d = LiveDC(dc)) d->recording = false;
}

std::vector<std::string> RecordedCalls(HDC dc)
{
    DeviceContext* d = LiveDC(dc);
    return d ? d->record : std::vector<std::string>{};
}

void ClearRecording(HDC dc)
{
    if (DeviceContext* d = LiveDC(dc)) d->record.clear();
}

void StartGdiJournal()
{
    TheJournal().active = true;
    TheJournal().entries.clear();
}

std::vector<std::string> StopGdiJournal()
{
    Journal& journal = TheJournal();
    journal.active = false;
    std::vector<std::string> entries = std::move(journal.entries);
    // A moved-from vector has no promised content, so it is emptied by hand.
    journal.entries.clear();
    return entries;
}

std::vector<std::string> GdiJournal()
{
    return TheJournal().entries;
}
