#pragma once
// The program's resources, written in C++: dialog templates, menus,
// accelerator tables, string tables, and bitmaps, icons, cursors, sounds and
// other data made by the program's own code. A program registers them once at
// start-up (before it loads any); LoadMenu, DialogBox, LoadString,
// LoadBitmap, LoadIcon, LoadCursor, LoadAccelerators, FindResource, PlaySound
// (SND_RESOURCE), ... then find them by name or number, as Windows finds the
// resources linked into a program.
//
// Names: a ResourceKey is a number (as MAKEINTRESOURCE(n) gives, or "#n") or a
// name, matched without regard to case.
//
//   RegisterDialog("IDD_DATE", DialogTemplate{
//       .caption = "Enter date", .x = 20, .y = 20, .cx = 160, .cy = 80,
//       .controls = {
//           LText("&Month:", IDC_STATIC, 8, 8, 30, 8),
//           ComboBox(1057, 40, 6, 40, 80, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP),
//           EditText(1002, 90, 6, 30, 12),
//           DefPushButton("OK", IDOK, 20, 60, 40, 14),
//           PushButton("Cancel", IDCANCEL, 70, 60, 40, 14)}});
//   RegisterMenu("IDM_MAIN", {Popup("&File", {MenuItem("E&xit", 40006)})});
//   RegisterAccelerators("ACCEL", {{FVIRTKEY, VK_F1, 40028}, {FVIRTKEY | FCONTROL, 'C', 40042}});
//   RegisterStrings({{1, "Sorry, incorrect input."}, {2, "There's no such date !"}});
//   RegisterBitmap("IDB_LOGO", [] { ...draw with GDI into a bitmap...; return bitmap; });
//   RegisterBitmapSvg("IDB_ZERO", svgText, 120, 90);
//   RegisterSound("IDW_GREAT", [] { return MakeWave(...); });   // type "WAVE"

#include "platform/win/WinStyles.h"

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <utility>
#include <vector>

// ---- names ----
class ResourceKey {
public:
    ResourceKey(int id) : id_(id) {}    // NOLINT: numbers convert as MAKEINTRESOURCE does
    ResourceKey(const char* nameOrId);  // a MAKEINTRESOURCE pointer, "#n" or a name
    ResourceKey(const std::string& name) : ResourceKey(name.c_str()) {}

    bool IsNumber() const { return id_ >= 0; }
    int Number() const { return id_; }
    const std::string& Name() const { return name_; }  // upper-cased
    std::string Text() const;                          // the name, or "#n"
    bool operator==(const ResourceKey& other) const { return id_ == other.id_ && name_ == other.name_; }

private:
    int id_ = -1;
    std::string name_;
};

// ---- dialog templates ----
// Positions and sizes are dialog units (a quarter of the average character
// width, an eighth of the character height of the dialog font).
struct DialogControl {
    std::string className;  // "button", "edit", "static", "listbox", "combobox" or a registered class
    std::string text;
    int id = 0;
    int x = 0, y = 0, cx = 0, cy = 0;
    DWORD style = 0;  // WS_CHILD | WS_VISIBLE are always added
    DWORD exStyle = 0;
};

struct DialogTemplate {
    std::string caption;
    int x = 0, y = 0, cx = 0, cy = 0;  // client area, dialog units, relative to the owner
    DWORD style = DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU;
    DWORD exStyle = 0;
    std::string fontName = "MS Sans Serif";
    int pointSize = 8;
    std::string className;  // empty: the dialog class
    std::vector<DialogControl> controls;
};

// The controls as the resource language's statements give them, with its
// default styles (`style` adds to them). Text with '&' marks the mnemonic.
DialogControl LText(std::string text, int id, int x, int y, int cx, int cy, DWORD style = 0);
DialogControl RText(std::string text, int id, int x, int y, int cx, int cy, DWORD style = 0);
DialogControl CText(std::string text, int id, int x, int y, int cx, int cy, DWORD style = 0);
DialogControl PushButton(std::string text, int id, int x, int y, int cx, int cy, DWORD style = 0);
DialogControl DefPushButton(std::string text, int id, int x, int y, int cx, int cy, DWORD style = 0);
DialogControl OwnerDrawButton(int id, int x, int y, int cx, int cy, DWORD style = 0);
DialogControl GroupBox(std::string text, int id, int x, int y, int cx, int cy, DWORD style = 0);
DialogControl CheckBox(std::string text, int id, int x, int y, int cx, int cy, DWORD style = 0);
DialogControl AutoCheckBox(std::string text, int id, int x, int y, int cx, int cy, DWORD style = 0);
DialogControl RadioButton(std::string text, int id, int x, int y, int cx, int cy, DWORD style = 0);
// Radio buttons from one with WS_GROUP to the next control with WS_GROUP form
// a group: clicking one checks it and clears the others.
DialogControl AutoRadioButton(std::string text, int id, int x, int y, int cx, int cy, DWORD style = 0);
// Edit: ES_LEFT | WS_BORDER | WS_TABSTOP unless `style` is given (then as given).
DialogControl EditText(int id, int x, int y, int cx, int cy, DWORD style = ES_LEFT | WS_BORDER | WS_TABSTOP);
// Combo box: `style` carries CBS_DROPDOWN / CBS_DROPDOWNLIST / CBS_SIMPLE and
// CBS_SORT; cy is the height with the list dropped down.
DialogControl ComboBox(int id, int x, int y, int cx, int cy, DWORD style = CBS_SIMPLE | WS_TABSTOP);
// List box: LBS_NOTIFY | WS_BORDER unless `style` is given; LBS_SORT sorts.
DialogControl ListBox(int id, int x, int y, int cx, int cy, DWORD style = LBS_NOTIFY | WS_BORDER);
DialogControl Control(std::string text, int id, std::string className, DWORD style, int x, int y, int cx, int cy,
                      DWORD exStyle = 0);

void RegisterDialog(ResourceKey name, DialogTemplate dialog);
// The registered template (a copy), or none: for layers that build a dialog of
// a program's template and their own controls.
std::optional<DialogTemplate> RegisteredDialog(ResourceKey name);

// ---- menus ----
struct MenuTemplateItem {
    std::string text;  // '&' marks the mnemonic; "\t" or blanks separate an accelerator text
    UINT id = 0;
    UINT flags = 0;                       // MF_GRAYED, MF_CHECKED, MF_SEPARATOR, MF_POPUP (set by Popup), MF_HELP, ...
    std::vector<MenuTemplateItem> items;  // of a popup
};
MenuTemplateItem MenuItem(std::string text, UINT id, UINT flags = 0);
MenuTemplateItem Separator();
MenuTemplateItem Popup(std::string text, std::vector<MenuTemplateItem> items, UINT flags = 0);
// A menu bar (or a menu whose first popup is taken with GetSubMenu).
void RegisterMenu(ResourceKey name, std::vector<MenuTemplateItem> items);

// ---- accelerators ----
void RegisterAccelerators(ResourceKey name, std::vector<ACCEL> entries);

// ---- string tables ----
void RegisterString(UINT id, std::string text);
void RegisterStrings(std::initializer_list<std::pair<UINT, std::string>> strings);

// ---- pictures ----
// The maker is called at each load and returns a new bitmap (platform/gdi)
// that the loader then owns; NULL when it cannot make one.
using BitmapMaker = std::function<HBITMAP()>;
void RegisterBitmap(ResourceKey name, BitmapMaker maker);
// A picture kept as SVG text, rendered at the given pixel size (transparent
// parts become the window colour for bitmaps, stay transparent for icons and
// cursors).
void RegisterBitmapSvg(ResourceKey name, std::string svg, int width, int height);
// A bitmap may also be a data resource of type RT_BITMAP holding a packed
// DIB (BITMAPINFOHEADER, colour table, rows), as a resource script links it:
// FindResource / LoadResource give its bytes and LoadBitmap makes a bitmap of
// it when its table and rows fit those bytes.
// Icons and cursors: the bitmap's alpha channel, where it has one, is the
// transparency.
void RegisterIcon(ResourceKey name, BitmapMaker maker);
void RegisterIconSvg(ResourceKey name, std::string svg, int width = 32, int height = 32);
void RegisterCursor(ResourceKey name, BitmapMaker maker, int hotX, int hotY);
void RegisterCursorSvg(ResourceKey name, std::string svg, int hotX, int hotY, int width = 32, int height = 32);

// ---- data resources (sounds and others) ----
using DataMaker = std::function<std::vector<std::uint8_t>()>;
// Any type by name ("WAVE", "RCDATA", ...) or number; made once, at first use.
void RegisterResourceData(ResourceKey name, ResourceKey type, DataMaker maker);
// A complete WAV file, type "WAVE".
void RegisterSound(ResourceKey name, DataMaker maker);

// Forgets every registered resource (tests).
void ClearRegisteredResources();

// ---- loading ----
HBITMAP LoadBitmap(HINSTANCE instance, LPCSTR name);
int LoadString(HINSTANCE instance, UINT id, LPSTR buffer, int size);  // bytes copied, 0 when missing
// Image loading (LoadImage) of the registered bitmaps, icons and cursors.
constexpr UINT IMAGE_BITMAP = 0, IMAGE_ICON = 1, IMAGE_CURSOR = 2;
constexpr UINT LR_DEFAULTCOLOR = 0, LR_DEFAULTSIZE = 0x0040, LR_SHARED = 0x8000;
HANDLE LoadImage(HINSTANCE instance, LPCSTR name, UINT type, int width, int height, UINT flags);

// Data resources as Windows hands them out: find, load, lock, size, free.
HRSRC FindResource(HMODULE module, LPCSTR name, LPCSTR type);
HGLOBAL LoadResource(HMODULE module, HRSRC resource);
LPVOID LockResource(HGLOBAL data);
DWORD SizeofResource(HMODULE module, HRSRC resource);
BOOL FreeResource(HGLOBAL data);
