// The application text's paragraphs and runs, and both its sides: the
// converters' appends and reads, and the engine's export and import.
#include "pagora/CT/SCAPPTEX.h"

#include <new>

#include "pagora/Lib/SCSTATUS.h"

// Keeps styled text as paragraphs, each with its characters in one flat array and its specs in a
// list of runs, a run being a start offset and a spec. An append first records a change of spec at
// the current end and then pushes the characters. Appending and reading share one paragraph index,
// so a text has to be rewound between being filled and being read. Starting a paragraph finishes
// the current one; the last has no successor, so FinishLast is needed for it.
stPara::stPara(const TypeSpec& spec) : fParaSpec(spec)
{
    if (spec) fRuns.emplace_back(0, spec);
}

void stPara::SetParaSpec(const TypeSpec& spec)
{
    // The runs are cut to a single one at offset 0 below, which would strip the specs from
    // characters already appended.
    scAssertText(fChars.empty(), "ch_.NumItems() == 0");
    fParaSpec = spec;
    if (fRuns.empty())
        fRuns.emplace_back(0, spec);
    else
        fRuns.front().second = spec;
    fRuns.resize(1);
}

TypeSpec stPara::SpecAt(int32_t position) const
{
    TypeSpec spec;
    for (const auto& run : fRuns) {
        if (run.first > position) break;
        spec = run.second;
    }
    return spec;
}

// With runs {0:A} and five characters, spec B gives {0:A, 5:B}. If A comes back before any
// character is added, the empty run at 5 turns into A and is then merged away, leaving {0:A}.
void stPara::SetSpecAtEnd(const TypeSpec& spec)
{
    const int32_t end = static_cast<int32_t>(fChars.size());
    if (!fRuns.empty() && fRuns.back().second == spec) return;
    if (!fRuns.empty() && fRuns.back().first == end)
        fRuns.back().second = spec;  // an empty run gives way
    else
        fRuns.emplace_back(end, spec);
    // Two neighbours of one spec are one run.
    if (fRuns.size() >= 2 && fRuns[fRuns.size() - 2].second == spec) fRuns.pop_back();
}

void stPara::AppendBytes(const uint8_t* bytes, int32_t length)
{
    for (int32_t i = 0; i < length; ++i) fChars.push_back(bytes[i]);
}

void stPara::AppendWide(const uint16_t* chars, int32_t length)
{
    fChars.insert(fChars.end(), chars, chars + length);
}

int32_t stPara::ReadChar(uint16_t& ch, TypeSpec& spec)
{
    if (fReadPos >= static_cast<int32_t>(fChars.size())) return 0;
    // RewindChars resets only the position, so the run index is brought back here, on the first
    // read.
    if (fReadPos == 0) fReadRun = 0;
    while (fReadRun + 1 < fRuns.size() && fRuns[fReadRun + 1].first <= fReadPos) ++fReadRun;
    ch = fChars[static_cast<size_t>(fReadPos)];
    spec = fRuns.empty() ? TypeSpec() : fRuns[fReadRun].second;
    // Incremented before it is returned, so a successful read gives at least 1 and 0 can mean the
    // end.
    return ++fReadPos;
}

void stPara::Finish()
{
    if (fRuns.size() == 1) fRuns.front().second = fParaSpec;
    validate();
}

void stPara::validate() const
{
    scAssertText(fParaSpec.ptr() != nullptr, "paraspec_.ptr()");
    int32_t last = -1;
    for (const auto& run : fRuns) {
        // Starts must rise strictly, and a run may start at the very end, which is how
        // SetSpecAtEnd leaves it until characters follow.
        scAssertText(run.first > last && run.first <= static_cast<int32_t>(fChars.size()), "stPara::validate");
        last = run.first;
    }
}

stPara* stAppText::Current()
{
    return fCurrent >= 0 && fCurrent < static_cast<int32_t>(fParas.size()) ? &fParas[static_cast<size_t>(fCurrent)]
                                                                           : nullptr;
}

void stAppText::NewParagraph(const TypeSpec& spec)
{
    if (stPara* p = Current()) p->Finish();
    fParas.emplace_back(spec);
    fCurrent = static_cast<int32_t>(fParas.size()) - 1;
}

void stAppText::FinishLast()
{
    if (!fParas.empty()) fParas.back().Finish();
}

void stAppText::SetParagraphSpec(const TypeSpec& spec)
{
    if (stPara* p = Current()) p->SetParaSpec(spec);
}

void stAppText::AppendWide(const uint16_t* chars, int32_t length, const TypeSpec& spec)
{
    // Without a current paragraph the text is dropped. The spec goes first because the run starts
    // at the length before the new characters.
    if (stPara* p = Current()) {
        p->SetSpecAtEnd(spec);
        p->AppendWide(chars, length);
    }
}

void stAppText::AppendBytes(const uint8_t* bytes, int32_t length, const TypeSpec& spec)
{
    if (stPara* p = Current()) {
        p->SetSpecAtEnd(spec);
        p->AppendBytes(bytes, length);
    }
}

void stAppText::AppendChar(uint16_t ch, const TypeSpec& spec)
{
    if (stPara* p = Current()) {
        p->SetSpecAtEnd(spec);
        p->AppendChar(ch);
    }
}

int32_t stAppText::NextParagraph(TypeSpec& spec)
{
    if (fCurrent + 1 >= static_cast<int32_t>(fParas.size())) {
        // Parked one past the end, so Current() gives null and NextChar gives 0 until a rewind.
        fCurrent = static_cast<int32_t>(fParas.size());
        return -1;
    }
    ++fCurrent;
    stPara& p = fParas[static_cast<size_t>(fCurrent)];
    spec = p.ParaSpec();
    p.validate();
    return fCurrent;
}

int32_t stAppText::NextChar(uint16_t& ch, TypeSpec& spec)
{
    stPara* p = Current();
    return p ? p->ReadChar(ch, spec) : 0;
}

stPara* stAppText::RewindChars()
{
    stPara* p = Current();
    if (p) p->RewindChars();
    return p;
}

void stAppText::Reset()
{
    fParas.clear();
    fCurrent = -1;
}

int32_t stAppText::NextPara(std::u16string& text, TypeSpec& paraSpec, TypeSpec& charSpec)
{
    TypeSpec spec;
    if (NextParagraph(spec) < 0) return -1;
    const stPara& p = fParas[static_cast<size_t>(fCurrent)];
    text.assign(p.Chars().begin(), p.Chars().end());
    paraSpec = spec;
    charSpec = p.Runs().empty() ? spec : p.Runs().front().second;
    // Run 0 has already gone out as charSpec, so NextRun begins with run 1.
    fImportRun = 1;
    return fCurrent;
}

bool stAppText::NextRun(int32_t& start, TypeSpec& spec)
{
    const stPara* p = Current();
    if (!p || fImportRun >= p->Runs().size()) return false;
    start = p->Runs()[fImportRun].first;
    spec = p->Runs()[fImportRun].second;
    ++fImportRun;
    return true;
}

void AppendAppText(stAppText& to, stAppText& from)
{
    from.Rewind();
    TypeSpec spec;
    while (from.NextParagraph(spec) >= 0) {
        to.NewParagraph(spec);
        // NextParagraph leaves the paragraph's own read position alone; one read before would
        // otherwise resume where that reading stopped.
        from.RewindChars();
        uint16_t ch;
        TypeSpec s;
        while (from.NextChar(ch, s) > 0) to.AppendChar(ch, s);
    }
    from.Rewind();
}

stAppText* CreateAppText()
{
    return new (std::nothrow) stAppText();
}
