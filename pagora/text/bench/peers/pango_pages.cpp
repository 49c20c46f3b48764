// pango_pages FILE PAGES COLUMNS WIDTH_PT DEPTH_PT GUTTER_PT SIZE_PT FAMILY
//
// The peer of the document benchmark: lays out the same plain text (blank
// lines separate paragraphs) with Pango in justified bold type of FAMILY at
// SIZE_PT, line by line into COLUMNS columns of WIDTH_PT by DEPTH_PT on each
// page, and draws every page with cairo into a Letter page image at 96 dpi,
// until PAGES pages are full or the text ends. Prints the lines set, the
// pages drawn and the milliseconds it took (after reading the file).
#include <cairo.h>
#include <pango/pangocairo.h>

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
    if (argc != 9) {
        std::fprintf(stderr, "usage: %s FILE PAGES COLUMNS WIDTH_PT DEPTH_PT GUTTER_PT SIZE_PT FAMILY\n", argv[0]);
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "%s: cannot read %s\n", argv[0], argv[1]);
        return 1;
    }
    std::stringstream buffer;
    buffer << in.rdbuf();
    const int pages = std::atoi(argv[2]), columns = std::atoi(argv[3]);
    const double width = std::atof(argv[4]), depth = std::atof(argv[5]), gutter = std::atof(argv[6]);
    const double size = std::atof(argv[7]);
    const auto t0 = std::chrono::steady_clock::now();
    std::vector<std::string> paragraphs = TextParagraphs(buffer.str());

    const double scale = 96.0 / 72.0;  // a Letter page at 96 dpi, laid out in points
    const int pixelsWide = 816, pixelsHigh = 1056;
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, pixelsWide, pixelsHigh);
    cairo_t* cr = cairo_create(surface);
    PangoLayout* layout = pango_cairo_create_layout(cr);
    pango_cairo_context_set_resolution(pango_layout_get_context(layout), 72);  // one unit a point
    pango_layout_context_changed(layout);
    PangoFontDescription* font = pango_font_description_new();
    pango_font_description_set_family(font, argv[8]);
    pango_font_description_set_weight(font, PANGO_WEIGHT_BOLD);
    pango_font_description_set_size(font, static_cast<int>(size * PANGO_SCALE));
    pango_layout_set_font_description(layout, font);
    pango_layout_set_width(layout, static_cast<int>(width * PANGO_SCALE));
    pango_layout_set_wrap(layout, PANGO_WRAP_WORD);
    pango_layout_set_justify(layout, TRUE);

    long long lines = 0;
    int page = 0, column = 0;
    double y = 0;
    auto startPage = [&] {
        cairo_identity_matrix(cr);
        cairo_set_source_rgb(cr, 1, 1, 1);
        cairo_paint(cr);
        cairo_scale(cr, scale, scale);
        cairo_set_source_rgb(cr, 0, 0, 0);
    };
    startPage();
    bool full = false;
    for (size_t i = 0; i < paragraphs.size() && !full; ++i) {
        const std::string& p = paragraphs[i];
        pango_layout_set_text(layout, p.data(), static_cast<int>(p.size()));
        PangoLayoutIter* iter = pango_layout_get_iter(layout);
        do {
            PangoRectangle logical;
            pango_layout_iter_get_line_extents(iter, nullptr, &logical);
            const double height = double(logical.height) / PANGO_SCALE;
            if (y + height > depth) {
                y = 0;
                if (++column == columns) {
                    column = 0;
                    if (++page == pages) {
                        full = true;
                        break;
                    }
                    startPage();
                }
            }
            const double baseline = double(pango_layout_iter_get_baseline(iter) - logical.y) / PANGO_SCALE;
            cairo_move_to(cr, 36.0 + column * (width + gutter), 36.0 + y + baseline);
            pango_cairo_show_layout_line(cr, pango_layout_iter_get_line_readonly(iter));
            y += height;
            ++lines;
        } while (pango_layout_iter_next_line(iter));
        pango_layout_iter_free(iter);
    }
    cairo_surface_flush(surface);
    const auto t1 = std::chrono::steady_clock::now();
    std::printf("lines %lld\n", lines);
    std::printf("pages %d\n", full ? pages : page + 1);
    std::printf("total %.2f ms\n", std::chrono::duration<double, std::milli>(t1 - t0).count());
    if (const char* png = std::getenv("PANGO_PAGES_PNG")) cairo_surface_write_to_png(surface, png);
    g_object_unref(layout);
    pango_font_description_free(font);
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
    return 0;
}
