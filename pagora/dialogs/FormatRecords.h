#pragma once
// The records in which formats pass between the text tool, the format
// dialogs and their samples: the Paragraph Settings record and the Text
// Settings record; and the sample windows the dialogs show them in (the
// samples themselves are drawn by the text engine, above this library).

#include <cstdint>

#include "platform/mfc/Wnd.h"

// The Paragraph Settings dialog's record (lengths in twips).
struct CBParaFormat {
    int32_t dialog = 0;        // word 0: the width of the paragraph's column, the dialog's own
    int32_t leftIndent = 0;    // word 1, twips
    int32_t firstIndent = 0;   // word 2, twips, from the left indent (negative hangs)
    int32_t rightIndent = 0;   // word 3, twips
    int32_t alignment = 0;     // word 4: 0 left, 1 centred, 2 right, 3 justified; -1 other or mixed
    int32_t spacing = 0;       // word 5: 0 single, 1 one and a half, 2 double, 3 custom; -1 or 65535 mixed
    int32_t extraLeading = 0;  // word 6: the custom leading (1/20 point) when word 5 is 3, else 0
    int32_t styleSize = 0;     // word 7: the paragraphs' line height, 1/20 point (read only)
    bool operator==(const CBParaFormat&) const = default;
};

// Where the paragraph command and the samples start: a 4-inch column,
// half-inch indents, 12-point single lines.
constexpr CBParaFormat kDefaultParaFormat{5760, 720, 0, 720, 0, 0, 0, 240};

// The Text Settings dialog's record; each flag 1 on, 0 off, -1 mixed.
struct CBCharFormat {
    char fontName[32] = {};  // zero-terminated
    int32_t size = 0;        // 1/20 point; -1 mixed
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

// A window showing sample text in a character format (the font sample).
class CBCharFormatSample : public CWnd {
public:
    virtual void SetFormat(const CBCharFormat& format) = 0;
};

// A window showing sample paragraphs, the middle one in a paragraph format.
class CBParaFormatSample : public CWnd {
public:
    virtual void SetFormat(const CBParaFormat& format) = 0;
};
