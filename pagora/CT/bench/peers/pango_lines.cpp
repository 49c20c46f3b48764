// pango_lines FILE WIDTH_PT FAMILY
//
// The peer of `compose`: lays out the same plain text (blank lines separate
// paragraphs, the lines of a paragraph are joined by spaces) with Pango in
// 12-point justified type of FAMILY, each paragraph wrapped at word
// boundaries to WIDTH_PT points, and prints the number of lines and the
// milliseconds it took. The font map runs at 72 dpi, so one layout unit is
// one point, as in the engine's twips divided by 20.
#include <pango/pangoft2.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "pagora/CT/bench/TextParagraphs.h"


int main(int argc, char** argv)
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s FILE WIDTH_PT FAMILY\n", argv[0]);
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "%s: cannot read %s\n", argv[0], argv[1]);
        return 1;
    }
    std::stringstream buffer;
    buffer << in.rdbuf();
    const double widthPt = std::atof(argv[2]);
    const auto t0 = std::chrono::steady_clock::now();
    std::vector<std::string> paragraphs = TextParagraphs(buffer.str());
    for (std::string& p : paragraphs)
        for (char& c : p)
            if (c == '\t') c = ' ';

    PangoFontMap* map = pango_ft2_font_map_new();
    pango_ft2_font_map_set_resolution(PANGO_FT2_FONT_MAP(map), 72, 72);
    PangoContext* context = pango_font_map_create_context(map);
    PangoFontDescription* font = pango_font_description_new();  // not parsed: "Roman" would read as a style
    pango_font_description_set_family(font, argv[3]);
    pango_font_description_set_size(font, 12 * PANGO_SCALE);
    pango_context_set_font_description(context, font);
    PangoLayout* layout = pango_layout_new(context);
    pango_layout_set_width(layout, static_cast<int>(widthPt * PANGO_SCALE));
    pango_layout_set_wrap(layout, PANGO_WRAP_WORD);
    pango_layout_set_justify(layout, TRUE);
    long long lines = 0;
    for (const std::string& p : paragraphs) {
        pango_layout_set_text(layout, p.data(), static_cast<int>(p.size()));
        lines += pango_layout_get_line_count(layout);
    }
    const auto t1 = std::chrono::steady_clock::now();
    std::printf("lines %lld\n", lines);
    std::printf("total %.2f ms\n", std::chrono::duration<double, std::milli>(t1 - t0).count());
    g_object_unref(layout);
    pango_font_description_free(font);
    g_object_unref(context);
    g_object_unref(map);
    return 0;
}
