#pragma once
// CBTextTool: the layout view's text tool (kind 4). It edits the text of one
// text box at a time through a CBTextSelection on the story's engine
// selection: typed characters and keys (TextToolKeys.cpp), clicks,
// double-clicks, drags, the cursor and the context menu (TextToolMouse.cpp),
// the formatting commands (TextToolFormat.cpp), and here its life: activation,
// editing a box, switching boxes along the story, the highlight and the caret.
//
// Every change is one undo action in the document's list, which the tool
// clears first, so at most one text action is there. A run of typed
// characters is one action ("&Undo Typing"); any key, click or command with
// its own action ends the run.
//
// The highlight on the screen is the drawn range: an update inverts only
// the difference between it and the current range (the engine inverts what
// it is asked to redraw), and the caret of an empty range is the window's
// system caret, two pixels wide. A paint of the edited box's page resets the
// drawn range and draws the highlight afresh.
//
// While the left button is held after a press in text, a 100 ms window timer
// (id 3) keeps the drag going outside the window (TextToolTimerProc); the
// tool is its only target and clears it at the button's release and at
// deactivation.

#include "pagora/app/MouseTool.h"
#include "pagora/text/TextDrawing.h"
#include "pagora/text/TextSelection.h"

#include <ctime>
#include <functional>
#include <string>

class CBDataSource;
class CBStory;
class CBTextSlab;
class CBUndoAction;
class CBPubDoc;
class scColumnInfoList;
struct CBCharFormat;
struct CBParaFormat;
struct CBFoundRange;
struct CBTextUndoRecord;
struct CBCharUndoRecord;
struct CBParaUndoRecord;
class CBTabList;
class CFile;

// Where the current run of typing began and where it has come to; a new run
// begins (with a new undo action) at the next character when newRun is set.
struct CBTypingState {
    scTextLocation runStart;
    scTextLocation runEnd;
    BOOL newRun = TRUE;
};

// Message numbers of the text tool's boxes.
constexpr UINT IDS_BOX_TOO_SMALL = 3061, IDS_STORY_NOT_HERE = 3062, IDS_SELECTION_FAILED = 3063,
               IDS_STORY_INIT_FAILED = 3064, IDS_HEADER_FONT_TOO_LARGE = 3078, IDS_TEXT_NOT_VIEWABLE = 3080;
// The commands of the text tool's context menu and the view's text commands.
constexpr UINT ID_EDIT_DELETE = 32779, ID_TEXT_SETTINGS = 32771, ID_PARAGRAPH_SETTINGS = 32867, ID_STYLE_FIRST = 32992,
               ID_STYLE_LAST = 33001, ID_STYLE_REVERT = 33007, ID_INSERT_PAGE_NUMBER = 32894, ID_INSERT_DATE = 32895,
               ID_INSERT_SYMBOL = 32805, ID_EXIT_TEXT_EDITING = 32896, ID_EDIT_SELECT_ALL_TEXT = 57642,
               ID_TEXT_BOLD = 32925, ID_TEXT_ITALIC = 32926, ID_TEXT_UNDERLINE = 32927, ID_JUSTIFY_FIRST = 32929,
               ID_JUSTIFY_LAST = 32932, ID_SPACING_FIRST = 32933, ID_SPACING_LAST = 32935, ID_DROP_CAP_NONE = 33008,
               ID_DROP_CAP_2 = 32882, ID_DROP_CAP_4 = 32884, ID_BULLET_CIRCLE = 32886, ID_BULLET_DIAMOND = 32888,
               ID_BULLET_NONE = 33017, ID_RULE_THIN = 32889, ID_RULE_THICK = 32891, ID_IMPORT_TEXT = 32917;
// Bold, Italic, Underline (32925-32927), the justifications and the line spacings.
constexpr UINT ID_TEXT_COMMANDS_FIRST = ID_TEXT_BOLD, ID_TEXT_COMMANDS_LAST = ID_SPACING_LAST;
constexpr UINT kTextDragTimer = 3;

void RegisterTextToolStrings();
// The date as Insert Date puts it: the preference's picture (1 MM/dd/yy,
// 2 dd/MM/yy, 3 "MMMM d, yyyy", 4 "d MMMM yyyy", 5 yyyy, 6 MMMM, 7 the day's
// name, else the short date) in English, a blank before and after.
std::string FormatInsertedDate(std::time_t when, int format);

class CBTextTool : public CBMouseTool {
public:
    CBTextTool();
    ~CBTextTool() override;
    int GetToolKind() override { return toolText; }

    // ---- the tool interface
    int OnChar(UINT character, UINT repeat, UINT flags) override;
    int OnKeyDown(UINT key, UINT repeat, UINT flags) override;
    int OnLButtonDblClk(UINT flags, int x, int y) override;
    int OnLButtonDown(UINT flags, int x, int y) override;
    int OnLButtonUp(UINT flags, int x, int y) override;
    int OnMouseMove(UINT flags, int x, int y) override;
    int OnContextMenu(CWnd* window, int x, int y) override;
    int OnSetCursor(CWnd* window, UINT hitTest, UINT message) override;
    void OnKillFocus(CWnd* window) override;
    void OnSetFocus(CWnd* window) override;
    BOOL Activate(CPubView* v) override;
    BOOL Deactivate() override;
    // The edited box's text drawn on its page, and the highlight afresh.
    void Draw(CBDrawDC* dc, DWORD pageId) override;
    int CanCut() override { return CanCutCopy(); }
    // The caret's character, or the box's text rectangle for a range (page units).
    CRect& GetBounds(CRect& out) override;
    void ResetCaret();
    int CanCutCopy();

    // ---- editing a box
    // Editing begins in the box with the caret at a device point; at (0, 0)
    // the caret goes to the box's top. Back to the select tool on failure.
    BOOL ActivateAt(CBTextSlab* slab, int x, int y);
    // keepUndo: moving to another box leaves the undo list as it is (the
    // steps there need no selection of the tool).
    BOOL BeginEditInSlab(CBTextSlab* slab, int x, int y, BOOL keepUndo = FALSE);
    void ExitToSelectTool();
    CBTextSlab* TextSlabAtPoint(int x, int y);
    void SwitchToSlab(CBTextSlab* slab);
    // A rectangle of the box (its column's coordinates) inflated by 40, or
    // the whole box (bounds inflated by 20) when rect is none or the box is turned.
    void InvalidateSlab(CBTextSlab* slab, const CRect* rect);
    void UpdateHighlight(CDC* dc = nullptr);
    void ClearHighlight();

    // ---- keys and typing
    void DeleteSelection(BOOL word);
    void Backspace(BOOL word);
    void PageKey(BOOL up);
    BOOL ApplyDamage(const scColumnInfoList& list);
    void GrowLastFrame();
    void ScrollIntoView(const scTextLocation& a, const scTextLocation& b, BOOL force);
    void ScrollRectIntoView(CRect rect, CBTextSlab* slab, BOOL force);
    void BeginTyping();
    void RecordTyping(scContUnit* replaced);
    // Clears the undo list, starts a new typing run and adds the action.
    void RecordUndo(CBUndoAction* action);

    // ---- the clipboard and text from files (TextToolClipboard.cpp)
    // Cut (cut 1) or Copy: the selected text on the clipboard in the private
    // format, RTF and CF_TEXT; TRUE when the clipboard was set.
    BOOL CutCopy(BOOL cut);
    // The clipboard's text at the selection: the private format, else RTF,
    // else plain text (carriage returns dropped); one "&Undo Paste" action.
    BOOL Paste();
    // Whether the clipboard offers the private format, RTF or text.
    int CanPaste() override;
    // The private data read and pasted at the selection, selected; the
    // redisplay gets what to draw.
    BOOL PastePrivate(const void* bytes, std::size_t size, scColumnInfoList& redisplay);
    // The same from the text this program still holds on the clipboard, when
    // its specs are this document's; FALSE when it holds none for them.
    BOOL PasteOwnCopy(const CBDataSource& source, scColumnInfoList& redisplay);
    // RTF read through the text interchange and pasted at the selection in
    // the style there, its own formatting on top; FALSE (the story as it
    // was) when the RTF cannot be read.
    BOOL PasteRTF(CFile& file, scColumnInfoList& redisplay);
    // An RTF file (beginning "{\rtf") or a text file (UTF-8 when valid, else
    // code page 1252) inserted at the selection, one "&Undo Paste" action.
    BOOL ImportFile(const char* path);
    BOOL ImportText(const char* path);
    UINT PrivateFormat() const { return m_privateFormat; }

    // ---- insertions (TextToolInsert.cpp), each one action; a selected
    // range is replaced. The date in the preferences' format (the program's
    // clock); the caret ends past a page-number field; a separator line of
    // 1, 2 or 3 points; a quotation ("&Undo Paste").
    BOOL InsertDate();
    BOOL InsertPageNumber();
    BOOL InsertSymbol(uint16_t character);
    BOOL InsertRule(int32_t weight);
    BOOL InsertQuote(const std::string& text);
    // A found range selected and shown, the box that holds its start edited
    // (box id 0: the story's first); FALSE, the tool as it was, when its
    // story has no text or the box is gone. keepUndo as BeginEditInSlab.
    BOOL ShowFoundRange(const CBFoundRange& range, BOOL keepUndo = FALSE);
    UINT RtfFormat() const { return m_rtfFormat; }
    // The words of the selected text (0 without a story).
    int CountSelectedWords() const;

    // ---- formatting (each records one action)
    void GetParagraphFormat(CBParaFormat& format);
    void GetCharFormat(CBCharFormat& format);
    int GetStyleIndex();
    void SelectAll();
    void ParagraphSettings(const CBParaFormat& format);
    void TextSettings(const CBCharFormat& format);
    void ToggleBold(BOOL on);
    void ToggleItalic(BOOL on);
    void ToggleUnderline(BOOL on);
    void SetFont(const char* face);
    void SetSize(int32_t size);
    void SetColor(int32_t colour);
    void SetLineSpacing(int32_t mode);
    void SetJustification(int32_t alignment);
    void ApplyStyle(int style);
    void RevertStyle();
    void SetDropCap(int lines);
    void SetBullet(int character);
    void SetTabs(int32_t interval, const CBTabList& tabs);

    CBTextSlab* GetSlab() const { return m_slab; }
    CBStory* GetStory() const { return m_story; }
    CBTextSelection* GetSelection() const { return m_selection; }
    CBCaret* GetCaret() const { return m_caret; }
    CBTypingState* GetTyping() const { return m_typing; }
    int GetMouseState() const { return m_mouseState; }
    const scTextLocation& DrawnStart() const { return m_drawnStart; }
    const scTextLocation& DrawnEnd() const { return m_drawnEnd; }
    // The program's text tool that a held button drags for (timer 3), or none.
    static CBTextTool* DragTarget();

private:
    CBPubDoc* Document() const;
    // A pasted story moved onto the document's styles and pasted at the
    // selection, selected, the drop capitals at both joins brought in line.
    BOOL PasteStory(CBStory& pasted, scColumnInfoList& redisplay);
    void ResetDrawn();
    void ShowCaretIfCaret();
    // The common end of every handled key.
    void AfterKey(const scTextLocation& startBefore);
    // A device point in the slab's column coordinates (edit scroll added for the edited slab).
    scMuPoint ColumnPoint(CBTextSlab* slab, int x, int y);
    void RemoveSelected(uint16_t key, scColumnInfoList& redisplay);
    void StartDrag();
    void StopDragTimer();
    void SendMessageBox(UINT id);
    // One formatting command: the action made, the change, the damage, the record.
    void Format(UINT undoId, UINT redoId, bool paragraph,
                const std::function<void(CBTextUndoRecord*, scColumnInfoList*)>& change);
    void CharFormat(UINT undoId, UINT redoId, const std::function<void(CBCharUndoRecord*, scColumnInfoList*)>& change);
    void ParaFormat(UINT undoId, UINT redoId, const std::function<void(CBParaUndoRecord*, scColumnInfoList*)>& change);

    // The start and end of a paste: the replaced range copied out, the
    // inserted text recorded for undo, the caret after it.
    scContUnit* BeginInsert(scTextLocation& start, scTextLocation& replacedEnd);
    void EndInsert(const scTextLocation& start, scContUnit* replaced, const scTextLocation& replacedEnd,
                   scColumnInfoList& redisplay, UINT undoId, UINT redoId);
    BOOL InsertPlainText(std::string text, scColumnInfoList& redisplay);
    BOOL Insert(UINT undoId, UINT redoId, const std::function<BOOL(scColumnInfoList&)>& insert);
    // The named style at the selection's start.
    TypeSpec StyleAtSelection();

    UINT m_privateFormat = 0;
    UINT m_rtfFormat = 0;
    CBTextSlab* m_slab = nullptr;
    CBStory* m_story = nullptr;
    CBCaret* m_caret = nullptr;
    CBTextSelection* m_selection = nullptr;
    CBTypingState* m_typing = nullptr;
    scTextLocation m_drawnStart;
    scTextLocation m_drawnEnd;
    int m_mouseState = 1;
    CPoint m_pressPoint;
    int m_zoomAtActivation = 0;
};

// Timer 3's procedure: the drag target's mouse move with the left button and
// the cursor relative to the timer's window.
void TextToolTimerProc(HWND window, UINT message, UINT_PTR id, DWORD time);
