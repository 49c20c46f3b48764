// Status codes of the composition engine, the exception that carries them, the assertion routine
// and the debugger-output channel.
#include "pagora/Lib/SCSTATUS.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <string>

namespace {
// Built on the first call, so static initializers elsewhere can report or install a sink without
// depending on the order in which files are initialized.
scDebugSink& Sink()
{
    static scDebugSink sink;
    return sink;
}
}  // namespace

void SCRaise(eStatusTypes status)
{
    throw status;
}

scDebugSink SCSetDebugSink(scDebugSink sink)
{
    scDebugSink previous = std::move(Sink());
    Sink() = std::move(sink);
    return previous;
}

void SCDebugOutput(std::string_view text)
{
    if (Sink())
        Sink()(text);
    else
        std::cerr << text << std::flush;
}

void SCAssertFailed(const char* expression, const char* file, int line)
{
    char buffer[256];
    if (!expression) expression = "";
    if (!file) file = "";
    // The test counts the two strings plus 4, not the message's fixed words: 252 characters
    // together give the short notice, 251 still go to the full format.
    if (std::strlen(expression) + std::strlen(file) + 4 >= sizeof buffer)
        std::snprintf(buffer, sizeof buffer, "ASSERT STRING TOO LONG!!!!\n");
    else  // snprintf truncates a message that would still not fit
        std::snprintf(buffer, sizeof buffer, "ASSERT FAILED \"%s\" file \"%s\" line #%d\n", expression, file, line);
    // Reported before the throw, so the text is out even when a caller catches the status and goes
    // on.
    SCDebugOutput(buffer);
    SCRaise(eAssertFailed);
}

void SCTrace(int level, const char* format, ...)
{
    if (level > kTraceLevel || !format || !*format) return;
    char buffer[258];
    va_list args;
    va_start(args, format);
    std::vsnprintf(buffer, 256, format, args);
    va_end(args);
    std::string text(buffer);
    // Only a final bare newline becomes CR LF; inner ones stay. The size test covers a lone
    // newline, where size() - 2 would wrap around.
    if (!text.empty() && text.back() == '\n' && (text.size() < 2 || text[text.size() - 2] != '\r')) {
        text.pop_back();
        text += "\r\n";
    }
    SCDebugOutput(text);
}
