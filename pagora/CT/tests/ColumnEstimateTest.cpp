// The compose benchmark's column estimate: never too few columns, in real
// faces and at widths from 400 points down to 5, for ordinary prose and for
// texts of ideographs, dashes, long words and words just wider than a line;
// at the usual widths not far above what the story uses.
#include <gtest/gtest.h>

#include <string>
#include <unistd.h>
#include <vector>

#include "pagora/CT/SCCOLUMN.h"
#include "pagora/CT/testing/BenchText.h"
#include "pagora/CT/testing/ColumnEstimate.h"
#include "pagora/CT/testing/FakeApp.h"
#include "pagora/CT/testing/FlowDriver.h"
#include "pagora/CT/testing/FontFileWidths.h"

using namespace ct_testing;

namespace {

constexpr int32_t kSize = 240;        // 12 points, in twips
constexpr int32_t kDepth = 720 * 20;  // ten inches

// A proportional face, a wider one and a monospaced one (the old estimate
// made too few columns for the last at 12 points).
const char* const kFonts[] = {
    "/usr/share/fonts/opentype/urw-base35/NimbusRoman-Regular.otf",
    "/usr/share/fonts/truetype/dejavu/DejaVuSerif.ttf",
    "/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf",
};

std::vector<std::u16string> Prose()
{
    std::vector<std::u16string> paragraphs = Paragraphs(SourceText());
    paragraphs.resize(std::min<size_t>(paragraphs.size(), 150));
    return paragraphs;
}

std::vector<std::u16string> Mixed()
{
    std::vector<std::u16string> paragraphs = {
        u"Čćđšž ŽŠĐĆČ kuća đak naïve café Ωμέγα Привет \u00a0nbsp\u00a0joined \U0001F600\U0001F389 end",
        u"wine-dark-sea-of-many-hyphens x\u2014y\u2013z and\u2014so\u2014on",
    };
    std::u16string ideographs;
    for (int i = 0; i < 3000; ++i) ideographs += static_cast<char16_t>(0x4e00 + (i * 37) % 2000);
    paragraphs.push_back(ideographs);
    for (int n : {1, 2, 3, 5, 8, 13, 21, 34, 55}) {  // words about as wide as a narrow line, and wider
        std::u16string wide, narrow;
        for (int w = 0; w < 150; ++w) {
            wide += std::u16string(static_cast<size_t>(n), u'm') + u' ';
            narrow += std::u16string(static_cast<size_t>(n), u'i') + u' ';
        }
        paragraphs.push_back(wide);
        paragraphs.push_back(narrow);
    }
    paragraphs.push_back(std::u16string(3000, u'W'));
    paragraphs.push_back(u"a" + std::u16string(2000, u' ') + u"b");
    return paragraphs;
}

}  // namespace

TEST(ColumnEstimate, NeverTooFewColumnsInRealFaces)
{
    struct Text {
        const char* name;
        std::vector<std::u16string> paragraphs;
    };
    const Text texts[] = {{"prose", Prose()}, {"mixed", Mixed()}};
    int faces = 0;
    for (const char* path : kFonts) {
        if (access(path, R_OK) != 0) continue;
        ++faces;
        for (const Text& text : texts) {
            EngineSession session;
            std::vector<uint8_t> seen(0x10000, 0);
            for (const std::u16string& p : text.paragraphs)
                for (char16_t c : p) seen[c] = 1;
            ASSERT_TRUE(LoadDesignWidths(path, seen, session.App().fFont)) << path;
            const TypeSpec spec = MakeSpec(kSize, [](scSpecRecord& r) { r.fAlignment = kAlignJustified; });
            scSpecRecord record;
            spec.ptr()->GetSpecRecord(record, 0);
            for (int points : {400, 200, 100, 50, 25, 15, 14, 12, 10, 5}) {
                const int32_t width = points * 20;
                ColumnEstimate estimate(record, width, kDepth);
                StoryBuilder builder(spec);
                for (const std::u16string& p : text.paragraphs) estimate.Add(builder.Add(p));
                const int columns = estimate.Columns();
                std::vector<scColumn*> flow = MakeFlow(columns, width, kDepth, builder.Finish());
                ASSERT_EQ(SCColumnRecompose(flow[0], nullptr), eNoError);
                bool overflow = true;
                SCColumnHasOverflow(flow.back(), overflow);
                int used = 0;
                for (const scColumn* col : flow) used += col->GetFirstline() ? 1 : 0;
                EXPECT_FALSE(overflow) << path << ' ' << text.name << ' ' << points << " pt: " << columns;
                if (points >= 50 && text.name == std::string("prose")) {
                    EXPECT_LE(columns, 2 * used + 2) << path << ' ' << points << " pt";
                }
                for (auto it = flow.rbegin(); it != flow.rend(); ++it) SCColumnDelete(*it);
            }
        }
    }
    if (faces == 0) GTEST_SKIP() << "none of the faces is installed";
}
