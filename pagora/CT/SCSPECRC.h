// scSpecRecord: the full description of a type spec, filled by the spec
// itself. Members are named by the fields the engine reads; the comment of
// each gives its byte offset in the stored 432-byte record.
#pragma once

#include <cstdint>

struct scTabStop {
    int32_t fPosition = 0;    // twips
    uint16_t fLeader = 0;     // leader character, 0 = none
    uint32_t fAlignment = 0;  // 0 empty slot, 1 left, 2 right, 3 centred, 4 decimal
    uint32_t fFillMode = 0;
};

// Paragraph alignment word (offset 164).
constexpr uint32_t kAlignMask = 0x0f;
constexpr uint32_t kAlignCentred = 0, kAlignLeft = 1, kAlignRight = 2, kAlignJustified = 3;
constexpr uint32_t kAlignJustifyLast = 0x10;
constexpr uint32_t kAlignHangStart = 0x100;
constexpr uint32_t kAlignHangEnd = 0x200;
// Paragraph flags (offset 248).
constexpr uint32_t kParaInitialCap = 0x1, kParaBullet = 0x4, kParaKeepTogether = 0x8, kParaKeepNext = 0x10;

struct scSpecRecord {
    static constexpr int kStoredSize = 432;
    static constexpr int kTabStops = 10;

    explicit scSpecRecord(const char* font = "Times New Roman", int32_t size = 200);

    // style words: mode != 0 replaces; mode 0 clears for 0 and ors in 1, 2, 4, 8
    void SetTextStyle(uint32_t value, int mode) { SetStyle(fTextStyle, value, mode); }
    void SetBulletStyle(uint32_t value, int mode) { SetStyle(fBulletStyle, value, mode); }
    void SetInitialStyle(uint32_t value, int mode) { SetStyle(fInitialStyle, value, mode); }
    static void SetStyle(uint32_t& word, uint32_t value, int mode);

    int32_t fRecordSize = kStoredSize;  // 0
    int32_t fUniqueId = 0;              // 4
    const char* fFontName;              // 8 (4 bytes, meaningless in a stored record)
    uint32_t fTextStyle = 0;            // 12: 1 italic, 2 bold, 4 underline, 8 strike-out
    int32_t fSmallCaps = 0;             // 16
    int32_t fAllCaps = 0;               // 20
    int32_t fFontKeyWord = 0;           // 24
    int32_t fColor = 0;                 // 28 (-1: leave the device colour)
    int32_t fPointSize;                 // 32 nominal, twips
    int32_t fSetSize;                   // 36 nominal
    int32_t fEffPointSize = 0;          // 40
    int32_t fEffSetSize = 0;            // 44
    int32_t fDeviceMetrics = 1;         // 48
    int16_t fSlant = 0;                 // 52 hundredths of a degree
    int16_t fWord54 = 0;                // 54
    int16_t fRotation = 0;              // 56
    int32_t fRenderMode = 4;            // 60 horizontal flow
    int32_t fRenderModeVertical = 6;    // 64 line direction 2
    int32_t fBaselineShift = 0;         // 68
    int32_t fKern = 0;                  // 72 pair kerning switch
    int32_t fMinLetterSpace = 0;        // 76
    int32_t fTracking = 0;              // 80
    int32_t fMaxLetterSpace = 0;        // 84
    int32_t fMinWordSpace;              // 88
    int32_t fWordSpace;                 // 92 normal
    int32_t fMaxWordSpace;              // 96
    int32_t fRegionMinWidth = 480;      // 100
    int16_t fLeftHang = 0;              // 104 1/10000 of the advance
    int16_t fRightHang = 0;             // 106
    int32_t fLeftIndent = 0;            // 108
    int32_t fRightIndent = 0;           // 112
    uint16_t fDecimalChar = 46;         // 116
    int32_t fLeading = 40;              // 120
    int32_t fMaxLeading;                // 124
    int32_t fHyphenate = 0;             // 128
    int32_t fHyphCapitals = 0;          // 132
    int32_t fHyphNoLower = 0;           // 136
    int16_t fMaxHyphLines = 2;          // 140
    uint16_t fHyphenChar = 45;          // 142
    int16_t fHyphForced = 1;            // 144 hyphen at forced breaks
    int16_t fMinBefore = 2;             // 146
    int16_t fMinAfter = 2;              // 148
    int16_t fMinWord = 4;               // 150
    int32_t fLeadingAbsolute = 0;       // 152
    int32_t fWord156 = 0;               // 156
    int32_t fWord160 = 1;               // 160
    uint32_t fAlignment = kAlignLeft;   // 164
    int32_t fHyphZone = 0;              // 168
    int32_t fRagTolerance = 0;          // 172
    int32_t fFirstIndent = 0;           // 176
    int16_t fFirstIndentLines = 0;      // 180
    uint16_t fBulletChar = 149;         // 182
    const char* fBulletFont;            // 184
    uint32_t fBulletStyle = 0;          // 188
    int32_t fBulletOffset = 480;        // 192
    int32_t fWord196 = 0;               // 196
    int32_t fBulletColor = 0;           // 200
    int16_t fInitialLines = 0;          // 204
    int32_t fInitialSize = 0;           // 208
    int32_t fInitialSetSize = 0;        // 212
    const char* fInitialFont;           // 216
    uint32_t fInitialStyle = 0;         // 220
    int32_t fWord224 = 0;               // 224
    int32_t fInitialColor = 0;          // 228
    int32_t fInitialXOffset = 0;        // 232
    int32_t fInitialYOffset = 0;        // 236
    int32_t fInitialHGap = 0;           // 240
    int32_t fInitialVGap = 0;           // 244
    uint32_t fParaFlags = 0;            // 248
    int32_t fSpaceBefore = 120;         // 252
    int32_t fSpaceBeforeAlt;            // 256
    int32_t fSpaceAfter = 0;            // 260
    int32_t fSpaceAfterAlt = 0;         // 264
    int16_t fLinesAtFoot = 0;           // 268
    int16_t fLinesAtHead = 0;           // 270
    scTabStop fTabs[kTabStops];         // 272
};

// Reading the stored form, and the three older, shorter layouts: each
// converts into a record already set to its defaults (fields the layout
// lacks keep them). Font-name references are not taken from stored bytes.
enum { kSpecLayout1Size = 420, kSpecLayout2Size = 416, kSpecLayout3Size = 404 };
void ReadSpecRecord(const uint8_t* bytes, scSpecRecord& record);   // the current 432 bytes
void WriteSpecRecord(const scSpecRecord& record, uint8_t* bytes);  // the current 432 bytes
void LoadSpecRecord1(const uint8_t* old, scSpecRecord& record);
void LoadSpecRecord2(const uint8_t* old, scSpecRecord& record);
void LoadSpecRecord3(const uint8_t* old, scSpecRecord& record);
