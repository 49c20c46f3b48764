#pragma once
// CBStory (kind 5): one flow of styled text (the engine's stream) and the
// ordered ids of the text frames it runs through, first to last. Frames and
// stories refer to each other by id; a frame answers its engine column.
//
// Record after the object header: frame count N, N frame ids, text length L,
// then L bytes of the engine's object chain for the stream (0 without text).
// The chain passes through memory, never a temporary file. Storing fails
// with an archive error when the engine cannot write the stream (a story that
// would never read back is not stored). Loading with the archive's document
// keeping no text consumes the L bytes and leaves the story without a stream;
// a chain the engine cannot read, or whose specs the current spec manager
// does not know, costs the story its text (with a message), not the document.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "pagora/CT/SCCOLUMN.h"
#include "pagora/CT/SCSEARCH.h"
#include "pagora/CT/SCWORDIT.h"
#include "pagora/CT/SCSPECRN.h"
#include "pagora/layout/BObject.h"
#include "pagora/text/StoryFormat.h"
#include "platform/win/WinTypes.h"

class scAppText;
class scColumnInfoList;
class CBSpecAttr;
class CBSpecManager;
class CBTabList;
class CBTextSelection;

// A text frame as the story sees it: its id and its engine column, whose
// application object is the frame itself (as a CBTextFrame pointer).
class CBTextFrame {
public:
    virtual ~CBTextFrame() = default;
    virtual DWORD GetFrameId() const = 0;
    virtual scColumn* GetFrameColumn() const = 0;
};

// Where a match or a checked word lies: the story, the text box holding its
// start, and its start and end as paragraph numbers and offsets.
struct CBFoundRange {
    DWORD storyId = 0;
    DWORD boxId = 0;
    int32_t startPara = 0, startOffset = 0, endPara = 0, endOffset = 0;
};

class CBStory : public CBObject {
    DECLARE_SERIAL(CBStory)
public:
    CBStory();
    ~CBStory() override;  // the stream stays: ClearStream first to delete it
    CBStory(const CBStory&) = delete;
    CBStory& operator=(const CBStory&) = delete;

    DWORD GetFirstFrame() const { return m_frames.empty() ? 0 : m_frames.front(); }
    DWORD GetLastFrame() const { return m_frames.empty() ? 0 : m_frames.back(); }
    DWORD GetNextFrame(DWORD frame) const;
    DWORD GetPrevFrame(DWORD frame) const;
    BOOL IsSoleFrame(DWORD frame) const
    {
        return !m_frames.empty() && m_frames.front() == frame && m_frames.back() == frame;
    }
    // With no frames the new id becomes the only one; else existing 0 means
    // the end (after) or the head (before); 0 when the existing id is not there.
    BOOL InsertFrameAfter(DWORD existing, DWORD frame);
    BOOL InsertFrameBefore(DWORD existing, DWORD frame);
    BOOL RemoveFrame(DWORD frame);
    const std::vector<DWORD>& Frames() const { return m_frames; }

    // A new empty stream with the spec in the frame's column (the story's
    // first frame, or its only one when it has none); -1 in the status for
    // another frame, else the engine's status on failure.
    virtual BOOL NewStream(CBTextFrame& frame, TypeSpec spec, int32_t* status = nullptr);
    BOOL ClearStream(scColumnInfoList* redisplay);
    BOOL CopyStream(const CBStory& other);
    BOOL CopyStreamFrom(const CBStory& other, CBTextFrame& frame);
    BOOL SetParaSpecRuns(const scSpecList& runs, scColumnInfoList* redisplay);
    BOOL SetCharSpecRuns(const scSpecList& runs, scColumnInfoList* redisplay);
    scContUnit* GetStream() const { return m_stream; }
    // Text read from a file belongs to the story until a box shows it; a
    // story deleted before then (a load that failed, a story no box takes)
    // frees it. The layout tells the story once a box has taken it.
    void TextShown() { m_streamLoose = false; }
    // The story takes the text its first frame's column holds (text built
    // there by the engine); FALSE when the frame is not its first or holds none.
    BOOL AdoptColumnStream(CBTextFrame& frame);
    // A stream no box shows (text on its way in from another document, to be
    // moved onto this document's styles and pasted), freed with the story.
    void HoldStream(scContUnit* stream);
    // The stream held, which the caller takes over: the story holds none then.
    scContUnit* TakeStream();
    // The named spec at or above a spec (FindStyleSpec).
    static TypeSpec GetSpecStyle(TypeSpec spec);

    // The selection that edits the story, none to end editing; a selection
    // in another stream leaves the story without an editor.
    void SetEditor(CBTextSelection* editor);
    CBTextSelection* GetEditor() const { return m_editor; }
    // Symbol characters ("UserSet") give what is typed after them no spec of
    // their own: after one, the next character takes the spec of the text
    // before the symbols (the style of the first symbol at the story's start);
    // elsewhere the insertion spec is none and typing takes the engine's spec.
    void RefreshInsertionSpec();
    const TypeSpec& InsertionSpec() const { return m_insertionSpec; }
    // The spec to type with at the editor's selection; none without an editor.
    TypeSpec GetInsertionSpec();


    // --- formatting the selected text (StoryFormat.cpp). Without an editor
    // the readers answer -1 (or leave the record) and the setters do nothing.
    // Each change derives new specs for the affected runs from the runs' own
    // (character runs from their style, paragraph specs from themselves) and
    // writes them back, which recomposes; at a caret a character change goes
    // to the insertion spec, for the next typed character. An undo record,
    // when given, gets the runs before and after; redisplay gets what to draw.
    intptr_t GetParagraphAttribute(int code);  // CBParaAttrCode; -1 mixed
    intptr_t GetCharAttribute(int code);       // CBCharAttrCode; -1 mixed (code 0: none)
    // Several character codes read in one pass, each as GetCharAttribute reads it.
    void ReadCharAttributes(const int* codes, int count, intptr_t* values);
    void GetParagraphFormat(CBParaFormat& format);
    void GetCharFormat(CBCharFormat& format);
    // The font of the selected text, symbols reported as "Nesbrik Symbols"; empty when mixed.
    std::string GetFontName();
    // Tab stops the selected paragraphs share; the interval stays -1 when they differ.
    void GetTabs(int32_t& interval, CBTabList& tabs);

    BOOL SetParagraphFormat(const CBParaFormat& format, CBTextUndoRecord* undo, scColumnInfoList* redisplay);
    // The face may carry a prefix closed by "}" ("x}Serif" sets "Serif").
    BOOL SetCharFormat(const CBCharFormat& format, const std::string& face, CBCharUndoRecord* undo,
                       scColumnInfoList* redisplay);
    void SetAlignment(int32_t alignment, CBParaUndoRecord* undo, scColumnInfoList* redisplay);
    void SetLineSpacing(int32_t mode, int32_t extraLeading, CBCharUndoRecord* undo, scColumnInfoList* redisplay);
    void SetTabs(int32_t interval, const CBTabList& tabs, CBParaUndoRecord* undo, scColumnInfoList* redisplay);
    void SetBullet(uint8_t character, CBParaUndoRecord* undo, scColumnInfoList* redisplay);
    void SetBold(int on, CBCharUndoRecord* undo, scColumnInfoList* redisplay);
    void SetItalic(int on, CBCharUndoRecord* undo, scColumnInfoList* redisplay);
    void SetUnderline(int on, CBCharUndoRecord* undo, scColumnInfoList* redisplay);
    void SetColour(int32_t colour, CBCharUndoRecord* undo, scColumnInfoList* redisplay);
    void SetFont(const std::string& face, CBCharUndoRecord* undo, scColumnInfoList* redisplay);
    void SetSize(int32_t size, CBCharUndoRecord* undo, scColumnInfoList* redisplay);
    // The spec's values and the size, derived from the spec (needs no editor).
    static TypeSpec DeriveSizedSpec(const TypeSpec& spec, int32_t size);
    // The change steps every setter ends in.
    void ApplyCharAttrs(const std::vector<CBSpecAttr*>& attrs, CBCharUndoRecord* undo, scColumnInfoList* redisplay);
    void ApplyParaAttrs(const std::vector<CBSpecAttr*>& attrs, CBParaUndoRecord* undo, scColumnInfoList* redisplay);
    // Undo and redo: the record's runs (and insertion spec) before or after
    // written back; FALSE when the engine refuses them.
    BOOL WriteBack(const CBCharUndoRecord& record, bool before, scColumnInfoList* redisplay);
    BOOL WriteBack(const CBParaUndoRecord& record, bool before, scColumnInfoList* redisplay);
    BOOL WriteBack(const CBTextUndoRecord& record, bool before, scColumnInfoList* redisplay);

    // --- styles and drop capitals (StoryStyles.cpp)
    // The style number of the selected paragraphs; -1 when they differ.
    int GetStyleIndex();
    // The style over whole paragraphs, keeping (each when on) the characters'
    // own settings, their leading and the paragraphs' own settings.
    void ApplyStyle(const TypeSpec& style, int keepChars, int keepLeading, int keepParas, CBTextUndoRecord* undo,
                    scColumnInfoList* redisplay);
    void ApplyParaStyle(const TypeSpec& style, int keepIndents, int keepRest, CBParaUndoRecord* undo,
                        scColumnInfoList* redisplay);
    void ApplyCharStyle(const TypeSpec& style, int keepChars, int keepLeading, CBCharUndoRecord* undo,
                        scColumnInfoList* redisplay);
    // Local formatting removed: of the selected paragraphs, or of the whole stream.
    void RevertToStyle(CBTextUndoRecord* undo, scColumnInfoList* redisplay, BOOL wholeStream);
    // The whole stream onto the manager's styles of the same numbers; the
    // first paragraph onto firstStyle when one is given.
    void RebaseStyles(CBSpecManager& manager, const TypeSpec& firstStyle);
    // Drop capitals of n lines (0 removes them; -1 refreshes those there are)
    // in the look of each paragraph's first character.
    void UpdateDropCaps(int32_t lines, CBParaUndoRecord* undo, scColumnInfoList* redisplay, BOOL wholeStream);

    // --- text in and out (StoryTransfer.cpp); texts are UTF-8
    // A typed character (any code the engine carries; 13 breaks the paragraph).
    BOOL TypeChar(uint16_t character, scColumnInfoList* redisplay);
    BOOL InsertSymbol(uint16_t character, scColumnInfoList* redisplay);
    void InsertRule(int32_t weight, scColumnInfoList* redisplay);  // weight in points
    void InsertPageNumber(scColumnInfoList* redisplay);
    BOOL InsertText(const std::string& text, scColumnInfoList* redisplay);
    BOOL PasteScrap(const scContUnit* stream, scColumnInfoList* redisplay);
    // The same with a stream no box shows, taken by the story (pasted, or deleted when the paste fails).
    BOOL PasteTakenScrap(scContUnit* stream, scColumnInfoList* redisplay);
    BOOL PasteAppText(scAppText& text, scColumnInfoList* redisplay);
    BOOL CutSelection(scContUnit*& stream, scColumnInfoList* redisplay);
    BOOL CopySelection(scContUnit*& stream);
    BOOL GetSelectedText(std::string& text);
    // A movable, zero-filled global block holding the selected text, or the
    // whole story's without an editor, as UTF-8 ended by a zero (what the
    // clipboard's CF_TEXT takes); none on failure.
    HGLOBAL CopyTextToGlobal();
    // The selection, or the whole story without an editor, to an application text.
    BOOL CopyToScrap(scAppText& text);

    void Serialize(CArchive& ar) override;

    // Search and replace (texts in UTF-8, of any length). A new text or any
    // change of the options starts the search again; with whole words only,
    // matches inside a word are passed over.
    void SetSearchText(const std::string& text, BOOL wholeWord, BOOL matchCase, int unused = 0);
    // Only matches lying wholly inside the range count (none: the whole
    // story); its end follows the replacements made inside it. A new range
    // starts the search again.
    void SetSearchLimit(const CBFoundRange* limit);
    int HasSearchMatch(scSelection& match) const;
    int FindNextMatch();
    BOOL FindNext(CBFoundRange& range) const;
    // The current match replaced; the text it held out (for undo).
    BOOL SetReplaceText(const std::string& text, std::string* replaced = nullptr);
    // The characters of a paragraph (by number) from offset, length of them,
    // replaced by text, which they keep the spec of; the old characters out.
    // FALSE, nothing changed, when the paragraph or the range is not there.
    BOOL ReplaceChars(int32_t para, int32_t offset, int32_t length, const std::string& text, std::string* replaced);
    void EndSearch();
    // The spelling pass: each word in turn ("" for an empty one); 0 at the
    // end. Over the whole story, or only the words of a range of it.
    void StartSpellCheck(const scSelection* range = nullptr);
    int NextWordToCheck(std::string& word);
    BOOL ReplaceWord(const std::string& correction);
    BOOL SelectCheckedWord(CBFoundRange& range) const;
    // The words of a range of the story (an engine selection in its text),
    // else of the whole story.
    int CountWords(const scSelection* range = nullptr) const;

private:
    // The insertion spec, or the character spec at the selection's start.
    TypeSpec CurrentCharSpec();
    // The runs of the selection, or of the whole stream without an editor or when asked.
    // Room for that many items first, so the engine's appends need not regrow the list.
    scSpecList SelectedCharRuns(bool whole = false, uint32_t room = 0);
    scSpecList SelectedParaRuns(bool whole = false);
    // Room for the character runs of the selected paragraphs (0 without an editor).
    uint32_t RoomForSelection();
    // Each run's spec (each distinct spec once) replaced by what derive makes
    // of it, the runs written back and noted before and after in the record.
    using SpecDeriver = std::function<TypeSpec(const TypeSpec&)>;
    void RederiveCharRuns(const SpecDeriver& derive, CBCharUndoRecord* undo, scColumnInfoList* redisplay);
    void RederiveParaRuns(scContUnit* stream, const SpecDeriver& derive, CBParaUndoRecord* undo,
                          scColumnInfoList* redisplay);
    void FillRange(const scTextLocation& start, const scTextLocation& end, CBFoundRange& range) const;
    bool IsWholeWord(const scSelection& match) const;

    scContUnit* m_stream = nullptr;
    bool m_streamLoose = false;  // read, and not yet shown by any box
    CBTextSelection* m_editor = nullptr;
    std::vector<DWORD> m_frames;
    TypeSpec m_insertionSpec;
    std::unique_ptr<scStreamSearch> m_search;
    std::string m_searchString;
    int m_searchOptions = -1;
    bool m_wholeWord = false;
    bool m_limited = false;
    CBFoundRange m_limit;
    std::unique_ptr<scWordIterator> m_words;
    std::unique_ptr<scParaWordIterator> m_currentWord;
    bool m_haveMatch = false;
};
