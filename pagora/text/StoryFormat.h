#pragma once
// What a story's formatting operations read and write: the Paragraph and
// Text Settings records, the attribute codes of the two readers, and the undo
// records every change fills with the spec runs before and after it.

#include <cstdint>

#include "pagora/CT/SCSPECRN.h"
#include "pagora/dialogs/FormatRecords.h"

class scContUnit;

// Codes of CBStory::GetParagraphAttribute.
enum CBParaAttrCode : int {
    paraAlignment = 0,  // 0 left, 1 centred, 2 right, 3 justified
    paraLeftIndent = 1,
    paraRightIndent = 2,
    paraFirstIndent = 3,
    paraBullet = 4,    // the bullet character, 0 without bullets
    paraDropLines = 5  // drop-capital lines, 0 without drop capitals
};

// Codes of CBStory::GetCharAttribute.
enum CBCharAttrCode : int {
    charFont = 0,         // the font name (a pointer)
    charPoints = 1,       // size in whole points
    charColour = 2,       // "no colour" reads 0
    charSpacing = 3,      // 0 tight, 1 normal, 2 loose
    charBold = 4,         // 2 when bold
    charItalic = 5,       // 1 when italic
    charUnderline = 6,    // 4 when underlined
    charSubscript = 7,    // 1 when lowered
    charSuperscript = 8,  // 1 when raised
    charSmallCaps = 9,
    charAllCaps = 10,
    charLineSpacing = 11,   // 0 single, 1 one and a half, 2 double; custom: 3 | leading << 16
    charExtraLeading = 12,  // the leading beyond the size
    charSize = 13,          // nominal size in twips (raised or lowered text at its full size)
    charStyleSize = 14      // the size of the character's style, twips
};

// The spec runs of a stream before and after a character change, with the
// insertion spec before and after (a change at a caret touches only that).
struct CBCharUndoRecord {
    TypeSpec insertionBefore, insertionAfter;
    scSpecList runsBefore;
    scContUnit* streamBefore = nullptr;
    scSpecList runsAfter;
    scContUnit* streamAfter = nullptr;
};

// The paragraph specs before and after a paragraph change.
struct CBParaUndoRecord {
    scSpecList runsBefore;
    scContUnit* streamBefore = nullptr;
    scSpecList runsAfter;
    scContUnit* streamAfter = nullptr;
};

// What a text undo action holds: its paragraph record and, behind it, its
// character record; paragraph settings and styles fill both.
struct CBTextUndoRecord {
    CBParaUndoRecord para;
    CBCharUndoRecord chars;
};
