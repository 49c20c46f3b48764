// Everything a composition leaves behind in a flow, as one number or as text.
#include "pagora/CT/testing/CompositionDigest.h"

#include <map>
#include <streambuf>

#include "pagora/CT/SCCOLUMN.h"
#include "pagora/CT/SCPARAGR.h"
#include "pagora/CT/SCTEXTLI.h"

namespace ct_testing {

namespace {

// Turns a flow of columns into text, and that text into a single number when only equality
// matters. The walk goes through the columns with their lines first, then through the paragraphs
// with their spec runs and character records. Specs appear as small numbers handed out at first
// sight, so no address reaches the output and two flows built separately can compare equal. One
// numbering serves the whole walk, so moving a write that names a spec changes the numbers after
// it. The digest runs the same writer over a stream buffer that hashes bytes and stores none.
class SpecNames {
public:
    int Of(const TypeSpec& spec)
    {
        // A null spec takes no number: -1 stays apart from the real ones, which start at 0.
        if (!spec) return -1;
        // The size is read before the insertion, so the first spec gets 0 and the next new one 1;
        // a spec already known keeps its number.
        auto [it, added] = fNames.try_emplace(spec.ptr(), static_cast<int>(fNames.size()));
        return it->second;
    }

private:
    // Keyed by address without owning the spec, so the specs must outlive the walk.
    std::map<const void*, int> fNames;
};

void WriteRect(std::ostream& out, const scXRect& r)
{
    out << ' ' << r.x1 << ' ' << r.y1 << ' ' << r.x2 << ' ' << r.y2;
}

class HashBuf : public std::streambuf {
public:
    uint64_t fHash = 14695981039346656037ull;

protected:
    // No put area is ever set, so single characters arrive here one at a time and nothing waits in
    // a buffer.
    int_type overflow(int_type c) override
    {
        if (c != traits_type::eof()) Add(static_cast<unsigned char>(c));
        return c;
    }
    std::streamsize xsputn(const char* s, std::streamsize n) override
    {
        for (std::streamsize i = 0; i < n; ++i) Add(static_cast<unsigned char>(s[i]));
        return n;
    }

private:
    void Add(unsigned char c)
    {
        // Xor comes before the multiplication, as FNV-1a requires; the unsigned product wraps
        // modulo 2^64.
        fHash ^= c;
        fHash *= 1099511628211ull;
    }
};

}  // namespace

void WriteComposition(const scColumn* first, std::ostream& out)
{
    SpecNames specs;
    for (const scColumn* col = first; col; col = col->GetNext()) {
        out << "column " << col->GetFlowNumber() << ' ' << col->GetFlags() << ' ' << col->Width() << ' '
            << col->Depth();
        // the ink as the application asks for it (the column keeps it only as a cache, refreshed on demand)
        scXRect ink;
        SCColumnInkExtents(const_cast<scColumn*>(col), ink);
        WriteRect(out, ink);
        out << '\n';
        for (const scTextline* line = col->GetFirstline(); line; line = line->Next()) {
            TypeSpec leadSpec;
            const int32_t maxLead = line->GetMaxLead(leadSpec);
            // A line without a paragraph writes -1, and the link back to the column is written as
            // 0 or 1 because its address would differ between runs.
            out << "line " << (line->GetPara() ? line->GetPara()->GetParaIndex() : -1) << ' ' << line->GetStartOffset()
                << ' ' << line->GetEndOffset() << ' ' << line->GetFlags() << ' ' << line->GetOrigin().x << ' '
                << line->GetOrigin().y << ' ' << line->GetVertShift() << ' ' << line->GetWidth() << ' '
                << line->GetTop() << ' ' << line->GetBottom() << ' ' << maxLead << ' ' << specs.Of(leadSpec) << ' '
                << line->GetLineNumber() << ' ' << line->GetLineTag() << ' ' << line->GetLetterSpace() << ' '
                << (line->GetColumn() == col);
            WriteRect(out, line->InkExtents());
            out << '\n';
        }
    }
    // Paragraphs follow their own chain from the first column's stream, so text that no line holds
    // is written too.
    for (const scContUnit* para = first ? first->GetStream() : nullptr; para; para = para->GetNext()) {
        out << "para " << para->GetParaIndex() << ' ' << para->GetFlags() << ' ' << specs.Of(para->GetDefinedSpec())
            << " runs";
        for (const scSpecRunItem& item : para->GetSpecRun())
            out << ' ' << specs.Of(item.spec()) << '@' << item.offset();
        out << '\n';
        const scCharArray& chars = para->GetCharArray();
        for (int32_t i = 0; i < chars.GetNumItems(); ++i) {
            const scCharRec r = chars.Record(i);
            out << r.character << ' ' << r.flags << ' ' << r.value << '\n';
        }
    }
}

uint64_t CompositionDigest(const scColumn* first)
{
    HashBuf hash;
    std::ostream out(&hash);
    WriteComposition(first, out);
    out.flush();
    return hash.fHash;
}

}  // namespace ct_testing
