// Operations on a whole stream (a chain of paragraphs named by any of them).
#include "pagora/CT/SCSTREAM.h"

#include <string>
#include <vector>

#include <cstring>

#include "pagora/CT/SCCHREC.h"
#include "pagora/CT/SCCOLUMN.h"
#include "pagora/CT/SCPARAGR.h"
#include "pagora/CT/SCREFORM.h"
#include "pagora/CT/SCSELECT.h"
#include "pagora/Lib/SCGLOBAL.h"
#include "platform/base/CodePage.h"
#include "platform/base/Text.h"

namespace {

// Walks a chain of paragraphs from its head, whichever member the caller names, to copy it, turn
// it into text or spec lists, or apply such a list. New chains grow inside a ChainBuilder, which
// owns them until Release, so an exception midway deletes the partial result. Applying a list
// first checks it against the stream, then changes the paragraphs, and reformats once from the
// earliest change. The functions that return a status wrap the raising ones in SCGuard and test
// their pointers inside it.
const scContUnit* First(const scContUnit& any)
{
    return const_cast<scContUnit&>(any).FirstPara();
}

// Deletes a chain being built unless it was handed over.
struct ChainBuilder {
    // Doubles as the mark of ownership: while it is null the destructor has nothing to delete,
    // either because nothing was appended or because Release ran.
    scContUnit* first = nullptr;
    scContUnit* last = nullptr;
    ~ChainBuilder()
    {
        if (first) first->DeleteChain();
    }
    void Append(scContUnit* para)
    {
        // Linking behind last spares a walk down the chain for every paragraph added.
        if (last)
            para->InsertAfter(last);
        else
            first = para;
        last = para;
    }
    scContUnit* Release()
    {
        scContUnit* out = first;
        // Both must be cleared here, or the destructor would delete the chain just handed to the
        // caller.
        first = last = nullptr;
        return out;
    }
};

}  // namespace

scContUnit* SCCopyStream(const scContUnit& anyPara)
{
    ChainBuilder copy;
    for (const scContUnit* p = First(anyPara); p; p = p->GetNext()) copy.Append(p->CopyWhole());
    return copy.Release();
}

void SCExportStream(const scContUnit& anyPara, scAppText& text)
{
    text.Reset();
    for (const scContUnit* p = First(anyPara); p; p = p->GetNext()) {
        text.ParaSpec(p->GetDefinedSpec());
        scCharLock lock(p->GetCharArray());
        // Character i lies between offsets i and i + 1, and its spec is asked for at the offset
        // behind it: offset 1 for the first character, not 0.
        for (int32_t i = 0; i < p->GetContentSize(); ++i) text.Char(lock[i].character, p->SpecAtOffset(i + 1));
    }
}

scContUnit* SCImportStream(scAppText& text)
{
    ChainBuilder chain;
    std::u16string codes;
    TypeSpec paraSpec, charSpec;
    int32_t index = 0;
    // A negative answer means there are no more paragraphs; zero and above deliver one.
    while (text.NextPara(codes, paraSpec, charSpec) >= 0) {
        // The character spec stands in when the text object names no paragraph spec.
        auto* para = new scContUnit(paraSpec ? paraSpec : charSpec, nullptr, index++);
        // Appended before it is filled, so that the builder already owns the paragraph if an
        // insertion or a spec below raises.
        chain.Append(para);
        for (char16_t& c : codes)
            if (c == 0) c = u' ';  // code 0 only ends a paragraph
        if (!codes.empty()) {
            para->GetCharArray().Insert(codes, 0, 0);
            // The spec run keeps a length of its own, which has to match the characters before
            // specs are applied over them.
            para->GetSpecRun().SetContentSize(para->GetContentSize());
            // The first run, then each further one from where it starts.
            std::vector<std::pair<int32_t, TypeSpec>> runs{{0, charSpec}};
            int32_t start = 0;
            TypeSpec spec;
            // Only a start beyond the last one taken and inside the paragraph counts, which keeps
            // the list strictly rising. With 10 characters, the starts 4, 4, 2 and 12 add a single
            // run at 4.
            while (text.NextRun(start, spec))
                if (start > runs.back().first && start < para->GetContentSize()) runs.emplace_back(start, spec);
            for (size_t r = 0; r < runs.size(); ++r) {
                // A run ends where the next begins, the last one at the paragraph's end: starts 0
                // and 4 in 10 characters give 0-4 and 4-10.
                const int32_t end = r + 1 < runs.size() ? runs[r + 1].first : para->GetContentSize();
                // A run without a spec, or in the paragraph's own spec, needs no change, as the
                // paragraph was made with that spec.
                if (runs[r].second && runs[r].second != para->GetDefinedSpec())
                    para->ApplyCharSpec(runs[r].second, runs[r].first, end, false);
            }
        }
        para->Mark(scINVALID);
        // Reset so that a value NextPara leaves unset cannot carry over from the previous
        // paragraph.
        codes.clear();
        paraSpec = charSpec = TypeSpec();
    }
    return chain.Release();
}

void SCCollectCharSpecs(const scContUnit& anyPara, scSpecList& list)
{
    // The list remembers the first paragraph, and ParasOfList compares that pointer before the
    // list may be applied.
    list.SetStream(First(anyPara));
    for (const scContUnit* p = First(anyPara); p; p = p->GetNext()) p->CollectCharSpecs(list, 0, 0x7fffffff);
}

void SCCollectParaSpecs(const scContUnit& anyPara, scSpecList& list)
{
    list.SetStream(First(anyPara));
    // The number stored is GetParaIndex, while ParasOfList takes it as a position counted along
    // the chain. The two agree only while the paragraphs are numbered from 0 in chain order.
    for (const scContUnit* p = First(anyPara); p; p = p->GetNext())
        list.Append(scSpecSpan{p->GetParaIndex(), -1, p->GetDefinedSpec()});
}

namespace {

// The stream's paragraphs by index, for the items of a spec list; every
// item with a spec must name one of them.
std::vector<scContUnit*> ParasOfList(scContUnit& anyPara, const scSpecList& list, const char* check)
{
    scContUnit* first = anyPara.FirstPara();
    // Compares first paragraphs by pointer, so a list is also refused once a different paragraph
    // has become the first of its stream.
    scAssertText(first == list.GetStream(), check);
    std::vector<scContUnit*> paras;
    for (scContUnit* p = first; p; p = p->GetNext()) paras.push_back(p);
    // The whole list is checked before a caller changes anything, so a bad item late in the list
    // cannot leave earlier ones applied. With three paragraphs, fStart -1 or 3 raises. Items
    // without a spec may hold any index, since the callers skip them too.
    for (uint32_t i = 0; i < list.NumItems(); ++i)
        if (list[i].fSpec && (list[i].fStart < 0 || static_cast<size_t>(list[i].fStart) >= paras.size()))
            SCRaise(eBadArgument);
    return paras;
}

// The reformat after specs were applied: from the earliest paragraph changed,
// in the column of the first changed paragraph (in list order) that has lines.
void ReformatChanged(scContUnit* earliest, scContUnit* firstWithLines, scColumnInfoList* info)
{
    if (!earliest) return;
    // Stays null when no changed paragraph has lines; the flow is then searched for from the
    // stream's first paragraph.
    scColumn* column = firstWithLines ? firstWithLines->GetFirstline()->GetColumn() : nullptr;
    // the reformat may free the lines the selection points at
    scColumn* flow = column ? column : scColumn::FindFlow(earliest->FirstPara());
    if (scSelection* selection = flow ? flow->GetSelection() : nullptr)
        selection->fMark.fLine = selection->fPoint.fLine = nullptr;
    ReformatStream(column, earliest, kTicksUnlimited, info);
    scSelection* selection = column ? SCFlowSelection(column) : flow ? flow->GetSelection() : nullptr;
    // Both ends of the selection hold null lines since before the reformat; this gives them lines
    // of the new layout.
    if (selection) selection->UpdateEnds();
}

// Gathers what ReformatChanged needs during one pass over a list. The two paragraphs can differ:
// items naming paragraphs 5 and then 2, both with lines, give earliest 2 but firstWithLines 5.
struct ChangedParas {
    scContUnit* earliest = nullptr;
    int32_t earliestIndex = 0;
    scContUnit* firstWithLines = nullptr;
    void Add(scContUnit* para, int32_t index)
    {
        if (!earliest || index < earliestIndex) earliest = para, earliestIndex = index;
        if (!firstWithLines && para->GetFirstline()) firstWithLines = para;
    }
};

}  // namespace

void SCApplyCharSpecs(scContUnit& anyPara, const scSpecList& list, scColumnInfoList* info)
{
    const std::vector<scContUnit*> paras = ParasOfList(anyPara, list, "str == csList.GetStream()");
    ChangedParas changed;
    for (uint32_t i = 0; i < list.NumItems(); ++i) {
        const scSpecSpan& item = list[i];
        if (!item.fSpec) continue;
        scContUnit* para = paras[static_cast<size_t>(item.fStart)];
        // In a character list fEnd is the offset where the item's spec begins. It reaches to the
        // next item of the same paragraph, even one without a spec, or else to the paragraph's
        // end: items at offsets 0 and 6 of one paragraph cover 0-6 and 6 to the end.
        const bool nextInPara = i + 1 < list.NumItems() && list[i + 1].fStart == item.fStart;
        const int32_t end = nextInPara ? list[i + 1].fEnd : 0x7fffffff;
        para->ApplyCharSpec(item.fSpec, item.fEnd, end, false, true);
        changed.Add(para, item.fStart);
    }
    ReformatChanged(changed.earliest, changed.firstWithLines, info);
}

void SCApplyParaSpecs(scContUnit& anyPara, const scSpecList& list, scColumnInfoList* info)
{
    const std::vector<scContUnit*> paras = ParasOfList(anyPara, list, "str == cslist.GetStream()");
    ChangedParas changed;
    for (uint32_t i = 0; i < list.NumItems(); ++i) {
        const scSpecSpan& item = list[i];
        if (!item.fSpec) continue;
        scContUnit* para = paras[static_cast<size_t>(item.fStart)];
        // Paragraph items use only fStart and fSpec; their fEnd is not read.
        para->SetDefinedSpec(item.fSpec);
        changed.Add(para, item.fStart);
    }
    ReformatChanged(changed.earliest, changed.firstWithLines, info);
}

void SCStreamToHandle(const scContUnit& anyPara, scGlobalHandle& block, bool finalLineFeed, scTextCoding coding)
{
    std::string text;
    // Merely a reservation: one byte per character, one per line feed and one for the closing
    // zero. For UTF-8 the string is assigned from the conversion instead.
    size_t needed = 1;
    for (const scContUnit* p = First(anyPara); p; p = p->GetNext())
        needed += static_cast<size_t>(p->GetContentSize()) + 1;
    text.reserve(needed);
    std::u16string codes;
    for (const scContUnit* p = First(anyPara); p; p = p->GetNext())
        p->WriteText(
            [&text, &codes, coding](uint16_t code) {
                // UTF-8 is converted in one go after the walk, because a surrogate pair arrives as
                // two codes that form one character only together.
                if (coding == scTextCoding::utf8) {
                    codes.push_back(static_cast<char16_t>(code));
                    return;
                }
                // The fallback for codes without a byte. Below 0x80 and from 0xa0 to 0xff the code
                // is its own byte, so 0xe9 stays 0xe9; 0x80 to 0x9f keep the '?', and higher codes
                // are looked up.
                unsigned char byte = '?';
                if (code < 0x80 || (code >= 0xa0 && code < 0x100))
                    byte = static_cast<unsigned char>(code);
                else if (code >= 0x100)
                    CodePageByte(code, CodePage::Cp1252, byte);
                text.push_back(static_cast<char>(byte));
            },
            p->GetNext() != nullptr || finalLineFeed);
    if (coding == scTextCoding::utf8) text = Utf16ToUtf8(codes);
    text.push_back('\0');
    // The block is first touched here, after the text is complete, so a failure while gathering or
    // converting leaves its old content. The new size counts the zero byte.
    if (block.Resize(text.size()) != 0) SCRaise(eMemoryError);
    std::memcpy(block.Lock(), text.data(), text.size());
    block.Unlock();
}

scContUnit* SCStreamFromHandle(scGlobalHandle& block, const TypeSpec& spec, scTextCoding coding)
{
    std::u16string text;
    {
        const auto* bytes = static_cast<const unsigned char*>(block.Lock());
        const size_t size = block.Size();
        // A block without a zero byte is read up to its size and no further.
        size_t length = 0;
        while (length < size && bytes[length] != 0) ++length;
        if (coding == scTextCoding::utf8)
            text = Utf8ToUtf16(std::string_view(reinterpret_cast<const char*>(bytes), length));
        else
            for (size_t i = 0; i < length; ++i)
                text.push_back(static_cast<char16_t>(CodePageCharacter(bytes[i], CodePage::Cp1252)));
        block.Unlock();
    }
    ChainBuilder chain;
    int32_t index = 0;
    size_t at = 0;
    for (;;) {
        // When no line feed is left, find returns npos and min turns it into the text's length, so
        // the last line needs no case of its own.
        const size_t end = std::min(text.find(u'\n', at), text.size());
        std::u16string line;
        for (size_t i = at; i < end; ++i) {
            const char16_t c = text[i];
            if (c < 256 && scCharClass[c] == 0) continue;  // control codes are dropped, as in any plain-text read
            line.push_back(c);
        }
        auto* para = new scContUnit(spec, nullptr, index++);
        chain.Append(para);
        if (!line.empty()) {
            para->GetCharArray().Insert(line, 0, 0);
            para->GetSpecRun().SetContentSize(para->GetContentSize());
        }
        para->Mark(scINVALID);
        // Tested after the paragraph is made, so empty text gives one empty paragraph, and "a"
        // with a line feed gives "a" and an empty one. Text written with finalLineFeed therefore
        // comes back one paragraph longer.
        if (end >= text.size()) break;
        at = end + 1;
    }
    return chain.Release();
}

status SCObjectToHandle(scObject* object, scGlobalHandle* block, scTextCoding coding)
{
    return SCGuard([&] {
        if (!object || !block) SCRaise(eBadArgument);
        const scContUnit* stream = nullptr;
        // The class must be tested before the cast, since both kinds arrive as a plain scObject.
        if (object->IsKindOf(scColumn::sClassInfo))
            stream = static_cast<scColumn*>(object)->GetStream();
        else if (object->IsKindOf(scContUnit::sClassInfo))
            stream = static_cast<scContUnit*>(object);
        else
            SCRaise(eWrongClass);
        if (!stream) SCRaise(eNothingToDo);
        SCStreamToHandle(*stream, *block, false, coding);
    });
}

status SCObjectFromHandle(scContUnit*& stream, scGlobalHandle* block, const TypeSpec& spec, scTextCoding coding)
{
    scContUnit* made = nullptr;
    const status result = SCGuard([&] {
        if (!block || !block->HasBlock()) SCRaise(eBadArgument);
        made = SCStreamFromHandle(*block, spec, coding);
    });
    // On failure the caller's stream keeps its old value, whereas SCStreamCopy sets its result to
    // null first.
    if (result == eNoError) stream = made;
    return result;
}

status SCStreamCopy(const scContUnit* stream, scContUnit*& copy)
{
    copy = nullptr;
    scContUnit* made = nullptr;
    const status result = SCGuard([&] {
        if (!stream) SCRaise(eBadArgument);
        made = SCCopyStream(*stream);
    });
    if (result == eNoError) copy = made;
    return result;
}

status SCStreamExport(const scContUnit* stream, scAppText* text)
{
    return SCGuard([&] {
        if (!stream || !text) SCRaise(eBadArgument);
        SCExportStream(*stream, *text);
    });
}

status SCStreamGetCharSpecs(const scContUnit* stream, scSpecList& list)
{
    return SCGuard([&] {
        if (!stream) SCRaise(eBadArgument);
        SCCollectCharSpecs(*stream, list);
    });
}

status SCStreamGetParaSpecs(const scContUnit* stream, scSpecList& list)
{
    return SCGuard([&] {
        if (!stream) SCRaise(eBadArgument);
        SCCollectParaSpecs(*stream, list);
    });
}

status SCStreamApplyCharSpecs(scContUnit* stream, const scSpecList& list, scColumnInfoList* redisplay)
{
    // An error from the list checks means nothing was changed. One raised later, while applying or
    // reformatting, can leave specs already set, as nothing here takes them back.
    return SCGuard([&] {
        if (!stream) SCRaise(eBadArgument);
        SCApplyCharSpecs(*stream, list, redisplay);
    });
}

status SCStreamApplyParaSpecs(scContUnit* stream, const scSpecList& list, scColumnInfoList* redisplay)
{
    return SCGuard([&] {
        if (!stream) SCRaise(eBadArgument);
        SCApplyParaSpecs(*stream, list, redisplay);
    });
}
