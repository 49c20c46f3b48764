// From a LOGFONT to a Qt font: the Windows faces mapped to metric-compatible
// free ones (found through fontconfig), the height rules of GDI (negative =
// character height, positive = cell height), weight, slant and width.

#include "platform/gdi/GdiInternal.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetricsF>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <set>
#include <tuple>

namespace gdi {
namespace {

// Turns a LOGFONT into a QFont sized in device pixels, and answers what the result measures and is
// called. FontFromLogFont does the work: FamiliesFor chooses the family names, then weight and
// slant are set, then the height and last the width, because each later step measures the font as
// built so far. RealizeFont runs it with a DC's scale, resolution and metrics device, while
// callers without a DC get one pixel per unit at 96 dpi. The installed families and the cell
// height ratios are worked out once and kept for the life of the process.
enum class Face { Sans, Serif, Mono, Symbol };

// No list may be empty: FontFromLogFont takes the front entry unchecked and reads the style hint
// from its name.
const QStringList& Families(Face face)
{
    static const QStringList sans{"Liberation Sans", "DejaVu Sans"};
    static const QStringList serif{"Liberation Serif", "DejaVu Serif"};
    static const QStringList mono{"Liberation Mono", "DejaVu Sans Mono"};
    // The layout program's symbol face: DejaVu Sans has its bullets, boxes,
    // arrows and check marks.
    static const QStringList symbol{"DejaVu Sans", "Liberation Sans"};
    switch (face) {
        case Face::Serif: return serif;
        case Face::Mono: return mono;
        case Face::Symbol: return symbol;
        default: return sans;
    }
}

// The Windows faces the programs name, by their lower-case name without a
// script suffix ("Arial CE" is Arial with the Central European code page).
const std::map<QString, Face>& KnownFaces()
{
    static const std::map<QString, Face> faces{{"arial", Face::Sans},
                                               {"helvetica", Face::Sans},
                                               {"ms sans serif", Face::Sans},
                                               {"microsoft sans serif", Face::Sans},
                                               {"ms shell dlg", Face::Sans},
                                               {"ms shell dlg 2", Face::Sans},
                                               {"system", Face::Sans},
                                               {"tahoma", Face::Sans},
                                               {"verdana", Face::Sans},
                                               {"small fonts", Face::Sans},
                                               {"arial narrow", Face::Sans},
                                               {"segoe ui", Face::Sans},
                                               {"swiss", Face::Sans},
                                               {"times new roman", Face::Serif},
                                               {"times", Face::Serif},
                                               {"ms serif", Face::Serif},
                                               {"roman", Face::Serif},
                                               {"tms rmn", Face::Serif},
                                               {"courier new", Face::Mono},
                                               {"courier", Face::Mono},
                                               {"terminal", Face::Mono},
                                               {"fixedsys", Face::Mono},
                                               {"lucida console", Face::Mono},
                                               {"modern", Face::Mono},
                                               {"nesbrik symbols", Face::Symbol}};
    return faces;
}

// The space that starts each suffix keeps a name that merely ends in those letters whole, and
// since the name is trimmed first, cutting never leaves it empty. "Courier New Cyr" becomes
// "courier new cyr", then "courier new".
QString BaseFaceName(const char* face)
{
    QString name = QString::fromUtf8(face).trimmed().toLower();
    static const char* const suffixes[] = {" ce", " cyr", " baltic", " greek", " tur", " western"};
    for (const char* suffix : suffixes)
        if (name.endsWith(QLatin1String(suffix))) return name.left(name.size() - int(std::strlen(suffix)));
    return name;
}

Face FaceByFamily(BYTE pitchAndFamily)
{
    // The low two bits hold the pitch and the high four the family. Fixed pitch is tested first,
    // so a fixed-pitch roman font (0x11) counts as Mono, not Serif.
    if ((pitchAndFamily & 0x03) == FIXED_PITCH || (pitchAndFamily & 0xF0) == FF_MODERN) return Face::Mono;
    if ((pitchAndFamily & 0xF0) == FF_ROMAN) return Face::Serif;
    return Face::Sans;
}

bool Installed(const QString& family)
{
    // Filled on the first call only, so a font added to the system later stays unknown until the
    // program restarts.
    static std::set<QString> installed = [] {
        std::set<QString> names;
        for (const QString& f : QFontDatabase::families()) names.insert(f.toLower());
        return names;
    }();
    return installed.count(family.toLower()) > 0;
}

// Cell height (ascent + descent) per pixel of character height, which turns
// a positive lfHeight into the pixel size of the font.
double CellPerEm(const QFont& font)
{
    using Key = std::tuple<QString, int, bool>;
    static std::map<Key, double> cache;
    // The size is left out of the key because the ratio hardly depends on it. Weight and slant are
    // in it, so the caller must set them before asking.
    Key key{font.families().join(','), font.weight(), font.italic()};
    auto it = cache.find(key);
    if (it != cache.end()) return it->second;
    QFont probe(font);
    // A large probe keeps the rounding of the metrics small against the ratio.
    probe.setPixelSize(1000);
    QFontMetricsF fm(probe);
    double ratio = (fm.ascent() + fm.descent()) / 1000.0;
    // FontFromLogFont divides by this ratio, so it must be above zero.
    if (ratio <= 0) ratio = 1.15;
    cache.emplace(key, ratio);
    return ratio;
}

QFontMetricsF MetricsOn(const QFont& font, QPaintDevice* device)
{
    return device ? QFontMetricsF(font, device) : QFontMetricsF(font);
}

}  // namespace

std::string WindowsFaceName(const LOGFONT& lf)
{
    const QString face = QString::fromUtf8(lf.lfFaceName).trimmed();
    // The suffix is dropped only for the lookup: "Arial CE" is returned as asked, with its case
    // and suffix.
    if (!face.isEmpty() && (KnownFaces().count(BaseFaceName(lf.lfFaceName)) || Installed(face)))
        return face.toStdString();
    switch (FaceByFamily(lf.lfPitchAndFamily)) {
        case Face::Mono: return "Courier New";
        case Face::Serif: return "Times New Roman";
        default: return "Arial";
    }
}

QStringList FamiliesFor(const LOGFONT& lf)
{
    QString name = BaseFaceName(lf.lfFaceName);
    if (name.isEmpty()) return Families(FaceByFamily(lf.lfPitchAndFamily));
    auto it = KnownFaces().find(name);
    // The table comes before the installed fonts, so Arial is replaced even on a machine that has
    // it.
    if (it != KnownFaces().end()) return Families(it->second);
    QStringList list;
    QString face = QString::fromUtf8(lf.lfFaceName).trimmed();
    if (Installed(face)) list << face;
    list << Families(FaceByFamily(lf.lfPitchAndFamily));
    return list;
}

QFont FontFromLogFont(const LOGFONT& lf, double pixelsPerLogicalY, double pixelsPerLogicalX, int dpiY,
                      QPaintDevice* metricsDevice)
{
    QFont font;
    const QStringList families = FamiliesFor(lf);
    font.setFamilies(families);
    font.setFamily(families.front());
    Face kind = families.front().contains("Mono")    ? Face::Mono
                : families.front().contains("Serif") ? Face::Serif
                                                     : Face::Sans;
    font.setStyleHint(kind == Face::Mono ? QFont::Monospace : kind == Face::Serif ? QFont::Serif : QFont::SansSerif);
    // FW_DONTCARE is 0 and means normal weight here; the clamp keeps to the range QFont accepts.
    font.setWeight(QFont::Weight(std::clamp(int(lf.lfWeight == FW_DONTCARE ? FW_NORMAL : lf.lfWeight), 1, 1000)));
    font.setItalic(lf.lfItalic != 0);
    font.setUnderline(lf.lfUnderline != 0);
    font.setStrikeOut(lf.lfStrikeOut != 0);
    font.setKerning(false);

    // The scale is negative when the y axis points up, but a font size needs only its magnitude.
    const double sy = std::fabs(pixelsPerLogicalY) > 0 ? std::fabs(pixelsPerLogicalY) : 1.0;
    double em;
    // With a scale of 1 and a ratio of 1.15, height -20 gives 20 pixels and height 23 gives 23 /
    // 1.15 = 20. Height 0 ignores the scale and takes a 16 pixel cell at 96 dpi, which is 100
    // pixels at 600 dpi.
    if (lf.lfHeight < 0)
        em = -double(lf.lfHeight) * sy;
    else if (lf.lfHeight > 0)
        em = lf.lfHeight * sy / CellPerEm(font);
    else
        em = 16.0 * dpiY / 96.0 / CellPerEm(font);
    // QFont takes whole pixels and rejects a size of 0, which a small font on a coarse scale would
    // round to.
    font.setPixelSize(std::max(1, int(std::lround(em))));

    if (lf.lfWidth != 0) {
        double wanted = std::fabs(double(lf.lfWidth) * pixelsPerLogicalX);
        // Measured after the pixel size is set and before any stretch. A wanted width of 6 against
        // a natural 8 gives a stretch of 75 percent.
        double natural = MetricsOn(font, metricsDevice).averageCharWidth();
        if (natural > 0) font.setStretch(std::clamp(int(std::lround(100.0 * wanted / natural)), 1, 4000));
    }
    return font;
}

// The reference points into the selected font object, so copy it before selecting another font,
// which may free that object.
const LOGFONT& CurrentLogFont(const DeviceContext* dc)
{
    static const LOGFONT none;
    return dc->state.font ? dc->state.font->log : none;
}

RealizedFont RealizeFont(const DeviceContext* dc, const LOGFONT& lf)
{
    RealizedFont r;
    r.font = FontFromLogFont(lf, dc->scaleY(), dc->scaleX(), dc->dpiY, dc->metricsDevice());
    // Measured on the device that also set the stretch, so widths and heights agree. The results
    // are device pixels; ToLogicalX and ToLogicalY convert them.
    QFontMetricsF fm = MetricsOn(r.font, dc->metricsDevice());
    r.ascent = fm.ascent();
    r.descent = fm.descent();
    r.emHeight = r.font.pixelSize();
    return r;
}

}  // namespace gdi

using namespace gdi;

QFont QtFontOf(HFONT font)
{
    FontObject* f = LiveFont(font);
    // A handle that is not a live font falls back to a default LOGFONT instead of failing.
    LOGFONT lf = f ? f->log : LOGFONT{};
    return FontFromLogFont(lf, 1.0, 1.0, 96, nullptr);
}

QFont QtFontForDC(HDC dc, const LOGFONT& logFont)
{
    DeviceContext* d = LiveDC(dc);
    if (!d) return FontFromLogFont(logFont, 1.0, 1.0, 96, nullptr);
    return RealizeFont(d, logFont).font;
}

QString MappedFaceName(const LOGFONT& logFont)
{
    QFont font = FontFromLogFont(logFont, 1.0, 1.0, 96, nullptr);
    // QFontInfo reports the family Qt really resolved, whereas WindowsFaceName answers with a
    // Windows name.
    return QFontInfo(font).family();
}
