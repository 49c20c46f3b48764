// The line drawer: walks a composed line's records.
#include "pagora/CT/SCDRAW.h"

#include <memory>
#include <string>
#include <vector>

#include "pagora/CT/SCAPPINT.h"
#include "pagora/CT/SCCOLUMN.h"
#include "pagora/CT/SCPARAGR.h"
#include "pagora/CT/SCSTCACH.h"

namespace {

// Leaders are drawn with any character but the invisible control codes.
bool Drawable(uint16_t code)
{
    // Below 32 this lets through 1 to 7, 13, 14 and 16; Leader sets one plain space for the codes
    // it refuses.
    if (code >= 32) return true;
    return !(code == 0 || (code >= 8 && code <= 12) || code == 15 || code >= 17);
}

// Scales the record's value by the set size in 2048ths: a value of 512 at set size 1000 gives 250.
// The effective set size wins unless it is 0, and the product is taken in 64 bits so that it
// cannot overflow before the division.
int32_t KernAdvance(const scCachedStyle& style, const scCharRec& rec)
{
    return scRoundDiv(static_cast<int64_t>(style.Rec().fEffSetSize ? style.Rec().fEffSetSize : style.Rec().fSetSize) *
                          rec.value,
                      2048);
}

// The advance a character takes on the line: its own plus the letter space,
// which never lands next to a word space.
int32_t Advance(const scCharRec* recs, int32_t i, int32_t end, int32_t letter)
{
    const scCharRec& rec = recs[i];
    // With a letter space of 5, "ab c" gives a and c their width plus 5, while b and the word
    // space keep their own. The look ahead stops at end, so the last character of the line does
    // take the letter space.
    if (rec.character == scWordSpace || (i + 1 < end && recs[i + 1].character == scWordSpace)) return rec.value;
    return rec.value + letter;
}

// One object draws one line. Glyphs gather in fGlyphs from fRunStart on while fPen runs ahead;
// Flush sends them out under the current fDesc. Whatever changes fDesc or draws on its own must
// therefore flush first, or glyphs would come out in the wrong style or order.
class scLineDrawer {
public:
    // The line must have a paragraph, as it is dereferenced here; SCDrawLine checks that before
    // building a drawer.
    scLineDrawer(scTextline& line, const scMuPoint& offset, void* dc)
        : fLine(line),
          fPara(*line.GetPara()),
          fLock(fPara.GetCharArray()),
          fDC(dc)
    {
        fVertical = line.GetFlowDir().IsVertical();
        fOrigin = line.GetOrigin();
        fOrigin.x += offset.x;
        fOrigin.y += offset.y;
        // The shift runs across the line, so it is taken from x in vertical flow and added to y in
        // horizontal flow.
        if (fVertical)
            fOrigin.x -= line.GetVertShift();
        else
            fOrigin.y += line.GetVertShift();
        fPen = fOrigin;
        fRunStart = fPen;
        // A paragraph without a spec of its own falls back on the spec at its start. The cache
        // must be set before Draw, because the bullet, the initial and the tab look-up all read
        // scStyleCache::Para().
        const TypeSpec paraSpec = fPara.GetDefinedSpec() ? fPara.GetDefinedSpec() : fPara.SpecAtStart();
        scStyleCache::SetPara(&fPara, paraSpec);
        const int32_t size = scStyleCache::Select(line.GetSpecAtStart()).Rec().fPointSize;
        // the band of the line: top, middle and bottom (left, middle, right in vertical flow)
        if (fVertical) {
            fBandTop = fOrigin.x - size / 2, fBandMiddle = fOrigin.x, fBandBottom = fOrigin.x + size / 2;
        } else {
            // The band is one point size high. At size 1024 the top lies 850 above the baseline,
            // the bottom 174 below it and the middle 338 above, halfway between the two.
            fBandTop = fOrigin.y - scRound(size * 0.830078125);
            fBandMiddle = fOrigin.y - scRound(size * 0.330078125);
            fBandBottom = fOrigin.y + scRound(size * 0.169921875);
        }
        AppDrawStart(fDC, fOrigin.x, fOrigin.y, fBandTop);
    }
    // Runs also when an exception unwinds out of Draw, so the AppDrawStart of the constructor
    // keeps its matching end.
    ~scLineDrawer() { AppDrawEnd(fDC); }

    void Draw()
    {
        const scCharRec* recs = fLock.Records();
        const int32_t start = fLine.GetStartOffset(), end = fLine.GetEndOffset();
        const int32_t letter = fLine.GetLetterSpace();
        const scSpecRun& run = fPara.GetSpecRun();
        int32_t runIndex = run.IndexAt(start);
        // Has to come before the bullet and the initial: fStyle is null until now, and both copy
        // fDesc as their starting point.
        SetSpec(run[static_cast<uint32_t>(runIndex)].spec());
        if (start == 0 && (scStyleCache::Para().Rec().fParaFlags & kParaBullet)) DrawBullet();
        int32_t first = start;
        // When DrawInitial answers false, first stays at 0 and the loop draws the character like
        // the others.
        if (start == 0 && end > 0 && recs[0].Has(scCharRec::kInitialCap) && DrawInitial(recs[0].character))
            first = 1;  // the initial stands before the line
        for (int32_t i = first; i < end; ++i) {
            // A loop and not a single test, so that several spec items starting at or before i are
            // all passed and the last one counts. It reads one item ahead, which needs an item
            // beyond the last character to stop at.
            while (run[static_cast<uint32_t>(runIndex) + 1].offset() <= i) {
                ++runIndex;
                SetSpec(run[static_cast<uint32_t>(runIndex)].spec());
            }
            const scCharRec& rec = recs[i];
            switch (rec.character) {
                case scTabSpace:
                case scFillSpace: Leader(rec); break;
                case scField: Field(rec, letter); break;
                case scFullMeasure: {
                    // The rule goes out by a call of its own, so the glyphs before it are sent
                    // first and the next run is started behind it.
                    Flush();
                    scMuPoint from = fPen, to = fPen;
                    Along(to, rec.value);
                    AppDrawRule(from, to, fDesc, fDC);
                    Along(fPen, rec.value);
                    fRunStart = fPen;
                    break;
                }
                // Goes out as a plain space of the recorded width, without letter space.
                case scFixAbsSpace: Add(32, rec.value); break;
                case scRulePS: Add(32, KernAdvance(*fStyle, rec)); break;
                default: {
                    uint16_t code = CMDrawnCode(rec.character);
                    // Capitals change only the code that is drawn; the advance still comes from
                    // the record.
                    if (fStyle->CapsMapping()) code = CHToUpper(code);
                    Add(code, Advance(recs, i, end, letter));
                }
            }
        }
        if (end > start && recs[end - 1].HasHyphenMark()) {
            const scCharRec& last = recs[end - 1];
            // A last character whose width was adjusted gets its natural width back before the
            // hyphen. With a natural width of 500, letter space 10 and a collected advance of 460,
            // the glyph is set to 510 and the pen moves on by 50, so the hyphen starts right
            // behind it. This needs the glyph still in the buffer, hence the test of fCount.
            if (last.Has(scCharRec::kWidthAdjusted) && fCount > 0) {
                const int32_t natural = fStyle->CharWidth(last.character) + letter;
                Along(fPen, natural - fGlyphs[fCount - 1].fAdvance);
                fGlyphs[fCount - 1].fAdvance = natural;
            }
            // The style chooses the hyphen's code, but its advance is that of character 45, the
            // width WalkCarets also uses for a closing hyphen.
            Add(fStyle->Rec().fHyphenChar, fStyle->CharWidth(45));
        }
        // The loop sends glyphs only on a change of spec, a rule or a full buffer, so the last run
        // would be lost without this.
        Flush();
    }

private:
    void Along(scMuPoint& p, int32_t by) const
    {
        if (fVertical)
            p.y += by;
        else
            p.x += by;
    }
    void SetSpec(const TypeSpec& spec)
    {
        // The glyphs collected so far belong to the old description and shift, so they go out
        // before either is replaced.
        Flush();
        scAssertText(spec != nullptr, "fGlyphInfo.typespec != 0");
        fStyle = &scStyleCache::Select(spec);
        const scSpecRecord& r = fStyle->Rec();
        fDesc = scDrawDesc();
        fDesc.fFont = &fStyle->TextFont();
        // An effective size of 0 means there is none, and the plain size is taken.
        fDesc.fPointSize = r.fEffPointSize ? r.fEffPointSize : r.fPointSize;
        fDesc.fSetSize = r.fEffSetSize ? r.fEffSetSize : r.fSetSize;
        fDesc.fColor = r.fColor;
        fDesc.fSlant = r.fSlant;
        fDesc.fRotation = r.fRotation;
        fDesc.fRenderMode = fVertical ? r.fRenderModeVertical : r.fRenderMode;
        fShift = r.fBaselineShift;
    }
    void Add(uint16_t code, int32_t advance)
    {
        // Making room before the write keeps the index below kGlyphRun: the 201st glyph of a spec
        // opens a second run at the pen, just where the first one ended.
        if (fCount == kGlyphRun) Flush();
        fGlyphs[fCount].fCode = code;
        fGlyphs[fCount].fAdvance = advance;
        ++fCount;
        Along(fPen, advance);
    }
    void Flush()
    {
        if (fCount > 0) {
            scMuPoint at = fRunStart;
            // render modes that set the run on an edge of the band, not on the baseline
            const int32_t mode = fDesc.fRenderMode;
            // Each flow direction knows only its own modes; with any other mode the run stays on
            // the line's origin across the flow.
            if (fVertical) {
                if (mode == 5)
                    at.x = fBandTop;
                else if (mode == 7)
                    at.x = fBandBottom;
                at.x += fShift;
            } else {
                if (mode == 1)
                    at.y = fBandTop;
                else if (mode == 2)
                    at.y = fBandMiddle;
                else if (mode == 3)
                    at.y = fBandBottom;
                // A positive baseline shift raises the run, as y grows downwards here; in vertical
                // flow it moves the run to the right.
                at.y -= fShift;
            }
            AppDrawGlyphs(fDC, fGlyphs, fCount, at.x, at.y, fDesc);
        }
        fCount = 0;
        // Done even when nothing was collected, so that the next run always starts at the pen.
        fRunStart = fPen;
    }
    // The bullet stands fBulletOffset before the line's origin. It keeps size and colour of the
    // first spec, changes only the font and leaves the pen alone, so the text starts where it
    // would without a bullet.
    void DrawBullet()
    {
        const scSpecRecord& para = scStyleCache::Para().Rec();
        Flush();
        scDrawDesc desc = fDesc;
        desc.fFont = &scStyleCache::Para().BulletFont();
        scGlyphRec bullet;
        bullet.fCode = para.fBulletChar;
        scMuPoint at = fOrigin;
        Along(at, -para.fBulletOffset);
        AppDrawGlyphs(fDC, &bullet, 1, at.x, at.y, desc);
    }
    // The paragraph's initial, in the initial font on its own baseline, as a
    // run of its own; false when no initial applies after all.
    bool DrawInitial(uint16_t code)
    {
        scXRect box;
        scInitialDesc desc;
        if (!fLine.InitialBox(box, &desc)) return false;
        Flush();
        scDrawDesc initial = fDesc;
        initial.fFont = &scStyleCache::Para().InitialFont();
        initial.fPointSize = desc.fPointSize;
        initial.fSetSize = desc.fSetSize;
        scGlyphRec glyph;
        glyph.fCode = code;
        glyph.fAdvance = box.x2 - box.x1;
        // InitialBox answers in the line's own coordinates, so the difference of the two origins
        // is added to the box.
        const int32_t dx = fOrigin.x - fLine.GetOrigin().x;  // the caller's offset
        AppDrawGlyphs(fDC, &glyph, 1, box.x1 + dx, fOrigin.y + desc.fYOffset, initial);
        return true;
    }
    // The text is made and measured at drawing time. Each of its characters takes the letter
    // space, spaces included, unlike in Advance. Without a field object nothing is drawn and the
    // pen stays.
    void Field(const scCharRec& rec, int32_t letter)
    {
        std::unique_ptr<scFieldObject> field(CreateFieldObject(nullptr, rec.AttrByte()));
        if (!field) return;
        std::u16string text;
        field->GetText(text, fLine.GetColumn() ? fLine.GetColumn()->GetAppObject() : nullptr, fStyle->Spec());
        std::vector<uint16_t> codes(text.begin(), text.end());
        std::vector<int32_t> advances(codes.size());
        scCharArray::MeasureString(codes.data(), static_cast<int32_t>(codes.size()), advances.data(), fStyle->Spec());
        for (size_t k = 0; k < codes.size(); ++k) Add(codes[k], advances[k] + letter);
    }
    // Fills the record's width with leader characters and gaps. The advances added here sum up to
    // exactly rec.value, so the text behind the tab starts where the record puts it.
    void Leader(const scCharRec& rec)
    {
        scTabRecord tab;
        // The pen's place with the caller's offset taken out again, so that tabs and leader
        // patterns do not depend on where the line is drawn.
        const int32_t along =
            fVertical ? fPen.y - fOrigin.y + fLine.GetOrigin().y : fPen.x - fOrigin.x + fLine.GetOrigin().x;
        if (rec.character == scFillSpace)
            SpecMgrFillLeader(tab);
        else
            SpecMgrNextTab(scStyleCache::Para().Spec(), fStyle->Spec(), tab, along, 0, fLine.GetLineNumber());
        const int32_t a = rec.value;
        int32_t w = Drawable(tab.fLeader) ? fStyle->CharWidth(tab.fLeader) : 0;
        if (!Drawable(tab.fLeader) || a < 0 || w <= 0) {
            Add(32, a);
            return;
        }
        Add(9, 0);
        int32_t g1 = 0, g2 = 0;
        // Not even one leader fits, so the whole width becomes a gap.
        if (a < w) {
            g1 = a;
        } else {
            switch (tab.fFillMode) {
                case 0:
                case 1:
                    // Leaders stand at multiples of their width along the line, so they fall under
                    // each other from line to line. At along 130, width 50 and room 200 the gaps
                    // are 20 and 30, with three leaders at 150, 200 and 250.
                    g1 = along % w ? w - along % w : 0;
                    g2 = (along + a) % w;
                    // Odd lines are moved by half a leader: the gaps 20 and 30 become 45 and 5.
                    // The second remainder keeps g2 from going negative, as 10 - 25 must give 35.
                    if (tab.fFillMode == 1 && (fLine.GetLineNumber() & 1)) {
                        g1 += w / 2;
                        g2 = ((g2 - w / 2) % w + w) % w;
                    }
                    break;
                case 2: g2 = a % w; break;
                case 4:
                    // The remainder is spread over the leaders and the gap before them: for 230
                    // and width 50 the left over 30 is split in five, giving a gap of 6 and four
                    // leaders of 56.
                    g1 = (a % w) / (a / w + 1);
                    w += g1;
                    break;
                default: g1 = a % w; break;
            }
            // The half step of mode 1 can ask for more gap than there is: width 50 in a room of 50
            // at along 10 gives 65 and 35. Then all of it becomes one gap.
            if (g1 + g2 > a) g1 = a, g2 = 0;
        }
        if (g1) Add(8, g1);
        int32_t room = a - g1 - g2;
        while (room >= w && w > 0) {
            Add(tab.fLeader, w);
            room -= w;
        }
        // What rounding left over joins the closing gap.
        if (room + g2) Add(8, room + g2);
    }

    scTextline& fLine;
    // Must stay declared before fLock, since members are initialized in this order and the lock is
    // taken on this paragraph's array.
    scContUnit& fPara;
    scCharLock fLock;
    void* fDC;
    bool fVertical = false;
    scMuPoint fOrigin, fPen, fRunStart;
    scGlyphRec fGlyphs[kGlyphRun];
    int32_t fCount = 0;
    scCachedStyle* fStyle = nullptr;
    scDrawDesc fDesc;
    int32_t fShift = 0;
    int32_t fBandTop = 0, fBandMiddle = 0, fBandBottom = 0;
};

// The caret boundaries of a line: positions along the line before each offset.
template <class Visit>
void WalkCarets(const scTextline& line, Visit visit)
{
    scContUnit& para = *line.GetPara();
    scCharLock lock(para.GetCharArray());
    const scCharRec* recs = lock.Records();
    const int32_t start = line.GetStartOffset(), end = line.GetEndOffset();
    const bool vertical = line.GetFlowDir().IsVertical();
    int32_t pos = vertical ? line.GetOrigin().y : line.GetOrigin().x;
    const scSpecRun& run = para.GetSpecRun();
    int32_t runIndex = run.IndexAt(start);
    scCachedStyle* style = &scStyleCache::Select(run[static_cast<uint32_t>(runIndex)].spec());
    int32_t first = start;
    if (start == 0 && end > 0 && recs[0].Has(scCharRec::kInitialCap)) {
        // the initial owns the cell of its box: left of its middle is offset 0
        scXRect box;
        if (line.InitialBox(box)) {
            const int32_t lo = vertical ? box.y1 : box.x1, hi = vertical ? box.y2 : box.x2;
            // The visitor gets an offset, its position and the advance behind it, and answers true
            // to stop the walk. The initial does not move pos, so offset 1 stands at the line's
            // origin.
            if (visit(0, lo, hi - lo)) return;
            first = 1;
            style = &scStyleCache::Select(run[static_cast<uint32_t>(runIndex)].spec());
        }
    }
    for (int32_t i = first; i < end; ++i) {
        while (run[static_cast<uint32_t>(runIndex) + 1].offset() <= i)
            style = &scStyleCache::Select(run[static_cast<uint32_t>(++runIndex)].spec());
        const int32_t advance =
            recs[i].character == scRulePS ? KernAdvance(*style, recs[i]) : Advance(recs, i, end, line.GetLetterSpace());
        if (visit(i, pos, advance)) return;
        pos += advance;
    }
    // The end caret stands behind a hyphen added by the break. A last character that is itself a
    // 45 was already counted in the loop.
    if (end > start && recs[end - 1].HasHyphenMark() && recs[end - 1].character != 45) pos += style->CharWidth(45);
    visit(end, pos, 0);
}

}  // namespace

void SCDrawLine(scTextline& line, const scMuPoint& offset, void* dc)
{
    // Returns before the Unmark below, so a line still to be composed keeps its scREPAINT mark.
    if (line.Marked(scINVALID | scREBREAK)) return;
    if (line.GetPara() && (line.GetStartOffset() != line.GetEndOffset() || line.Marked(scLASTLINE))) {
        scLineDrawer drawer(line, offset, dc);
        drawer.Draw();
    }
    line.Unmark(scREPAINT);
}

double SCLineHitTest(const scTextline& line, const scMuPoint& point, int32_t& offset, int32_t& caret, bool& atEnd)
{
    const bool vertical = line.GetFlowDir().IsVertical();
    const int32_t p = vertical ? point.y : point.x;
    offset = line.GetEndOffset();
    atEnd = true;
    WalkCarets(line, [&](int32_t i, int32_t pos, int32_t advance) {
        // The point belongs to the first character whose middle lies beyond it: for a character at
        // 100 with advance 40, 119 gives its offset and 120 goes on to the next.
        if (i < line.GetEndOffset() && p < pos + advance / 2) {
            offset = i, caret = pos, atEnd = false;
            return true;
        }
        // Kept up to date on the way, so that a point past the last middle ends with the line's
        // end caret.
        caret = pos;
        return false;
    });
    const double dAlong = static_cast<double>(p - caret);
    const double dAcross = static_cast<double>((vertical ? point.x : point.y) - line.GetBaseline());
    // Squared as doubles, since the square of a large distance would not fit 32 bits.
    return dAlong * dAlong + dAcross * dAcross;
}

int32_t SCLinePosition(const scTextline& line, int32_t offset)
{
    int32_t caret = 0;
    WalkCarets(line, [&](int32_t i, int32_t pos, int32_t) {
        // Set before the test, so an offset before the line gives its first caret and one past its
        // end gives the last.
        caret = pos;
        return i >= offset;
    });
    return caret;
}
