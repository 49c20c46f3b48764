// The form bases of the point-of-sale program.
#include "brissa/components/FormBase.h"

#include "brissa/components/DatabaseCheck.h"
#include "brissa/components/FieldHelp.h"
#include "brissa/components/FocusMovement.h"
#include "brissa/components/FormRegistry.h"
#include "brissa/components/ModifierKeys.h"
#include "brissa/components/ResourceGuard.h"
#include "platform/gdi/GdiDraw.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/vcl/DBGrids.h"
#include "platform/vcl/Grids.h"
#include "platform/vcl/Mask.h"
#include "platform/vcl/ScreenDraw.h"
#include "platform/win/VirtualKeys.h"
#include "platform/win/WinWindows.h"

#include <algorithm>
#include <chrono>
#include <thread>

namespace brissa {

// FormKeyDown clears this when a key goes down and EnterKaoTab reads it on the character that
// follows, so it carries a result between two events.
bool TipkaObradena = false;
bool SkrivanjeUTijeku = false;

namespace {

constexpr int TagDugmeta = 0x40000000;

bool IsArrow(WORD key)
{
    return key == VK_LEFT || key == VK_RIGHT || key == VK_UP || key == VK_DOWN;
}

void MoveTowards(TWinControl* control, WORD key)
{
    switch (key) {
        case VK_LEFT: PrebaciFokusLijevo(control); break;
        case VK_RIGHT: PrebaciFokusDesno(control); break;
        case VK_UP: PrebaciFokusGore(control); break;
        case VK_DOWN: PrebaciFokusDolje(control); break;
        default: break;
    }
}

bool IsGrid(TWinControl* c)
{
    return dynamic_cast<TDBGrid*>(c) || dynamic_cast<TStringGrid*>(c) || dynamic_cast<TGroupBox*>(c);
}

// The clock the flash waits for ticks 18.2 times a second, as the PC's timer
// does, so that each colour stays long enough to be seen.
void WaitForTheClock()
{
    // About 1000 / 18.2 milliseconds. The wait ends at the next multiple of 55, so it lasts one
    // tick at most plus the sleep's slack, and less when it starts mid-tick.
    constexpr DWORD tick = 55;
    const DWORD start = GetTickCount() / tick;
    while (GetTickCount() / tick == start) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

}  // namespace

TMyForm::TMyForm(TComponent* AOwner) : TForm(AOwner)
{
    ProvjeriResursePrije(this);
    KeyPreview = true;
    Tag = 1;
    // The qualified names reach the base class's events; unqualified, the same names are the
    // members of TMyForm left to the derived form's handlers.
    TCustomForm::OnShow = [this](TObject* s) { FormShow(s); };
    TCustomForm::OnActivate = [this](TObject* s) { FormActivate(s); };
    TCustomForm::OnCloseQuery = [this](TObject* s, bool& c) { FormCloseQuery(s, c); };
    TCustomForm::OnClose = [this](TObject* s, TCloseAction& a) { FormClose(s, a); };
    TCustomForm::OnResize = [this](TObject* s) { FormResize(s); };
    TWinControl::OnKeyDown = [this](TObject* s, WORD& k, TShiftState sh) { FormKeyDown(s, k, sh); };
    TWinControl::OnKeyPress = [this](TObject* s, TChar& k) { FormKeyPress(s, k); };
}

TMyForm::~TMyForm()
{
    // The tables go first, while the form's list of them still exists. The counters then give back
    // what ZavrsiKreiranje added, which is 0 if it never ran.
    ZatvoriSveTabliceForme(this);
    UkupnoKontrola -= counted_;
    UkupnoKomponenti -= countedComponents_;
    MakniIzSpremista(this);
}

void TMyForm::ZavrsiKreiranje()
{
    // FormShow calls this as well, for forms that did not, so a second call must do nothing or the
    // totals would be raised twice.
    if (constructed_) return;
    constructed_ = true;
    counted_ = BrojKontrola(this);
    countedComponents_ = ComponentCount();
    UkupnoKontrola += counted_;
    UkupnoKomponenti += countedComponents_;
    ProvjeriResurseNakon(this);
    PrvaKontrola = ActiveControl();
    SirinaKlijenta = Width();
    VisinaKlijenta = Height();
    // These defaults replace whatever the form set earlier; a form that wants a free width must
    // say so after this call.
    SlobodnaSirina = false;
    SlobodnaVisina = true;
}

void TMyForm::DodajTablicu(TMyTable* table)
{
    tablice_.push_back(table);
}

void TMyForm::FormShow(TObject* Sender)
{
    ZavrsiKreiranje();
    DostaviPrikaz(this, true);
    SakrijPomoc();
    ProvjeriResurseNakon(this);
    if (PrvaKontrola && PrvaKontrola->CanFocus()) PrvaKontrola->SetFocus();
    // The low ten bits of Tag hold a state. State 3 becomes 4 and runs OnActivate in place of
    // OnShow; FormActivate ignores 4, so the handler is not run a second time there. States 0 and
    // 1 run OnShow, others run neither.
    int state = Tag & 0x3FF;
    if (state == 3) {
        Tag = (Tag & ~0x3FF) | 4;
        if (OnActivate) OnActivate(Sender);
        return;
    }
    if ((state == 0 || state == 1) && OnShow) OnShow(Sender);
}

void TMyForm::FormActivate(TObject* Sender)
{
    SakrijPomoc();
    OznaciTekst(ActiveControl());
    int state = Tag & 0x3FF;
    if (state == 3)
        Tag = (Tag & ~0x3FF) | 1;
    else if (state != 0 && state != 1)
        return;
    if (OnActivate) OnActivate(Sender);
}

void TMyForm::FormCloseQuery(TObject* Sender, bool& CanClose)
{
    SakrijPomoc();
    if (OnCloseQuery) OnCloseQuery(Sender, CanClose);
    // Comes after the handler, which may veto the close, so the tables are saved only when no veto
    // was given.
    if (CanClose) SpremiTabliceForme(this);
}

void TMyForm::FormClose(TObject* Sender, TCloseAction& Action)
{
    SakrijPomoc();
    // The controls get their hide hook before ZatvoriFormu, and the form's own OnClose runs last,
    // after both.
    DostaviPrikaz(this, false);
    ZatvoriFormu(this);
    if (OnClose) OnClose(Sender, Action);
}

void TMyForm::FormResize(TObject* Sender)
{
    SakrijPomoc();
    // Until ZavrsiKreiranje has run the kept width is 0, and enforcing it would squash the form.
    if (constructed_) {
        if (!SlobodnaSirina && Width() != SirinaKlijenta) SetBounds(Left(), Top(), SirinaKlijenta, Height());
        if (!SlobodnaVisina && Height() != VisinaKlijenta) SetBounds(Left(), Top(), Width(), VisinaKlijenta);
    }
    if (OnResize) OnResize(Sender);
}

void TMyForm::FormKeyPress(TObject* Sender, TChar& Key)
{
    if (!(Key == U'\r' && dynamic_cast<TMyCheckBox*>(ActiveControl()))) EnterKaoTab(this, Key);
    if (OnKeyPress) OnKeyPress(Sender, Key);
}

void TMyForm::FormKeyDown(TObject* Sender, WORD& Key, TShiftState Shift)
{
    TipkaObradena = false;
    // The form's handler goes first and can stop the map below by setting Key to 0 or
    // TipkaObradena to true.
    if (OnKeyDown) OnKeyDown(Sender, Key, Shift);
    if (TipkaObradena || Key == 0) return;
    TWinControl* active = ActiveControl();
    bool fkey = Key >= VK_F1 && Key <= VK_F12;
    if (fkey &&
        ((NoModifier(Shift) && Key != VK_F11) || Only(Shift, ssShift) || Only(Shift, ssCtrl) || Only(Shift, ssAlt)))
        return;
    if (Key == VK_F11 && NoModifier(Shift)) {
        if (active) {
            Key = 0;
            OznaciFokus(active);
        }
        return;
    }
    if (Key == VK_ESCAPE && NoModifier(Shift)) {
        Key = 0;
        Close();
        TipkaObradena = true;
        return;
    }
    if (Only(Shift, ssShift)) {
        // Key stays as it is for the control, but the flag stops EnterKaoTab from moving the focus
        // on the character that follows.
        if (Key == VK_RETURN) TipkaObradena = true;
        return;
    }
    if (Only(Shift, ssCtrl)) {
        if (Key == VK_ESCAPE) {
            Key = 0;
            // Round the whole form once: every control's enter and exit run.
            int limit = std::max(1, BrojKontrola(this));
            // The limit ends the round even if the focus never returns to the starting control,
            // for example when that control is not in the tab order.
            for (int i = 0; i < limit; ++i) {
                PrebaciFokus(ActiveControl(), true);
                if (ActiveControl() == active) break;
            }
            TipkaObradena = true;
        } else if (Key == VK_UP || Key == VK_DOWN) {
            PrebaciFokus(active, Key == VK_DOWN);
            Key = 0;
            TipkaObradena = true;
        }
        return;
    }
    if (Only(Shift, ssAlt)) {
        if (IsArrow(Key)) {
            MoveTowards(active, Key);
            Key = 0;
        }
        return;
    }
    bool handled = false;
    if (active && IsGrid(active) && (Key == VK_LEFT || Key == VK_RIGHT)) {
        PrebaciFokus(active, Key == VK_RIGHT);
        Key = 0;
        handled = true;
    } else if (active && (dynamic_cast<TButton*>(active)) && Key == VK_RETURN && NoModifier(Shift)) {
        Key = 0;
        active->Click();
    } else if (active && ObicnaKontrola(this) && (dynamic_cast<TEdit*>(active) || dynamic_cast<TMaskEdit*>(active)) &&
               (Key == VK_UP || Key == VK_DOWN)) {
        PrebaciFokus(active, Key == VK_DOWN);
        Key = 0;
        handled = true;
    }
    TipkaObradena = handled;
}

namespace {
// Parents come before what sits on them: the control, then its non-windowed children, then each
// windowed child with its own contents.
void ShowWalk(TControl* c)
{
    if (auto* d = dynamic_cast<TPosDataControl*>(c)) d->ObradiPrikaz();
    auto* w = dynamic_cast<TWinControl*>(c);
    if (!w) return;
    for (int i = 0; i < w->ControlCount(); ++i)
        if (!w->Controls(i)->IsWindowed())
            if (auto* d = dynamic_cast<TPosDataControl*>(w->Controls(i))) d->ObradiPrikaz();
    for (int i = 0; i < w->ControlCount(); ++i)
        if (w->Controls(i)->IsWindowed()) ShowWalk(w->Controls(i));
}

// Works from the inside out: windowed children are finished before the control itself gets the
// hook, which can read SkrivanjeUTijeku to tell hiding from showing.
void HideWalk(TControl* c)
{
    if (auto* w = dynamic_cast<TWinControl*>(c))
        for (int i = 0; i < w->ControlCount(); ++i)
            if (w->Controls(i)->IsWindowed()) HideWalk(w->Controls(i));
    if (auto* d = dynamic_cast<TPosDataControl*>(c)) d->ObradiPrikaz();
}
}  // namespace

void DostaviPrikaz(TWinControl* control, bool showing)
{
    if (!control) return;
    if (showing) {
        // One nesting of the database-check window for all the tables the
        // controls open, unless the window itself is being shown.
        if (ProvjeraRadi != 0) {
            ShowWalk(control);
            return;
        }
        PocniProvjeru();
        try {
            ShowWalk(control);
        } catch (...) {
            // The PocniProvjeru above needs its ZavrsiProvjeru on this path too, so the nesting is
            // closed before the exception travels on.
            ZavrsiProvjeru();
            throw;
        }
        ZavrsiProvjeru();
        return;
    }
    SkrivanjeUTijeku = true;
    try {
        HideWalk(control);
    } catch (...) {
        // Left set, the flag would make later show calls look like hiding.
        SkrivanjeUTijeku = false;
        throw;
    }
    SkrivanjeUTijeku = false;
}

TMyBitBtn::TMyBitBtn(TComponent* AOwner) : TBitBtn(AOwner)
{
    Tag |= TagDugmeta;
}

void TMyBitBtn::KeyDown(WORD& key, TShiftState shift)
{
    if (key != 0 && NoModifier(shift) && IsArrow(key)) {
        WORD k = key;
        // Cleared before the move, so the base KeyDown below sees no arrow and does not act on it
        // again.
        key = 0;
        MoveTowards(this, k);
    }
    TBitBtn::KeyDown(key, shift);
}

bool TMyBitBtn::WantsKey(WORD key, TShiftState shift) const
{
    return IsArrow(key) || TBitBtn::WantsKey(key, shift);
}

void TMyCheckBox::KeyDown(WORD& key, TShiftState shift)
{
    if (NoModifier(shift) && IsArrow(key)) {
        WORD k = key;
        key = 0;
        MoveTowards(this, k);
        return;
    }
    if (NoModifier(shift) && key == VK_RETURN && OnReturn) {
        key = 0;
        OnReturn(this);
        return;
    }
    TCheckBox::KeyDown(key, shift);
}

bool TMyCheckBox::WantsKey(WORD key, TShiftState shift) const
{
    // Enter is claimed only while OnReturn is assigned, matching the test in KeyDown; without a
    // handler it is left to TCheckBox.
    return IsArrow(key) || (key == VK_RETURN && OnReturn) || TCheckBox::WantsKey(key, shift);
}

// Stores its result in TipkaObradena as well, so a form calling it from OnKeyDown ends
// FormKeyDown's own map by a true result. A null first or last still uses up its key. Alt with an
// arrow and Enter on a button clear the key but return false; the zero key alone then stops the
// map.
bool ObradiTipke(TCustomForm* form, WORD& key, TShiftState shift, TWinControl* first, TWinControl* last, bool reverse)
{
    bool result = false;
    if (!form) return TipkaObradena = false;
    TWinControl* active = form->ActiveControl();
    if (Only(shift, ssCtrl)) {
        if (key == VK_HOME) {
            key = 0;
            if (first && first->CanFocus()) first->SetFocus();
            result = true;
        } else if (key == VK_END) {
            key = 0;
            if (last && last->CanFocus()) last->SetFocus();
            result = true;
        } else if (key == VK_RETURN) {
            key = 0;
            if (auto* b = dynamic_cast<TButton*>(last); b && b->CanFocus()) {
                b->SetFocus();
                b->Click();
            }
            result = true;
        }
    } else if (Only(shift, ssAlt)) {
        if (IsArrow(key)) {
            MoveTowards(active, key);
            key = 0;
        }
    } else if (dynamic_cast<TDBGrid*>(active) && (key == VK_LEFT || key == VK_RIGHT)) {
        // Right with reverse false goes forward, Right with reverse true goes back, and Left does
        // the opposite in both cases.
        bool forward = (key == VK_RIGHT) != reverse;
        key = 0;
        PrebaciFokus(active, forward);
        result = true;
    } else if (NoModifier(shift) && key == VK_RETURN && dynamic_cast<TButton*>(active)) {
        key = 0;
        active->Click();
    }
    TipkaObradena = result;
    return result;
}

bool ObicnaKontrola(TCustomForm* form)
{
    TWinControl* active = form ? form->ActiveControl() : nullptr;
    return active && !dynamic_cast<TPosDataControl*>(active);
}

// Returns true when it moved the focus, or when the preceding key-down was already handled,
// whatever the key. In the second case key is left unchanged.
bool EnterKaoTab(TCustomForm* form, TChar& key)
{
    if (!TipkaObradena && ObicnaKontrola(form) && key == U'\r') {
        PrebaciFokus(form->ActiveControl(), true);
        key = 0;
        return true;
    }
    return TipkaObradena;
}

void OznaciTekst(TWinControl* control)
{
    if (auto* e = dynamic_cast<TCustomEdit*>(control)) e->SelectAll();
}

int BrojKontrola(TControl* control)
{
    auto* w = dynamic_cast<TWinControl*>(control);
    if (!w) return 0;
    // Children of both kinds are counted, but not the control itself: a form holding a label and a
    // panel with two edits gives 2 + 2 = 4.
    int n = w->ControlCount();
    for (int i = 0; i < w->ControlCount(); ++i)
        if (w->Controls(i)->IsWindowed()) n += BrojKontrola(w->Controls(i));
    return n;
}

void NacrtajBljesak(HDC dc, int w, int h, COLORREF line, COLORREF fill)
{
    // The radius is a third of the smaller side, kept within 7 to 13. For 90 x 30 it is 10, so the
    // circle spans 35 to 55 across and 5 to 25 down. For 60 x 12 the third is 4, raised to 7; top
    // would be -1 and becomes 1, flattening the circle to 1 to 11.
    int r = std::clamp(std::min(h / 3, w / 3), 7, 13);
    int left = std::max(1, (w - 2 * r) / 2), top = std::max(1, (h - 2 * r) / 2);
    int right = std::max(1, w - left), bottom = std::max(1, h - top);
    HPEN pen = CreatePen(PS_SOLID, 1, line);
    HBRUSH brush = CreateSolidBrush(fill);
    HGDIOBJ oldPen = SelectObject(dc, pen);
    // The null brush keeps Rectangle from painting over the control; only the circle gets the
    // fill.
    HGDIOBJ oldBrush = SelectObject(dc, GetStockObject(NULL_BRUSH));
    Rectangle(dc, 1, 1, w - 2, h - 2);
    MoveToEx(dc, 1, h / 2, nullptr);
    LineTo(dc, w - 2, h / 2);
    MoveToEx(dc, w / 2, 1, nullptr);
    LineTo(dc, w / 2, h - 2);
    SelectObject(dc, brush);
    Ellipse(dc, left, top, right, bottom);
    // GDI objects must be out of the device context before they are deleted.
    SelectObject(dc, oldPen);
    SelectObject(dc, oldBrush);
    DeleteObject(pen);
    DeleteObject(brush);
}

void OznaciFokus(TWinControl* control)
{
    if (!control) return;
    MessageBeep(0);
    TScreenDrawing drawing(*control);
    const COLORREF yellow = RGB(255, 255, 0), red = RGB(255, 0, 0);
    // Three rounds of two pictures, a tick each, block the caller for about a third of a second.
    for (int i = 0; i < 3; ++i) {
        for (bool first : {true, false}) {
            NacrtajBljesak(drawing.DC(), drawing.Width(), drawing.Height(), first ? yellow : red, first ? red : yellow);
            drawing.Show();
            WaitForTheClock();
        }
    }
    control->Invalidate();
}

}  // namespace brissa
