#pragma once
// Where the stored records report an archive error they catch. The application
// installs a handler that shows "Archive error: " with the cause in a message
// box; until then (and in tests that install their own) nothing is shown.
// Records that catch report at once and go on loading.

#include "platform/mfc/MfcExceptions.h"

#include <functional>
#include <string>

using ArchiveErrorHandler = std::function<void(const CArchiveException&)>;
using LayoutMessageHandler = std::function<void(const std::string&)>;

// Installs a handler and returns the one it replaces.
ArchiveErrorHandler SetArchiveErrorHandler(ArchiveErrorHandler handler);
void ReportArchiveError(const CArchiveException& error);

// Runs part of a record; an archive error in it is reported and ends that part.
template <typename Work>
void ReportingArchiveErrors(Work&& work)
{
    try {
        work();
    } catch (const CArchiveException& error) {
        ReportArchiveError(error);
    }
}

// An archive error already reported: it ends the load, and reporting it
// again shows nothing.
class CBReportedArchiveError : public CArchiveException {
public:
    explicit CBReportedArchiveError(const CArchiveException& error)
        : CArchiveException(error.m_cause, error.m_strFileName)
    {}
};

// Runs a record that must not be read on misaligned: an archive error in it
// is reported once and ends the load.
template <typename Work>
void ReportingArchiveErrorsThenEnding(Work&& work)
{
    try {
        work();
    } catch (const CBReportedArchiveError&) {
        throw;
    } catch (const CArchiveException& error) {
        ReportArchiveError(error);
        throw CBReportedArchiveError(error);
    }
}

// A plain message of the layout code (an OK box in the application).
LayoutMessageHandler SetLayoutMessageHandler(LayoutMessageHandler handler);
void ShowLayoutMessage(const std::string& text);
