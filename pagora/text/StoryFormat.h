#pragma once
// What a story's formatting operations read and write: the Paragraph and
// Text Settings records, the attribute codes of the two readers, and the undo
// records every change fills with the spec runs before and after it.

#include <cstdint>

#include "pagora/CT/SCSPECRN.h"

class scContUnit;

// The Paragraph Settings dialog's record.
struct CBParaFormat {
    int32_t dialog = 0;        // word 0: the dialog's own, never read or written here
    int32_t leftIndent = 0;    // word 1, twips
    int32_t firstIndent = 0;   // word 2, twips
    int32_t rightIndent = 0;   // word 3, twips
    int32_t alignment = 0;     // word 4: 0 left, 1 centred, 2 right, 3 justified; -1 other or mixed
    int32_t spacing = 0;       // word 5: 0 single, 1 one and a half, 2 double, 3 custom; 65535 mixed
    int32_t extraLeading = 0;  // word 6: the custom leading when word 5 is 3, else 0
    int32_t styleSize = 0;     // word 7: the paragraphs' style size, twips (read only)
    bool operator==(const CBParaFormat&) const = default;
};

// The Text Settings dialog's record; each flag 1 on, 0 off, -1 mixed.
struct CBCharFormat {
    char fontName[32] = {};  // zero-terminated
    int32_t size = 0;        // nominal size, twips
    int32_t colour = 0;
    int32_t spacing = 0;  // 0 tight, 1 normal, 2 loose; -1 mixed
    int32_t bold = 0;
    int32_t italic = 0;
    int32_t underline = 0;
    int32_t subscript = 0;
    int32_t superscript = 0;
    int32_t allCaps = 0;
    int32_t smallCaps = 0;
};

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
