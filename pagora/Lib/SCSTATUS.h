// Status codes of the composition engine, the exception that carries them,
// the assertion routine and the debugger-output channel.
#pragma once

#include <cstdint>
#include <functional>
#include <string_view>

enum eStatusTypes : int32_t {
    eNoError = 0,
    eNothingToDo = 1,
    eUnknownError = -1,
    eFileError = -2,
    eMemoryError = -3,
    eWrongClass = -4,
    eLinkError = -5,
    eNotFound = -6,
    eBadArgument = -7,
    eNoHit = -8,
    eAssertFailed = -10,
    eReformatFailed = -11,
    eNoConstructor = -12
};

// Inside the engine every failure is thrown as an eStatusTypes value; the
// programming interface catches it and returns the code.
[[noreturn]] void SCRaise(eStatusTypes status);

// Reports "ASSERT FAILED ..." to the debugger output and throws eAssertFailed.
[[noreturn]] void SCAssertFailed(const char* expression, const char* file, int line);

#define scAssert(expr) ((expr) ? (void)0 : SCAssertFailed(#expr, __FILE__, __LINE__))
// An assertion whose reported text is given explicitly.
#define scAssertText(expr, text) ((expr) ? (void)0 : SCAssertFailed(text, __FILE__, __LINE__))

// The debugger-output channel. Without a sink the text goes to standard
// error; a test installs a sink to read what the engine reported.
using scDebugSink = std::function<void(std::string_view)>;
scDebugSink SCSetDebugSink(scDebugSink sink);  // returns the previous sink
void SCDebugOutput(std::string_view text);

// Trace output: shown when level <= the engine's trace level (fixed at 0).
constexpr int kTraceLevel = 0;
void SCTrace(int level, const char* format, ...)
#if defined(__GNUC__)
    __attribute__((format(printf, 2, 3)))
#endif
    ;
