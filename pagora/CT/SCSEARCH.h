// scStreamSearch: finds a string in a stream paragraph by paragraph,
// forward or backward, keeping the last match as a selection, and replaces
// the match. Flags: 1 compares exactly (else case is ignored), 2 searches
// backward.
#pragma once

#include <cstdint>
#include <string>

#include "pagora/CT/SCSELECT.h"

class scContUnit;

constexpr int kSearchExact = 1;
constexpr int kSearchBackward = 2;

class scStreamSearch {
public:
    scStreamSearch(scContUnit* stream, const std::u16string& text, int flags);
    virtual ~scStreamSearch() = default;
    scStreamSearch(const scStreamSearch&) = delete;
    scStreamSearch& operator=(const scStreamSearch&) = delete;

    virtual void Restart();
    virtual void GetFound(scSelection& out) const { out = fFound; }
    // 1 when a match was found (it becomes the found selection), 0 otherwise.
    virtual int FindNext();
    virtual int Replace(const std::u16string& text);
    virtual void GetRange(scTextLocation& mark, scTextLocation& point) const;

private:
    std::u16string fText;
    scContUnit* fStream;
    scSelection fRange;
    scSelection fFound;
    int fFlags;
};

// A search of a non-empty string through the whole stream of para.
status NewStreamSearch(scContUnit* para, const std::u16string& text, int flags, scStreamSearch*& out);
