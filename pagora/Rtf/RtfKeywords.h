// The RTF keyword table that the reader and the writer share: every control
// word with its class and its code within the class, looked up by name (the
// text after the backslash, case-sensitive) and by class and code (the first
// row of that pair).
#pragma once

#include <cstdint>

// The parameter of a control word written without one.
constexpr int32_t rtfNoParam = -1000000;
// Class and code of a word the table lacks.
constexpr int32_t rtfNotFound = -1000000;

enum rtfClass : int32_t {
    rtfVersion = 0,
    rtfDefFont = 1,
    rtfCharSet = 2,
    rtfDestination = 3,
    rtfFontFamily = 4,
    rtfColorName = 5,
    rtfSpecialChar = 6,
    rtfStyleAttr = 7,
    rtfDocAttr = 8,
    rtfSectAttr = 9,
    rtfTblAttr = 10,
    rtfParAttr = 11,
    rtfCharAttr = 12,
    rtfPictAttr = 13,
    rtfObjSize = 14,
    rtfFieldAttr = 15,
    rtfTocAttr = 16,
    rtfPosAttr = 17,
    rtfFontAttr = 18,
    rtfUnicode = 26  // "u" (code 0: one character by number) and "uc" (code 1: bytes that stand for it)
};

// Codes of the special characters that travel to the sink.
enum rtfSpecialCode : int32_t {
    rtfOptDest = 23,  // "*"
    rtfPage = 9,
    rtfLine = 10,
    rtfPar = 11,
    rtfSect = 12,
    rtfTab = 13,
    rtfCell = 14,
    rtfRow = 15,
    rtfBullet = 35,
    rtfEmDash = 36,
    rtfEnDash = 37,
    rtfEmSpace = 44,
    rtfEnSpace = 45
};

struct rtfKeyword {
    int32_t fClass;
    int32_t fCode;
    const char* fName;  // null ends the table
    int32_t fHash;
};

// The sum of the name's characters taken as signed bytes.
int32_t rtfKeywordHash(const char* name);

// A handle on the process-wide table; constructing one runs Init.
class rtfKeywordTable {
public:
    rtfKeywordTable() { Init(); }
    // Computes the rows' hashes and the name index once per process.
    static void Init();
    // The class and code of the first row named by the text after its first
    // character (the backslash); rtfNotFound for both when none is.
    static void Lookup(const char* text, int32_t& klass, int32_t& code);
    // The same for a bare word of the given length.
    static void LookupWord(const char* word, int32_t length, int32_t& klass, int32_t& code);
    // The name of the first row with that class and code, or null.
    static const char* Name(int32_t klass, int32_t code);
    static const rtfKeyword* Rows();  // ends with the row whose name is null
    static int32_t RowCount();
};
