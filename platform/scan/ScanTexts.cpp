// The scanner's condition codes and its error texts (strings 29900-29920).

#include "platform/scan/Scanner.h"

#include <charconv>
#include <map>

// Lookups without shared changing state that carry a scan's outcome from SANE's numbers to words.
// A SANE status becomes a condition code, the code becomes a string id, and the id becomes a text;
// CBScanner strings these together in Failed and GetErrorText. ScanFailureText is a separate,
// direct route from the SANE status to a sentence for the scan dialog. Here a code outside 0 to 16
// becomes 1, which is how the -1 of an unlisted SANE status turns into an ordinary failure.
int ScanConditionCode(int reported)
{
    return reported >= 0 && reported <= 16 ? reported : 1;
}

// Several statuses share code 5, so the cause cannot be recovered from the result;
// CBScanner::Failed therefore keeps the SANE status beside it. The -1 for an unlisted status is
// outside the code range on purpose of the next step: ScanConditionCode makes it 1.
int ScanConditionOfSaneStatus(int saneStatus)
{
    switch (saneStatus) {
        case SANE_STATUS_GOOD: return 0;
        case SANE_STATUS_UNSUPPORTED: return 13;
        case SANE_STATUS_DEVICE_BUSY: return 4;
        case SANE_STATUS_INVAL: return 10;
        case SANE_STATUS_NO_MEM: return 2;
        case SANE_STATUS_ACCESS_DENIED: return 16;
        case SANE_STATUS_CANCELLED:
        case SANE_STATUS_EOF:
        case SANE_STATUS_JAMMED:
        case SANE_STATUS_NO_DOCS:
        case SANE_STATUS_COVER_OPEN:
        case SANE_STATUS_IO_ERROR: return 5;
        default: return -1;
    }
}

// Takes the negative statuses of CBScanner as well as condition codes. Codes without an entry,
// such as 1 and 16, fall to the unspecified error: a denied access is code 16 and so reads as
// 29920.
int ScanErrorTextId(int status)
{
    static const std::map<int, int> ids{{-99, 29901},
                                        {-98, 29902},
                                        {-97, 29903},
                                        {-96, 29904},
                                        {-95, 29905},
                                        {-94, 29906},
                                        {0, 29907},
                                        {2, 29908},
                                        {3, 29909},
                                        {4, 29910},
                                        {5, 29911},
                                        {6, 29912},
                                        {9, 29913},
                                        {10, 29914},
                                        {11, 29915},
                                        {12, 29916},
                                        {13, 29917},
                                        {14, 29918},
                                        {15, 29919}};
    const auto found = ids.find(status);
    return found == ids.end() ? 29920 : found->second;
}

// An id outside the table gives an empty string, not an error. Id 29900 is the prefix that
// GetErrorText puts before the others, so ScanErrorTextId does not return it.
std::string ScanErrorText(int id)
{
    static const std::map<int, const char*> texts{{29900, "TWAIN Error:  "},
                                                  {29901, "Windows could not assign a message ID for TWAIN."},
                                                  {29902, "Cannot find the scanner library (libsane)."},
                                                  {29903, "Cannot find entry point in the scanner library (libsane)."},
                                                  {29904, "The scanner library (libsane) is not loaded."},
                                                  {29905, "TWAIN Source Manager is not open."},
                                                  {29906, "No TWAIN Source is currently open."},
                                                  {29907, "TWAIN operation completed successfully."},
                                                  {29908, "Not enough memory to perform operation."},
                                                  {29909, "Data Source not found."},
                                                  {29910, "Source is connected to too many applications."},
                                                  {29911, "TWAIN operation error reported by Source Manager."},
                                                  {29912, "Unknown device capability."},
                                                  {29913, "Unrecognized TWAIN protocal invoked."},
                                                  {29914, "A data parameter is out of range."},
                                                  {29915, "TWAIN command out of sequence."},
                                                  {29916, "Unknown TWAIN destination identity."},
                                                  {29917, "Capability not supported by Source."},
                                                  {29918, "Operation not supported by capability."},
                                                  {29919, "Capability sequence error."},
                                                  {29920, "Unspecified TWAIN error."}};
    const auto found = texts.find(id);
    return found == texts.end() ? std::string() : found->second;
}

// Expects a SANE status, not a condition code; the two number ranges overlap, so a mix-up would
// pick a wrong sentence without any sign of it.
std::string ScanFailureText(int saneStatus)
{
    switch (saneStatus) {
        case SANE_STATUS_JAMMED: return "The document feeder is jammed.";
        case SANE_STATUS_NO_DOCS: return "The document feeder is out of documents.";
        case SANE_STATUS_COVER_OPEN: return "The scanner's cover is open.";
        case SANE_STATUS_NO_MEM: return "There is not enough memory for the scan.";
        case SANE_STATUS_ACCESS_DENIED: return "Access to the scanner was denied.";
        case SANE_STATUS_DEVICE_BUSY: return "The scanner is busy.";
        // TransferReady also reports this status itself, when the lines were read without error
        // but gave no DIB.
        case SANE_STATUS_UNSUPPORTED: return "The scanner sent its image in a form that cannot be read.";
        default: return "The scanner reported an error while scanning.";
    }
}
