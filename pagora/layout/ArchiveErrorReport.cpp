// Where the stored records report an archive error they catch.
#include "pagora/layout/ArchiveErrorReport.h"

#include <utility>

namespace {
// Function-local static, so the handler exists from the first call, even one made while other
// statics are being set up. It starts empty, and an empty handler shows nothing.
ArchiveErrorHandler& ArchiveHandler()
{
    static ArchiveErrorHandler handler;
    return handler;
}
LayoutMessageHandler& MessageHandler()
{
    static LayoutMessageHandler handler;
    return handler;
}
}  // namespace

ArchiveErrorHandler SetArchiveErrorHandler(ArchiveErrorHandler handler)
{
    return std::exchange(ArchiveHandler(), std::move(handler));
}

void ReportArchiveError(const CArchiveException& error)
{
    // ReportingArchiveErrorsThenEnding has shown this error already; without the exit, an outer
    // ReportingArchiveErrors would show it twice.
    if (dynamic_cast<const CBReportedArchiveError*>(&error)) return;
    if (ArchiveHandler()) ArchiveHandler()(error);
}

LayoutMessageHandler SetLayoutMessageHandler(LayoutMessageHandler handler)
{
    return std::exchange(MessageHandler(), std::move(handler));
}

void ShowLayoutMessage(const std::string& text)
{
    if (MessageHandler()) MessageHandler()(text);
}
