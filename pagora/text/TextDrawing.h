#pragma once
// Drawing composed text and the selection highlight: what the engine's
// drawing and highlight callbacks do with the context the caller hands them.
//
// Column coordinates have their origin at the column's top-left corner as the
// engine composes it, before any rotation; MapTextPoint turns a column point
// by the context's quarter turn inside the W x H column and adds the column's
// place on the DC (origin + offset, written T).
//
// Glyph runs are drawn with one text call at the engine's advances, each
// glyph its full character (č, "—" and "€" too, where the original put only
// the low eight bits of each code out); code 13 is drawn as a space under a
// rule. Rules of the rule character run along the text (horizontal in
// unrotated text), V twips thick (20 when V is 0 or less).
//
// The highlight inverts on the DC, so a second inversion restores every
// pixel; the caret goes to a caret object.

#include <cstdint>

#include "pagora/CT/SCAPPINT.h"
#include "platform/mfc/DC.h"
#include "platform/mfc/Geometry.h"

class CBPageView;

// The text caret as the highlight places it: a band in the DC's logical
// units. Given a window, it drives that window's system caret, two pixels
// wide and as high as the band, converting through the DC the highlight
// draws on (`m_mapping`, set around each redraw; none: units are pixels).
// Hides are counted across the program, so that Show undoes all of them.
class CBCaret {
public:
    virtual ~CBCaret() { Destroy(); }
    void SetWindow(HWND window) { m_window = window; }
    HWND GetWindow() const { return m_window; }
    // The system caret made again at the stored height (none when that is 0),
    // not shown, at the stored place.
    BOOL Create();
    void Destroy();
    virtual void SetSize(int width, int height);
    virtual void SetPos(int x, int y);
    virtual void Show();
    virtual void Hide();
    BOOL IsCreated() const { return m_created; }
    POINT m_size{0, 0};
    POINT m_pos{0, 0};
    bool m_shown = false;
    CDC* m_mapping = nullptr;
    static int s_hideCount;

private:
    POINT ToDevice(POINT logical) const;
    HWND m_window = nullptr;
    BOOL m_created = FALSE;
    int m_deviceHeight = 0;
    POINT m_devicePos{0, 0};
};

struct CBTextDrawContext {
    CDC* dc = nullptr;     // none: nothing is drawn
    POINT origin{0, 0};    // the page's origin on the DC (highlighting)
    POINT offset{0, 0};    // the text's origin on the page
    int32_t rotation = 0;  // 0, 900, 1800 or 2700
    int32_t width = 0;     // the column's W and H
    int32_t height = 0;
    BOOL editing = FALSE;  // the slab is being edited on the screen
    CRect textRect;        // the text rectangle on the DC (highlighting)
    CBCaret* caret = nullptr;
    CBPageView* view = nullptr;
    DWORD pageFilter = 0;  // 0: any page, else the only page highlighted
    BOOL valid = TRUE;
};

// What the highlight asks of the column's owner (the text box).
class CBHiliteTarget {
public:
    virtual ~CBHiliteTarget() = default;
    virtual DWORD GetHilitePageId() const = 0;
    virtual int32_t GetHiliteRotation() const = 0;
    virtual CRect GetHiliteTextRect() const = 0;  // on the page
    virtual LONG GetHiliteEditScroll() const = 0;
};

POINT MapTextPoint(const CBTextDrawContext& context, int32_t x, int32_t y);
// (size / 20 / 20) x 20 twips, 10 when that is 0.
int32_t RuleThicknessForSize(int32_t size);
// A rule t thick, 40 + t/2 twips below the baseline point, L long along the text.
void DrawTextUnderline(CDC& dc, POINT at, int32_t thickness, int32_t length, int32_t rotation);

void DrawGlyphRun(CBTextDrawContext* context, const scGlyphRec* glyphs, int32_t count, int32_t x, int32_t y,
                  const scDrawDesc& desc);
void DrawTextRule(const scMuPoint& from, const scMuPoint& to, const scDrawDesc& desc, CBTextDrawContext* context);

// The highlight context the text tool installs around its update, or none.
void SetHiliteContext(CBTextDrawContext* context);
CBTextDrawContext* GetHiliteContext();
// The engine's question before a column's rectangles: the current context,
// fitted to the column's owner (invalid on another page or one not shown).
CBTextDrawContext* FitHiliteContext(const CBHiliteTarget* target);
// One rectangle of the highlight (column coordinates), or the caret.
int32_t HiliteProc(const scXRect& rect, void* context, bool caret);
