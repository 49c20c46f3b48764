// The table entries' destructors with their link checks, the colour word of
// an entry, and the two language maps.
#include "pagora/Rtf/RtfEntries.h"

#include "pagora/Lib/SCSTATUS.h"

// Entries of the three tables must be unlinked by the time they are destroyed: each destructor
// only reports a next pointer that is still set and neither follows nor frees it. The colour entry
// packs its components into one word, and the two language functions search one shared table of
// pairs in opposite directions.
rtfFont::~rtfFont()
{
    if (nextfont_) SCAssertFailed("nextfont_ == 0", "Rtf\\Mbrtfstr", __LINE__);
}

rtfColor::~rtfColor()
{
    if (nextcolor_) SCAssertFailed("nextcolor_ == NULL", "Rtf\\Mbrtfstr", __LINE__);
}

rtfStyle::~rtfStyle()
{
    if (nextstyle_) SCAssertFailed("nextstyle_ == 0", "Rtf\\Mbrtfstr", __LINE__);
}

int32_t rtfColor::ColorRef() const
{
    // An entry with only some components is an ordinary colour, so all three must be missing here.
    if (fRed < 0 && fGreen < 0 && fBlue < 0) return -1;  // the lone ";" is the automatic colour
    // A component not given is 0, as RTF writers mean it.
    auto part = [](int32_t c) { return c < 0 ? 0 : (c & 0xff); };
    // Red 255, green 128 and no blue give 255 + 32768 = 33023; the mask in part keeps an oversized
    // component out of its neighbour's byte.
    return part(fRed) | (part(fGreen) << 8) | (part(fBlue) << 16);
}

namespace {

struct LanguagePair {
    int32_t number;
    int32_t id;
};
constexpr LanguagePair kLanguages[] = {{0, 1041},
                                       {1, 1033},
                                       {2, 2058},
                                       {3, 1040},
                                       {4, 2070},
                                       {5, 1024},
                                       {6, 1031},
                                       {7, 1043},
                                       {8, 1044},
                                       {9, 2068},
                                       {10, 1053},
                                       {11, 1030},
                                       {12, 1039},
                                       {13, 1032},
                                       {14, 1055},
                                       {15, 1049},
                                       {16, 2074},
                                       {17, 1035}};

}  // namespace

int32_t rtfLanguageId(int32_t language)
{
    for (const LanguagePair& p : kLanguages)
        if (p.number == language) return p.id;
    // Number 5 gives 1024 too, so this result does not tell an unknown number from 5.
    return 1024;
}

int32_t rtfLanguageNumber(int32_t identifier)
{
    // These cases come before the table because several identifiers share one number, and because
    // 1024 must give 18 and not the 5 of its row. Number 5 therefore does not survive a round
    // trip.
    switch (identifier) {
        case 1033:
        case 2057:
        case 3081: return 1;
        case 1034:
        case 2058: return 2;
        case 1024: return 18;
        default: break;
    }
    for (const LanguagePair& p : kLanguages)
        if (p.id == identifier) return p.number;
    return 18;
}
