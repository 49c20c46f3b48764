// The program's pictures, drawn as SVG text by code: the logo and farewell
// pictures, the toolbar buttons in their normal and pressed states, the day
// pictures of the biorhythm report, the icons and the panel's cursor.

#include "ritmex/Resources.h"

#include "platform/win/Windows.h"

#include <cmath>
#include <string>

namespace ritmex {

namespace {

// Builds pictures as SVG strings and registers them by name with the window layer. Small helpers
// return fragments (a curve, a line of text, a symbol), composers such as button and dayPicture
// stack them on a background, and svg wraps the result. Later fragments cover earlier ones, so the
// order of appending is the order of drawing. The size is given once in the SVG and again in the
// register call for bitmaps, and the two must agree. RegisterRitmexPictures runs the whole job,
// and no state is kept between calls.
std::string svg(int width, int height, const std::string& body)
{
    return "<svg xmlns='http://www.w3.org/2000/svg' width='" + std::to_string(width) + "' height='" +
           std::to_string(height) + "' viewBox='0 0 " + std::to_string(width) + " " + std::to_string(height) + "'>" +
           body + "</svg>";
}

// A sine path across a box: `periods` waves, amplitude a around y0, phase in radians.
std::string wave(double x0, double x1, double y0, double a, double periods, double phase, const char* colour,
                 double width)
{
    std::string d;
    // Sixty straight pieces, so 61 points with both ends included. For the day picture's call (x
    // 10 to 190, y0 70, a 40, one period) point 15 has t = 0.25 and lands at x = 55, y = 30, the
    // crest.
    const int steps = 60;
    for (int i = 0; i <= steps; ++i) {
        const double t = double(i) / steps;
        const double x = x0 + (x1 - x0) * t;
        // Minus, because y grows downwards in SVG and a positive sine has to rise on the screen.
        // 6.283185307 is two pi, so t * periods counts whole waves.
        const double y = y0 - a * std::sin(phase + t * periods * 6.283185307);
        d += (i == 0 ? "M" : " L") + std::to_string(x) + " " + std::to_string(y);
    }
    return "<path d='" + d + "' fill='none' stroke='" + colour + "' stroke-width='" + std::to_string(width) + "'/>";
}

// x is the middle of the text unless anchor says otherwise, and y is its baseline, not its top. s
// goes into the markup as it is, so a caption with & or < in it must be passed already escaped.
std::string text(double x, double y, int size, const char* colour, const std::string& s, const char* anchor = "middle",
                 const char* weight = "bold")
{
    return "<text x='" + std::to_string(x) + "' y='" + std::to_string(y) + "' font-family='sans-serif' font-size='" +
           std::to_string(size) + "' font-weight='" + weight + "' fill='" + colour + "' text-anchor='" + anchor + "'>" +
           s + "</text>";
}

// The type sizes follow the height by integer division: at 320 by 200 the title is 33 and the
// caption 11, at 220 by 120 they are 20 and 6. At height 200 the curves swing between y 60 and
// 160, leaving the top to the title and the bottom to the caption.
std::string logo(int width, int height, const std::string& caption)
{
    std::string body =
        "<rect width='" + std::to_string(width) + "' height='" + std::to_string(height) + "' fill='#101828'/>";
    body += wave(10, width - 10, height * 0.55, height * 0.25, 1.0, 0, "#ff3030", 3);
    // The wave counts 0.82, 0.70 and 0.60 are close to 23/28, 23/33 and 23/38, the ratios of the
    // cycle lengths named in the report dialog, so a longer cycle is drawn with longer waves. The
    // phases spread the curves apart at the left edge.
    body += wave(10, width - 10, height * 0.55, height * 0.25, 0.82, 0.7, "#30e030", 3);
    body += wave(10, width - 10, height * 0.55, height * 0.25, 0.70, 1.4, "#4060ff", 3);
    body += wave(10, width - 10, height * 0.55, height * 0.25, 0.60, 2.1, "#f0f020", 3);
    body += text(width / 2.0, height * 0.22, height / 6, "#ffffff", "Ritmex");
    body += text(width / 2.0, height - 12, height / 18, "#c0c8d8", caption, "middle", "normal");
    return svg(width, height, body);
}

// Toolbar button faces: a symbol on a bevelled face, pressed ones sunk and darker.
std::string button(const std::string& symbol, bool pressed)
{
    // The raised face has white top and left edges and dark bottom and right ones, as if lit from
    // the upper left. Swapping the two colours makes the same bevel look sunk.
    const char* face = pressed ? "#a0a0a0" : "#d4d0c8";
    const char* light = pressed ? "#606060" : "#ffffff";
    const char* dark = pressed ? "#ffffff" : "#606060";
    // The std::string has to come first: a literal and a char pointer cannot be joined with +.
    std::string body = std::string("<rect width='50' height='40' fill='") + face + "'/>";
    body += std::string("<path d='M0 39 L0 0 L49 0' fill='none' stroke='") + light + "' stroke-width='2'/>";
    body += std::string("<path d='M49 0 L49 39 L0 39' fill='none' stroke='") + dark + "' stroke-width='2'/>";
    // The shift of one pixel right and down lets the symbol move with the sunk face.
    body += pressed ? "<g transform='translate(1 1)'>" + symbol + "</g>" : symbol;
    return svg(50, 40, body);
}

// symbol is a bare fragment in the button's 50 by 40 coordinates; button adds the face and the svg
// element.
struct ToolPicture {
    const char* name;
    std::string symbol;
};

// The sheet runs from x 12 to 38, so a mark centred at 25 stands in its middle, under the red
// strip.
std::string calendar(const char* mark)
{
    return "<rect x='12' y='8' width='26' height='24' fill='#ffffff' stroke='#000000'/>"
           "<rect x='12' y='8' width='26' height='6' fill='#c02020'/>" +
           text(25, 29, 13, "#000000", mark);
}

void registerToolbar()
{
    // Keep the size equal to the number of entries. With fewer entries the rest would have a null
    // name, from which the loop below cannot build a std::string.
    const ToolPicture pictures[12] = {
        {"IDBT_BASE",
         "<ellipse cx='25' cy='11' rx='12' ry='4' fill='#4060c0'/>"
         "<rect x='13' y='11' width='24' height='18' fill='#4060c0'/>"
         "<ellipse cx='25' cy='29' rx='12' ry='4' fill='#304890'/>"},
        {"IDBT_PRINT",
         "<rect x='14' y='6' width='22' height='12' fill='#ffffff' stroke='#000'/>"
         "<rect x='9' y='16' width='32' height='14' fill='#505050'/>"
         "<rect x='14' y='26' width='22' height='9' fill='#ffffff' stroke='#000'/>"},
        {"IDBT_DATE", calendar("B")},
        {"IDBT_DATE1", calendar("1")},
        {"IDBT_DATE2", calendar("2")},
        {"IDBT_BIO",
         wave(8, 42, 20, 10, 1.0, 0, "#e02020", 2) + wave(8, 42, 20, 10, 0.8, 1, "#20a020", 2) +
             wave(8, 42, 20, 10, 0.6, 2, "#2040e0", 2)},
        {"IDBT_AFFI",
         "<rect x='9' y='18' width='7' height='16' fill='#e02020'/>"
         "<rect x='18' y='10' width='7' height='24' fill='#20a020'/>"
         "<rect x='27' y='22' width='7' height='12' fill='#2040e0'/>"
         "<rect x='36' y='6' width='7' height='28' fill='#c0c000'/>"},
        {"IDBT_BACK", "<path d='M34 8 L14 20 L34 32 Z' fill='#2050b0'/>"},
        {"IDBT_FRONT", "<path d='M16 8 L36 20 L16 32 Z' fill='#2050b0'/>"},
        {"IDBT_REP",
         "<rect x='14' y='5' width='22' height='30' fill='#ffffff' stroke='#000'/>"
         "<path d='M18 12 H32 M18 17 H32 M18 22 H32 M18 27 H28' stroke='#000' stroke-width='1.5'/>"},
        {"IDBT_HELP",
         "<circle cx='25' cy='20' r='13' fill='#f0d000' stroke='#806000'/>" + text(25, 27, 20, "#000000", "?")},
        {"IDBT_EXIT",
         "<rect x='12' y='6' width='18' height='28' fill='#8b5a2b'/>"
         "<path d='M30 20 H42 M36 14 L42 20 L36 26' fill='none' stroke='#c00000' stroke-width='3'/>"},
    };
    for (const ToolPicture& picture : pictures) {
        RegisterBitmapSvg(picture.name, button(picture.symbol, false), 50, 40);
        // The pressed face has the normal name plus _D, as in IDBT_BACK and IDBT_BACK_D, so
        // renaming a button renames both.
        RegisterBitmapSvg(std::string(picture.name) + "_D", button(picture.symbol, true), 50, 40);
    }
}

// A day picture: a cycle curve with the day marked, a symbol and a caption.
struct DayPicture {
    const char* name;
    const char* caption;
    double markPhase;  // where on the wave the day lies, in periods (0 = zero crossing rising)
    const char* colour;
    // Fragment in the 200 by 140 space of the picture, placed in the upper right corner. The curve
    // leaves that corner free, since its second half runs below the middle line.
    std::string symbol;
};

std::string dayPicture(const DayPicture& p)
{
    constexpr int width = 200;
    constexpr int height = 140;
    std::string body = "<rect width='200' height='140' fill='#fffff0'/>";
    body += "<line x1='10' y1='70' x2='190' y2='70' stroke='#808080' stroke-dasharray='4 3'/>";
    body += wave(10, 190, 70, 40, 1.0, 0, p.colour, 3);
    // Uses the same box, middle line and amplitude as the wave call above, so the marker sits on
    // the curve; change them together. A markPhase of 0.25 gives (55, 30), the crest; 0.5 gives
    // (100, 70), the falling crossing; 0.75 gives (145, 110), the trough.
    const double x = 10 + 180 * p.markPhase;
    const double y = 70 - 40 * std::sin(p.markPhase * 6.283185307);
    body += "<circle cx='" + std::to_string(x) + "' cy='" + std::to_string(y) +
            "' r='7' fill='#ffffff' stroke='#000000' stroke-width='2'/>";
    body += p.symbol;
    body += text(100, 128, 14, "#000000", p.caption);
    return svg(width, height, body);
}

// One disc serves two pictures: bright for IDB_HIGHEST, brown for IDB_LOWEST.
std::string sun(const char* colour)
{
    return std::string("<circle cx='170' cy='24' r='14' fill='") + colour + "'/>";
}

std::string warningSign()
{
    return "<path d='M170 8 L188 40 L152 40 Z' fill='#ffd000' stroke='#000' stroke-width='2'/>" +
           text(170, 37, 20, "#000000", "!");
}

std::string arrow(bool up)
{
    return up ? "<path d='M170 42 L170 12 M160 22 L170 10 L180 22' fill='none' stroke='#208020' stroke-width='4'/>"
              : "<path d='M170 10 L170 40 M160 30 L170 42 L180 30' fill='none' stroke='#c03020' stroke-width='4'/>";
}

void registerDayPictures()
{
    // The phase has to fit the caption. 0.0 and 0.5 are the crossings, 0.25 the crest and 0.75 the
    // trough. The last four lie in between: 0.12 and 0.38 above the line before and after the
    // crest, 0.62 and 0.88 below it before and after the trough.
    const DayPicture pictures[] = {
        {"IDB_ZERO", "Zero day: take care", 0.0, "#404040", warningSign()},
        {"IDB_CRITICAL", "Critical day: take care", 0.5, "#404040", warningSign()},
        {"IDB_MUSCLE",
         "Full of strength",
         0.25,
         "#e02020",
         "<rect x='146' y='14' width='8' height='24' fill='#404040'/><rect x='186' y='14' width='8' height='24' "
         "fill='#404040'/><rect x='154' y='23' width='32' height='6' fill='#808080'/>"},
        {"IDB_VIC",
         "In high spirits",
         0.25,
         "#20a020",
         "<path d='M160 12 L170 40 L180 12' fill='none' stroke='#20a020' stroke-width='6'/>"},
        {"IDB_IDEA",
         "Bright ideas",
         0.25,
         "#2040e0",
         "<circle cx='170' cy='22' r='12' fill='#ffff60' stroke='#806000'/>"
         "<rect x='165' y='33' width='10' height='8' fill='#808080'/>"},
        {"IDB_HIGHEST", "Sure instinct", 0.25, "#c0a000", sun("#ffc000")},
        {"IDB_PLOW",
         "Low on strength: rest",
         0.75,
         "#e02020",
         "<path d='M152 36 L188 36 L180 26 L160 26 Z' fill='#a0a0c0'/>"},
        {"IDB_MAD",
         "Moody: keep calm",
         0.75,
         "#20a020",
         "<circle cx='170' cy='24' r='14' fill='#8090ff'/>"
         "<path d='M162 32 Q170 24 178 32' fill='none' stroke='#000' stroke-width='2'/>"},
        {"IDB_ILOW",
         "Slow thinking: check twice",
         0.75,
         "#2040e0",
         "<circle cx='170' cy='24' r='14' fill='#c0c0c0'/>" + text(170, 30, 16, "#000000", "?")},
        {"IDB_LOWEST", "Weak intuition", 0.75, "#c0a000", sun("#806040")},
        {"IDB_ACTIVEU", "Active, rising", 0.12, "#e08000", arrow(true)},
        {"IDB_ACTIVED", "Active, falling", 0.38, "#e08000", arrow(false)},
        {"IDB_PASSIVED", "Passive, falling", 0.62, "#6060c0", arrow(false)},
        {"IDB_PASSIVEU", "Passive, rising", 0.88, "#6060c0", arrow(true)},
    };
    for (const DayPicture& picture : pictures) RegisterBitmapSvg(picture.name, dayPicture(picture), 200, 140);
}

}  // namespace

void RegisterRitmexPictures()
{
    RegisterBitmapSvg("IDB_LOGO", logo(320, 200, "Biorhythms of body, feelings, mind and intuition"), 320, 200);
    RegisterBitmapSvg("IDB_END", logo(220, 120, "See you again"), 220, 120);
    registerToolbar();
    registerDayPictures();
    RegisterIconSvg("IDI_EXEICO",
                    svg(32,
                        32,
                        "<rect x='1' y='1' width='30' height='30' rx='5' fill='#101828'/>" +
                            wave(3, 29, 16, 10, 1.0, 0, "#ff3030", 2.5) +
                            wave(3, 29, 16, 10, 0.7, 1.2, "#30e030", 2.5)));
    RegisterIconSvg("IDI_GREAT",
                    svg(32,
                        32,
                        "<path d='M16 1 L20 11 L31 12 L23 19 L25 30 L16 24 L7 30 L9 19 L1 12 L12 11 Z' "
                        "fill='#ffd700' stroke='#a07000'/>"));
    // The closing 1, 1 repeats the coordinates of the arrow's tip, where the path starts; if the
    // tip moves, they must move with it.
    RegisterCursorSvg("IDC_SHARCURS",
                      svg(32,
                          32,
                          "<path d='M1 1 L1 24 L7 18 L11 28 L15 26 L11 16 L19 16 Z' fill='#ffffff' "
                          "stroke='#000000' stroke-width='1.5'/>"
                          "<path d='M22 6 L30 6 M26 2 L26 10' stroke='#d00000' stroke-width='2'/>"),
                      1,
                      1);
}

}  // namespace ritmex
