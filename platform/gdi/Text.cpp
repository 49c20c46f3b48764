// Text output and measurement: TextOut and ExtTextOut with GDI's alignment
// to a reference point, DrawText's formatting in a rectangle, extents and
// metrics in logical units.

#include "platform/gdi/GdiInternal.h"

#include <QFontInfo>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QPaintEngine>
#include <QRawFont>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace gdi {
namespace {

// Measures the font at the resolution of the DC's metrics device. With no such device, Qt's
// default metrics for the font are used.
QFontMetricsF Metrics(const DeviceContext* d, const QFont& font)
{
    QPaintDevice* device = d->metricsDevice();
    return device ? QFontMetricsF(font, device) : QFontMetricsF(font);
}


// Advances of each code point of a run in device pixels: from dx when given
// (logical units), else the font's advance rounded to a whole pixel, as GDI
// keeps character widths, plus the character extra. Text is placed by these
// advances, so what is drawn is as wide as what is measured.
std::vector<double> Advances(const DeviceContext* d, const QFontMetricsF& fm, const QString& text, const INT* dx)
{
    std::vector<double> out;
    // The extra is set in logical units, so it is scaled here: an extra of 2 at a scale of 1.5
    // adds 3 pixels to each character. It applies only to natural advances, since dx already
    // states the full distance.
    const double extra = d->state.charExtra * AbsScaleX(d);
    int index = 0;
    for (qsizetype i = 0; i < text.size();) {
        // A surrogate pair takes two QChars but yields one advance, so index counts code points
        // while i counts QChars. dx therefore needs one entry per code point.
        qsizetype n = (text[i].isHighSurrogate() && i + 1 < text.size()) ? 2 : 1;
        if (dx)
            out.push_back(dx[index] * AbsScaleX(d));
        else  // a single character's advance straight from the font, unshaped
            out.push_back(
                double(std::lround(n == 1 ? fm.horizontalAdvance(text[i]) : fm.horizontalAdvance(text.mid(i, n)))) +
                extra);
        i += n;
        ++index;
    }
    return out;
}

// Rounding happens per character, before the sum: three characters of 6.4 pixels measure 18, not
// 19.2. Measuring and drawing must both go through Advances to agree.
double RunWidth(const DeviceContext* d, const QFontMetricsF& fm, const QString& text)
{
    double w = 0;
    for (double a : Advances(d, fm, text, nullptr)) w += a;
    return w;
}

// The raw form of the last few fonts drawn with (making one looks the font
// up anew each time).
const QRawFont& RawFontOf(const QFont& font)
{
    struct Entry {
        QFont font;
        QRawFont raw;
    };
    // Kept past the application's end: font engines must not go after it.
    static thread_local auto* cache = new std::vector<Entry>;
    for (const Entry& e : *cache)
        if (e.font == font) return e.raw;
    // At most eight fonts are kept per thread. The entry added first goes first, however recently
    // it was used.
    if (cache->size() >= 8) cache->erase(cache->begin());
    cache->push_back({font, QRawFont::fromFont(font)});
    return cache->back().raw;
}

// On a raster device, a run whose characters the font itself has is drawn
// as one row of glyphs at the given places: no shaping, one call, the same
// glyphs. False leaves the run to the text path (a character the font lacks
// needs its fallback font; printers and PDF keep their text).
bool DrawGlyphRow(QPainter& p, QPointF origin, const QString& text, const std::vector<double>& advances)
{
    // Each test that can return false comes before anything is painted. The caller then draws the
    // whole run another way, so a failure after drawing would put the text down twice.
    if (!p.paintEngine() || p.paintEngine()->type() != QPaintEngine::Raster) return false;
    const QRawFont& raw = RawFontOf(p.font());
    if (!raw.isValid()) return false;
    const QList<quint32> glyphs = raw.glyphIndexesForString(text);
    // There must be exactly one glyph per advance, because the loop below reads both lists with
    // the same index.
    if (glyphs.size() != qsizetype(advances.size())) return false;
    QList<QPointF> places;
    places.reserve(glyphs.size());
    double x = 0;
    for (qsizetype i = 0; i < glyphs.size(); ++i) {
        if (glyphs[i] == 0) return false;
        places.push_back(QPointF(x, 0));
        x += advances[std::size_t(i)];
    }
    QGlyphRun row;
    row.setRawFont(raw);
    row.setGlyphIndexes(glyphs);
    row.setPositions(places);
    p.drawGlyphRun(origin, row);
    // The font's lines, one stroke across the whole run.
    const QFont& font = p.font();
    if (font.underline() || font.strikeOut() || font.overline()) {
        const QFontMetricsF fm(font, p.device());
        const double thickness = std::max(1.0, std::round(fm.lineWidth()));
        const QBrush ink = p.pen().brush();
        // By now x is the sum of the advances, so the stroke spans the same width as the measured
        // run, gaps from dx or character extra included.
        auto stroke = [&](double y) { p.fillRect(QRectF(origin.x(), origin.y() + y, x, thickness), ink); };
        if (font.underline()) stroke(std::max(1.0, std::round(fm.underlinePos())));
        // y grows downwards from the base line, while Qt gives the strike-out and overline
        // positions as distances above it, hence the minus signs.
        if (font.strikeOut()) stroke(-std::round(fm.strikeOutPos()));
        if (font.overline()) stroke(-std::round(fm.overlinePos()));
    }
    return true;
}

// Draws each character at its place. Runs of characters whose places follow
// the font's own advances are drawn as one string (so that PDF output keeps
// whole words); a run is cut where a place differs.
void DrawPlaced(QPainter& p, QPointF origin, const QString& text, const std::vector<double>& advances)
{
    // Either the whole run goes out as glyphs here or none of it does, and the string path below
    // draws it all.
    if (DrawGlyphRow(p, origin, text, advances)) return;
    const QFontMetricsF fm(p.font(), p.device());
    qsizetype runStart = 0;
    double runX = origin.x(), x = origin.x(), natural = 0;
    int k = 0;
    // Draws the pending run up to end, exclusive, at the place where it began. An empty run draws
    // nothing.
    auto flush = [&](qsizetype end) {
        if (end > runStart) p.drawText(QPointF(runX, origin.y()), text.mid(runStart, end - runStart));
    };
    for (qsizetype i = 0; i < text.size(); ++k) {
        qsizetype n = (text[i].isHighSurrogate() && i + 1 < text.size()) ? 2 : 1;
        // Compares where the font would put this character with where the advances put it. With
        // natural widths of 6.1 and advances of 6, the drift is 0.1, 0.2, then 0.3 pixels, so the
        // run is cut before the fourth character and the error starts again from zero.
        if (std::fabs(runX + natural - x) > 0.25) {
            flush(i);
            runStart = i;
            runX = x;
            natural = 0;
        }
        // a single character's advance straight from the font (no shaping of a one-letter string)
        natural += n == 1 ? fm.horizontalAdvance(text[i]) : fm.horizontalAdvance(text.mid(i, n));
        x += advances[std::size_t(k)];
        i += n;
    }
    flush(text.size());
}

// Counts UTF-8 characters by skipping continuation bytes, those of the form 10xxxxxx. The bytes 61
// C3 A9 give 2. ExtTextOut uses this to know how many dx entries belong to the text.
int CodePoints(const char* text, int count)
{
    int n = 0;
    for (int i = 0; i < count; ++i)
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) ++n;
    return n;
}

// Draws one run at a reference point (device), aligned by the DC's text
// alignment, turned by the font's escapement. Returns its width in pixels.
double DrawRun(DeviceContext* d, QPainter& p, QPoint ref, const QString& text, const INT* dx, bool fillCell)
{
    const LOGFONT& lf = CurrentLogFont(d);
    RealizedFont rf = RealizeFont(d, lf);
    QFontMetricsF fm = Metrics(d, rf.font);
    const std::vector<double> advances = Advances(d, fm, text, dx);
    double width = 0;
    for (double a : advances) width += a;
    // Whole pixels, as TEXTMETRIC reports them, so that the cell and the base
    // line fall where a program computes them.
    const double ascent = double(std::lround(rf.ascent)), descent = double(std::lround(rf.descent));
    const UINT align = d->state.textAlign;
    double x0 = 0;
    // TA_CENTER contains the TA_RIGHT bit, so it must be compared as a whole and tested first, or
    // centred text would be taken for right-aligned. A run 25 pixels wide starts at -12 when
    // centred and at -25 when right-aligned.
    if ((align & TA_CENTER) == TA_CENTER)
        x0 = -std::floor(width / 2);
    else if (align & TA_RIGHT)
        x0 = -width;
    double baseline = 0;
    // TA_BASELINE likewise contains the TA_BOTTOM bit. With an ascent of 12 and a descent of 3,
    // the base line lies at 0 for baseline, -3 for bottom and 12 for top, relative to the
    // reference point.
    if ((align & TA_BASELINE) == TA_BASELINE)
        baseline = 0;
    else if (align & TA_BOTTOM)
        baseline = -descent;
    else
        baseline = ascent;

    p.save();
    // The origin moves to the reference point before the rotation, so the text turns about that
    // point and the offsets above are applied along the turned base line.
    p.translate(ref);
    // Escapement is in tenths of a degree counter-clockwise, while QPainter turns clockwise for
    // positive angles: 900 becomes a rotation by -90.
    if (lf.lfEscapement % 3600 != 0) p.rotate(-lf.lfEscapement / 10.0);
    // The cell is filled before the glyphs, which it would otherwise cover, and inside the
    // rotation, so that it turns with the text.
    if (fillCell && d->state.bkMode == OPAQUE)
        p.fillRect(QRectF(x0, baseline - ascent, width, ascent + descent), ColorForDC(d, d->state.bkColor));
    p.setFont(rf.font);
    p.setPen(ColorForDC(d, d->state.textColor));
    DrawPlaced(p, QPointF(x0, baseline), text, advances);
    p.restore();
    return width;
}

// Moves the current position past a run drawn with TA_UPDATECP.
void AdvancePosition(DeviceContext* d, double widthPx)
{
    const UINT align = d->state.textAlign;
    // The converted width is used as a plain length, and the sign is put on here: where logical x
    // runs against device x, moving right on the device lowers the logical position.
    LONG w = ToLogicalX(d, widthPx) * (d->scaleX() < 0 ? -1 : 1);
    // Centred text leaves the current position where it was.
    if ((align & TA_CENTER) == TA_CENTER) return;
    d->state.position.x += (align & TA_RIGHT) ? -w : w;
}

struct Formatted {
    QString text;                 // the text with prefixes removed
    std::vector<bool> underline;  // per QChar of text
};

// Turns "&Save" into "Save" with the S marked and "A&&B" into "A&B" with nothing marked; a lone &
// at the end is dropped. DT_HIDEPREFIX removes the & but leaves the letter unmarked. Each
// character added to text adds one flag, and DrawLine relies on the two having equal length.
Formatted RemovePrefixes(const QString& in, UINT format)
{
    Formatted out;
    const bool prefixes = !(format & DT_NOPREFIX);
    for (qsizetype i = 0; i < in.size(); ++i) {
        QChar c = in[i];
        if (prefixes && c == '&') {
            if (i + 1 < in.size() && in[i + 1] == '&') {
                out.text += '&';
                out.underline.push_back(false);
                ++i;
                continue;
            }
            if (i + 1 < in.size()) {
                out.text += in[i + 1];
                out.underline.push_back(!(format & DT_HIDEPREFIX));
                ++i;
            }
            continue;
        }
        out.text += c;
        out.underline.push_back(false);
    }
    return out;
}

struct LineRange {
    qsizetype start = 0;
    qsizetype length = 0;
};

// Holds the tab width and measures lines with it, so that breaking, aligning and drawing share one
// set of widths. It keeps a reference to the metrics, which must outlive it.
class Layout {
public:
    Layout(const DeviceContext* d, const QFontMetricsF& fm, UINT format) : d_(d), fm_(fm), format_(format)
    {
        // With DT_TABSTOP the second byte of format holds the tab size in characters: 0x0480 gives
        // 4. The size is kept at one or more, as the tab arithmetic divides by it.
        int tabChars = (format & DT_TABSTOP) ? int((format >> 8) & 0xFF) : 8;
        tab_ = std::max(1.0, fm.averageCharWidth() * std::max(1, tabChars));
    }

    double Width(const QString& s) const
    {
        if (!(format_ & DT_EXPANDTABS) || !s.contains('\t')) return RunWidth(d_, fm_, s);
        double x = 0;
        const QStringList parts = s.split('\t');
        for (int i = 0; i < parts.size(); ++i) {
            x += RunWidth(d_, fm_, parts[i]);
            // A tab moves to the next stop strictly beyond x: with stops every 50 pixels, 30 goes
            // to 50, and exactly 50 goes to 100.
            if (i + 1 < parts.size()) x = (std::floor(x / tab_) + 1) * tab_;
        }
        return x;
    }

    double Tab() const { return tab_; }

private:
    const DeviceContext* d_;
    const QFontMetricsF& fm_;
    UINT format_;
    double tab_;
};

// Returns ranges into text without the line break characters, and drops the spaces at which a line
// was wrapped. Positions stay those of the full text, so the underline flags can be looked up by
// them.
std::vector<LineRange> BreakLines(const QString& text, UINT format, const Layout& layout, double width)
{
    std::vector<LineRange> lines;
    if (format & DT_SINGLELINE) {
        lines.push_back({0, text.size()});
        return lines;
    }
    qsizetype start = 0;
    // The test includes the end of the text, so an empty text gives one empty line, and text
    // ending in a newline gives an empty last line.
    while (start <= text.size()) {
        qsizetype end = text.indexOf('\n', start);
        if (end < 0) end = text.size();
        qsizetype paraEnd = end;
        if (paraEnd > start && text[paraEnd - 1] == '\r') --paraEnd;
        if (!(format & DT_WORDBREAK)) {
            lines.push_back({start, paraEnd - start});
        } else {
            qsizetype lineStart = start;
            while (true) {
                // Take words while they fit; the first word of a line stays
                // whole even when it is wider than the line.
                qsizetype lastFit = -1;
                qsizetype pos = lineStart;
                while (pos < paraEnd) {
                    qsizetype wordEnd = pos;
                    while (wordEnd < paraEnd && text[wordEnd] != ' ') ++wordEnd;
                    // Measures from the start of the line to the end of the candidate word. With
                    // characters 10 pixels wide and a width of 50, "aa bb cc" takes "aa", then "aa
                    // bb" at exactly 50, and stops at 80. The lines are {0, 5} and {6, 2}.
                    if (lastFit >= 0 && layout.Width(text.mid(lineStart, wordEnd - lineStart)) > width) break;
                    lastFit = wordEnd;
                    pos = wordEnd;
                    while (pos < paraEnd && text[pos] == ' ') ++pos;
                }
                // No word is taken only when the paragraph is empty, which must still yield a line
                // of its own.
                if (lastFit < 0) lastFit = paraEnd;
                lines.push_back({lineStart, lastFit - lineStart});
                qsizetype next = lastFit;
                while (next < paraEnd && text[next] == ' ') ++next;
                if (next >= paraEnd) break;
                lineStart = next;
            }
        }
        if (end >= text.size()) break;
        start = end + 1;
    }
    return lines;
}

// Paints one line with its top left corner at origin: background, text, then prefix underlines.
// The font must already be set on the painter, as DrawPlaced takes it from there.
void DrawLine(DeviceContext* d, QPainter& p, const QFontMetricsF& fm, const Layout& layout, const Formatted& f,
              const LineRange& line, QPointF origin, double ascent, UINT format, double cellHeight)
{
    QString s = f.text.mid(line.start, line.length);
    const double baseline = origin.y() + ascent;
    if (d->state.bkMode == OPAQUE)
        p.fillRect(QRectF(origin.x(), origin.y(), layout.Width(s), cellHeight), ColorForDC(d, d->state.bkColor));
    auto drawPiece = [&](double x, const QString& piece) {
        DrawPlaced(p, QPointF(x, baseline), piece, Advances(d, fm, piece, nullptr));
    };
    // This walk must advance x exactly as Layout::Width does, or the fill, the alignment and the
    // underlines would no longer match the text.
    if ((format & DT_EXPANDTABS) && s.contains('\t')) {
        double x = 0;
        const QStringList parts = s.split('\t');
        for (int i = 0; i < parts.size(); ++i) {
            drawPiece(origin.x() + x, parts[i]);
            x += RunWidth(d, fm, parts[i]);
            if (i + 1 < parts.size()) x = (std::floor(x / layout.Tab()) + 1) * layout.Tab();
        }
    } else {
        drawPiece(origin.x(), s);
    }
    for (qsizetype i = 0; i < line.length; ++i) {
        if (!f.underline[std::size_t(line.start + i)]) continue;
        // The underline starts at the width of all that precedes the character, tabs included, and
        // sits at least one pixel below the base line.
        double x = origin.x() + layout.Width(s.left(i));
        double w = double(std::lround(fm.horizontalAdvance(s[i])));
        double y = baseline + std::max(1.0, fm.underlinePos());
        p.fillRect(QRectF(x, y, w, std::max(1.0, fm.lineWidth())), ColorForDC(d, d->state.textColor));
    }
}

}  // namespace

}  // namespace gdi

using namespace gdi;

// Returns the previous alignment, so that a caller can restore it, or GDI_ERROR when there is no
// live DC.
UINT SetTextAlign(HDC dc, UINT align)
{
    DeviceContext* d = LiveDC(dc);
    if (!d) return GDI_ERROR;
    UINT old = d->state.textAlign;
    d->state.textAlign = align & TA_MASK;
    if (Recording(d)) Record(d, "SetTextAlign " + std::to_string(align));
    return old;
}

UINT GetTextAlign(HDC dc)
{
    DeviceContext* d = LiveDC(dc);
    return d ? d->state.textAlign : GDI_ERROR;
}

int SetTextCharacterExtra(HDC dc, int extra)
{
    DeviceContext* d = LiveDC(dc);
    // This value marks failure, since zero and ordinary negative extras are valid settings.
    if (!d) return int(0x80000000);
    int old = d->state.charExtra;
    d->state.charExtra = extra;
    return old;
}

int GetTextCharacterExtra(HDC dc)
{
    DeviceContext* d = LiveDC(dc);
    return d ? d->state.charExtra : int(0x80000000);
}

BOOL TextOut(HDC dc, int x, int y, LPCSTR text, int count)
{
    // A negative count becomes zero, so it draws nothing; it does not mean a zero-terminated
    // string here as it does in DrawText.
    return ExtTextOut(dc, x, y, 0, nullptr, text, count < 0 ? 0u : UINT(count), nullptr);
}

BOOL ExtTextOut(HDC dc, int x, int y, UINT options, const RECT* rect, LPCSTR text, UINT count, const INT* dx)
{
    DeviceContext* d = LiveDC(dc);
    if (!d || (count > 0 && !text)) return FALSE;
    const bool update = d->state.textAlign & TA_UPDATECP;
    // With TA_UPDATECP the x and y passed in are ignored, and the run starts at the current
    // position.
    POINT at = update ? d->state.position : POINT{x, y};
    if (Recording(d)) {
        std::string entry = options || rect || dx ? "ExtTextOut " : "TextOut ";
        entry += std::to_string(at.x) + "," + std::to_string(at.y) + " " + QuoteText(text, int(count));
        if (rect)
            entry += " rect " + std::to_string(rect->left) + "," + std::to_string(rect->top) + "," +
                     std::to_string(rect->right) + "," + std::to_string(rect->bottom);
        Record(d, entry);
    }
    PaintScope scope(d, false);
    if (!scope.ok()) return FALSE;
    QPainter& p = scope.p();
    // The rectangle is filled before the text is drawn, and before the clip is narrowed to it. An
    // existing clip is intersected, so the rectangle can never widen the area drawn to.
    if (rect) {
        QRect r = d->toDeviceRect(rect->left, rect->top, rect->right, rect->bottom);
        if (options & ETO_OPAQUE) p.fillRect(r, ColorForDC(d, d->state.bkColor));
        if (options & ETO_CLIPPED) p.setClipRect(r, p.hasClipping() ? Qt::IntersectClip : Qt::ReplaceClip);
    }
    // This comes after the rectangle, so an empty string with ETO_OPAQUE still fills it, a common
    // way to paint a solid block.
    if (count == 0) return TRUE;
    const QString s = Utf8(text, int(count));
    std::vector<INT> advances;
    if (dx) {
        int n = CodePoints(text, int(count));
        advances.assign(dx, dx + n);
    }
    double width = DrawRun(d, p, d->toDevice(at.x, at.y), s, dx ? advances.data() : nullptr, true);
    // The position moves only after DrawRun, which returns the width actually used, dx included.
    if (update) AdvancePosition(d, width);
    return TRUE;
}

int DrawText(HDC dc, LPCSTR text, int count, LPRECT rect, UINT format)
{
    DeviceContext* d = LiveDC(dc);
    if (!d || !rect || (!text && count != 0)) return 0;
    if (count < 0) count = int(std::strlen(text));
    if (Recording(d) && !(format & DT_CALCRECT))
        Record(d,
               "DrawText " + std::to_string(rect->left) + "," + std::to_string(rect->top) + "," +
                   std::to_string(rect->right) + "," + std::to_string(rect->bottom) + " " + QuoteText(text, count) +
                   " " + std::to_string(format));
    LOGFONT lf = CurrentLogFont(d);
    // The copy of the font has its escapement cleared, because lines laid out in a rectangle are
    // drawn level.
    lf.lfEscapement = 0;
    RealizedFont rf = RealizeFont(d, lf);
    QFontMetricsF fm = Metrics(d, rf.font);
    QString raw = Utf8(text, count);
    // Line breaks go before the prefixes are parsed, so the flags are built for the text that is
    // really drawn.
    if (format & DT_SINGLELINE) {
        raw.remove('\r');
        raw.remove('\n');
    }
    Formatted f = RemovePrefixes(raw, format);

    const QRect box = d->toDeviceRect(rect->left, rect->top, rect->right, rect->bottom);
    Layout layout(d, fm, format);
    std::vector<LineRange> lines = BreakLines(f.text, format, layout, box.width());
    double cell = double(std::lround(rf.ascent) + std::lround(rf.descent));
    double lineHeight = cell + ((format & DT_EXTERNALLEADING) ? std::max(0.0, fm.leading()) : 0.0);
    // Shortening changes the text, so the old ranges and underline flags no longer fit it. Both
    // are rebuilt: one line over the new text, with no underlines.
    if ((format & DT_END_ELLIPSIS) && (format & DT_SINGLELINE) && layout.Width(f.text) > box.width()) {
        f.text = fm.elidedText(f.text, Qt::ElideRight, box.width());
        f.underline.assign(std::size_t(f.text.size()), false);
        lines = {{0, f.text.size()}};
    }
    const double height = lineHeight * double(lines.size());
    double top = box.top();
    // Vertical alignment applies to a single line only. QRect::bottom() is the last row inside,
    // hence the 1 added. For a box with top 10 and height 30 and a line of 16, centring gives 17
    // and bottom alignment gives 24.
    if (format & DT_SINGLELINE) {
        if (format & DT_VCENTER)
            top = box.top() + std::floor((box.height() - lineHeight) / 2);
        else if (format & DT_BOTTOM)
            top = box.bottom() + 1 - lineHeight;
    }
    const int logicalHeight = int(ToLogicalY(d, height));

    // Measuring returns before a PaintScope is opened, so nothing is drawn, and only right and
    // bottom of the rectangle are changed.
    if (format & DT_CALCRECT) {
        double widest = 0;
        for (const LineRange& l : lines) widest = std::max(widest, layout.Width(f.text.mid(l.start, l.length)));
        const int sx = d->scaleX() < 0 ? -1 : 1, sy = d->scaleY() < 0 ? -1 : 1;
        // Wrapped text keeps the caller's width unless a single word is wider than it; other text
        // gets the width of its widest line. The signs keep right and bottom on the proper side
        // when an axis is flipped.
        if (!(format & DT_WORDBREAK) || widest > box.width()) rect->right = rect->left + sx * ToLogicalX(d, widest);
        rect->bottom = rect->top + sy * logicalHeight;
        return logicalHeight;
    }

    PaintScope scope(d, false);
    if (!scope.ok()) return 0;
    QPainter& p = scope.p();
    if (!(format & DT_NOCLIP)) p.setClipRect(box, p.hasClipping() ? Qt::IntersectClip : Qt::ReplaceClip);
    p.setFont(rf.font);
    p.setPen(ColorForDC(d, d->state.textColor));
    double y = top;
    for (const LineRange& l : lines) {
        double w = layout.Width(f.text.mid(l.start, l.length));
        double x = box.left();
        if (format & DT_CENTER)
            x = box.left() + std::floor((box.width() - w) / 2);
        else if (format & DT_RIGHT)
            x = box.left() + box.width() - w;
        DrawLine(d, p, fm, layout, f, l, QPointF(x, y), double(std::lround(rf.ascent)), format, cell);
        y += lineHeight;
    }
    // For centred or bottom text the result runs from the top of the rectangle to the lower edge
    // of the text: a line of 16 placed 7 pixels down gives 23 pixels, converted to logical units.
    if ((format & DT_SINGLELINE) && (format & (DT_VCENTER | DT_BOTTOM)))
        return int(ToLogicalY(d, top - box.top() + height));
    return logicalHeight;
}

BOOL GetTextExtentPoint32(HDC dc, LPCSTR text, int count, LPSIZE size)
{
    DeviceContext* d = LiveDC(dc);
    if (!d || !size || count < 0 || (count > 0 && !text)) return FALSE;
    RealizedFont rf = RealizeFont(d, CurrentLogFont(d));
    QFontMetricsF fm = Metrics(d, rf.font);
    // Widths are added in device pixels and converted once, so conversion rounding does not build
    // up over a long string.
    double w = RunWidth(d, fm, Utf8(text, count));
    size->cx = ToLogicalX(d, w);
    size->cy = ToLogicalY(d, std::lround(rf.ascent) + std::lround(rf.descent));
    return TRUE;
}

BOOL GetTextExtentExPoint(HDC dc, LPCSTR text, int count, int maxExtent, LPINT fit, LPINT dx, LPSIZE size)
{
    DeviceContext* d = LiveDC(dc);
    if (!d || !size || count < 0 || (count > 0 && !text)) return FALSE;
    RealizedFont rf = RealizeFont(d, CurrentLogFont(d));
    QFontMetricsF fm = Metrics(d, rf.font);
    const std::vector<double> advances = Advances(d, fm, Utf8(text, count), nullptr);
    double total = 0;
    int fitting = 0;
    for (std::size_t i = 0; i < advances.size(); ++i) {
        total += advances[i];
        // Converts the running total rather than each advance, so dx holds distances from the
        // start of the string. There is one entry per code point, written for the whole text even
        // past maxExtent.
        const LONG extent = ToLogicalX(d, total);
        if (dx) dx[i] = extent;
        // The second test lets the count grow only while every earlier character has fitted.
        // Extents of 7, 14 and 21 against a limit of 15 give 2.
        if (extent <= maxExtent && fitting == int(i)) fitting = int(i) + 1;
    }
    if (fit) *fit = fitting;
    size->cx = ToLogicalX(d, total);
    size->cy = ToLogicalY(d, double(std::lround(rf.ascent) + std::lround(rf.descent)));
    return TRUE;
}

BOOL GetTextExtentPoint(HDC dc, LPCSTR text, int count, LPSIZE size)
{
    return GetTextExtentPoint32(dc, text, count, size);
}

// Each value in the range is taken as a Unicode code point. Both ends are included, so widths
// needs last - first + 1 entries.
BOOL GetCharWidth32(HDC dc, UINT first, UINT last, LPINT widths)
{
    DeviceContext* d = LiveDC(dc);
    if (!d || !widths || last < first) return FALSE;
    RealizedFont rf = RealizeFont(d, CurrentLogFont(d));
    QFontMetricsF fm = Metrics(d, rf.font);
    for (UINT c = first; c <= last; ++c) {
        char32_t cp = char32_t(c);
        widths[c - first] = int(ToLogicalX(d, fm.horizontalAdvance(QString::fromUcs4(&cp, 1))));
    }
    return TRUE;
}

BOOL GetCharWidth(HDC dc, UINT first, UINT last, LPINT widths)
{
    return GetCharWidth32(dc, first, last, widths);
}

int GetTextFace(HDC dc, int count, LPSTR faceName)
{
    DeviceContext* d = LiveDC(dc);
    if (!d) return 0;
    const std::string face = WindowsFaceName(CurrentLogFont(d));
    // Without a buffer the result is the size needed, terminator included; with one it is the
    // number of bytes copied, terminator excluded. "Arial" with a count of 4 stores "Ari" and
    // returns 3.
    if (!faceName) return int(face.size()) + 1;
    if (count <= 0) return 0;
    int n = std::min(int(face.size()), count - 1);
    std::memcpy(faceName, face.data(), std::size_t(n));
    faceName[n] = '\0';
    return n;
}

BOOL GetTextMetrics(HDC dc, LPTEXTMETRIC tm)
{
    DeviceContext* d = LiveDC(dc);
    if (!d || !tm) return FALSE;
    const LOGFONT& lf = CurrentLogFont(d);
    RealizedFont rf = RealizeFont(d, lf);
    QFontMetricsF fm = Metrics(d, rf.font);
    QFontInfo info(rf.font);
    *tm = TEXTMETRIC{};
    tm->tmAscent = ToLogicalY(d, std::lround(rf.ascent));
    tm->tmDescent = ToLogicalY(d, std::lround(rf.descent));
    // The height is the sum of the converted parts, not a conversion of their sum, so that ascent
    // plus descent equals it exactly even after rounding.
    tm->tmHeight = tm->tmAscent + tm->tmDescent;
    tm->tmInternalLeading = std::max<LONG>(0, tm->tmHeight - ToLogicalY(d, rf.emHeight));
    tm->tmExternalLeading = ToLogicalY(d, std::max(0.0, fm.leading()));
    tm->tmAveCharWidth = ToLogicalX(d, fm.averageCharWidth());
    tm->tmMaxCharWidth = ToLogicalX(d, fm.maxWidth());
    tm->tmWeight = lf.lfWeight == FW_DONTCARE ? FW_NORMAL : lf.lfWeight;
    tm->tmOverhang = 0;
    tm->tmDigitizedAspectX = d->dpiX;
    tm->tmDigitizedAspectY = d->dpiY;
    tm->tmFirstChar = 0x20;
    tm->tmLastChar = 0xFF;
    tm->tmDefaultChar = 0x1F;
    tm->tmBreakChar = 0x20;
    tm->tmItalic = lf.lfItalic ? 255 : 0;
    tm->tmUnderlined = lf.lfUnderline ? 255 : 0;
    tm->tmStruckOut = lf.lfStrikeOut ? 255 : 0;
    const QString family = info.family();
    BYTE familyBits = info.fixedPitch() || family.contains("Mono") ? FF_MODERN
                      : family.contains("Serif")                   ? FF_ROMAN
                                                                   : FF_SWISS;
    // TMPF_FIXED_PITCH has the reverse of its apparent meaning in GDI: the bit is set for fonts of
    // variable pitch.
    tm->tmPitchAndFamily = BYTE((info.fixedPitch() ? 0 : TMPF_FIXED_PITCH) | TMPF_VECTOR | TMPF_TRUETYPE | familyBits);
    tm->tmCharSet = lf.lfCharSet;
    return TRUE;
}
