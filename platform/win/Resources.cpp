// The resources a program registers in C++ and their loading: dialog
// templates, menus, accelerators, strings, bitmaps, icons, cursors and data
// resources, with the standard cursors and icons of the system.

#include "platform/win/WinCore.h"

#include "platform/gdi/GdiQt.h"

#include <QApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QPainter>
#include <QPixmap>
#include <QStyle>
#include <QSvgRenderer>

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <map>
#include <optional>

namespace win {

// One data resource; its address is the HRSRC that FindResource gives out. LoadResource fills
// `bytes` at the first use and later calls hand out pointers into that same vector, so it must not
// be resized once made.
class ResourceBlock {
public:
    DataMaker maker;
    // Tells "not made yet" from "made, but empty", so a maker that returns no bytes is not run
    // again at each load.
    bool made = false;
    std::vector<std::uint8_t> bytes;
};

namespace {

// A picture held as SVG text or as a maker. MakePicture looks at `svg` first; `width` and `height`
// matter only to the SVG, as a maker decides its own size. The hot spot is used for cursors alone.
struct PictureEntry {
    BitmapMaker maker;
    std::string svg;
    int width = 0, height = 0;
    int hotX = 0, hotY = 0;
};

// The state behind the registering and loading functions. The named maps are keyed by
// ResourceKey::Text(), so "idd_date" and "IDD_DATE" meet in one entry, as do the number 5 and the
// text "#5".
struct Store {
    std::map<std::string, DialogTemplate> dialogs;
    std::map<std::string, std::vector<MenuTemplateItem>> menus;
    std::map<std::string, std::vector<ACCEL>> accelerators;
    std::map<UINT, std::string> strings;
    std::map<std::string, PictureEntry> bitmaps, icons, cursors;
    std::map<std::string, std::unique_ptr<ResourceBlock>> data;  // key: TYPE/NAME
    // Repeated loads of a name answer the same handle from here. Registering the name again drops
    // the entry, so the next load makes the new picture.
    std::map<std::string, HICON> loadedIcons, loadedCursors;     // shared handles
    std::map<int, HICON> standardIcons, standardCursors;
    // Owns the icons and cursors alike. Nothing is taken out of it, so a handle once given stays a
    // valid address, even after its name is registered again or the resources are cleared.
    std::vector<std::unique_ptr<Icon>> allIcons;
    HCURSOR current = nullptr;
    // True while this code has one cursor on Qt's override stack; SetCursor and ResetCursorState
    // keep the flag and that stack in step.
    bool overridden = false;
};

// Built at the first call, so resources can be registered from static initialisers of other source
// files whatever order those run in.
Store& S()
{
    static Store store;
    return store;
}

// The cast matters: toupper is undefined for the negative values a plain char can hold with bytes
// above 127.
std::string Upper(std::string s)
{
    for (char& c : s) c = char(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

std::string KeyOf(const ResourceKey& key)
{
    return key.Text();
}

// Null has to be caught here, because ResourceKey turns a null pointer into number 0 and the
// lookup would then find a resource registered as "#0".
std::optional<std::string> KeyOfName(LPCSTR name)
{
    if (!name) return std::nullopt;
    return ResourceKey(name).Text();
}

// Answers a null image when the text is not valid SVG. Opaque pictures are painted on white and
// lose their alpha channel; transparent ones start from fully clear pixels and keep it. A width or
// height below 1 still gives an image one pixel wide or high.
QImage RenderSvg(const std::string& svg, int width, int height, bool transparent)
{
    QSvgRenderer renderer(QByteArray(svg.data(), qsizetype(svg.size())));
    if (!renderer.isValid()) return {};
    QImage image(std::max(1, width), std::max(1, height), QImage::Format_ARGB32);
    image.fill(transparent ? QColor(0, 0, 0, 0) : QColor(255, 255, 255));
    QPainter p(&image);
    renderer.render(&p, QRectF(0, 0, width, height));
    // Painting must end before the image is converted or returned.
    p.end();
    return transparent ? image : image.convertToFormat(QImage::Format_RGB32);
}

// Gives the caller an image of its own from either kind of entry, or a null image on failure.
// `transparent` affects SVG pictures only; a maker's pixels are taken as they are.
QImage MakePicture(const PictureEntry& entry, bool transparent)
{
    if (!entry.svg.empty()) return RenderSvg(entry.svg, entry.width, entry.height, transparent);
    if (!entry.maker) return {};
    HBITMAP bitmap = entry.maker();
    if (!bitmap) return {};
    const QImage* image = ImageOfBitmap(bitmap);
    // The image belongs to the bitmap, so it is copied in full before the bitmap is deleted.
    QImage copy = image ? image->copy() : QImage();
    DeleteObject(bitmap);
    return copy;
}

// Each icon is a separate heap object, so its address, which serves as the handle, does not move
// when the list grows.
Icon* NewIcon()
{
    S().allIcons.push_back(std::make_unique<Icon>());
    return S().allIcons.back().get();
}

// Takes the picture from the current Qt style, which needs the application object. Numbers without
// a case get the desktop icon, and a style that has no picture gives a plain dark blue square, so
// the result is never null.
QImage StandardIconImage(int id)
{
    EnsureApplication();
    QStyle::StandardPixmap which = QStyle::SP_DesktopIcon;
    switch (id) {
        case 32513: which = QStyle::SP_MessageBoxCritical; break;
        case 32514: which = QStyle::SP_MessageBoxQuestion; break;
        case 32515: which = QStyle::SP_MessageBoxWarning; break;
        case 32516: which = QStyle::SP_MessageBoxInformation; break;
        default: break;
    }
    QImage image = QApplication::style()->standardIcon(which).pixmap(32, 32).toImage();
    if (image.isNull()) {
        image = QImage(32, 32, QImage::Format_ARGB32);
        image.fill(QColor(0, 0, 128));
    }
    return image.convertToFormat(QImage::Format_ARGB32);
}

// Answers -1 for an unknown number; 0 would not do, since it is the value of Qt::ArrowCursor.
int ShapeOfStandardCursor(int id)
{
    switch (id) {
        case 32513: return Qt::IBeamCursor;
        case 32514: return Qt::WaitCursor;
        case 32515: return Qt::CrossCursor;
        case 32516: return Qt::UpArrowCursor;
        case 32642: return Qt::SizeFDiagCursor;
        case 32643: return Qt::SizeBDiagCursor;
        case 32644: return Qt::SizeHorCursor;
        case 32645: return Qt::SizeVerCursor;
        case 32646: return Qt::SizeAllCursor;
        case 32648: return Qt::ForbiddenCursor;
        case 32649: return Qt::PointingHandCursor;
        case 32650: return Qt::BusyCursor;
        case 32651: return Qt::WhatsThisCursor;
        case 32512: return Qt::ArrowCursor;
        default: return -1;
    }
}

}  // namespace

// The pointer leads into the store. Registering other names leaves it valid, registering the same
// name changes what it points at, and ClearRegisteredResources ends it. The menu and accelerator
// lookups below follow the same rule.
const DialogTemplate* FindDialogTemplate(LPCSTR name)
{
    auto key = KeyOfName(name);
    if (!key) return nullptr;
    auto it = S().dialogs.find(*key);
    return it == S().dialogs.end() ? nullptr : &it->second;
}

const std::vector<MenuTemplateItem>* FindMenuTemplate(LPCSTR name)
{
    auto key = KeyOfName(name);
    if (!key) return nullptr;
    auto it = S().menus.find(*key);
    return it == S().menus.end() ? nullptr : &it->second;
}

const std::vector<ACCEL>* FindAcceleratorTemplate(LPCSTR name)
{
    auto key = KeyOfName(name);
    if (!key) return nullptr;
    auto it = S().accelerators.find(*key);
    return it == S().accelerators.end() ? nullptr : &it->second;
}

// Keeps a name in the case the caller wrote it, unlike ResourceKey::Text(), which gives it in
// upper case.
std::string ResourceDisplayName(LPCSTR name)
{
    if (!name) return {};
    if (IS_INTRESOURCE(name)) return "#" + std::to_string(reinterpret_cast<std::uintptr_t>(name));
    return name;
}

// Compares addresses without reading through the handle, so a stale or foreign value is answered
// with null instead of being dereferenced. The functions that take an icon or cursor handle go
// through this check first.
Icon* LiveIcon(HICON icon)
{
    for (auto& i : S().allIcons) {
        if (i.get() == icon) return icon;
    }
    return nullptr;
}

// Standard cursors carry a shape and no image, so they give an empty pixmap here.
QPixmap PixmapOfIcon(HICON icon)
{
    Icon* i = LiveIcon(icon);
    return i && !i->image.isNull() ? QPixmap::fromImage(i->image) : QPixmap();
}

// A handle that is not known gives the arrow. A standard cursor is built from its Qt shape, others
// from their image and hot spot.
QCursor CursorOf(HCURSOR cursor)
{
    Icon* i = LiveIcon(cursor);
    if (!i) return QCursor(Qt::ArrowCursor);
    if (i->standardShape >= 0) return QCursor(Qt::CursorShape(i->standardShape));
    return QCursor(QPixmap::fromImage(i->image), i->hotX, i->hotY);
}

// True for the standard arrow only; a registered cursor that is drawn as an arrow has no standard
// shape.
bool IsArrowCursor(HCURSOR cursor)
{
    Icon* i = LiveIcon(cursor);
    return i && i->standardShape == Qt::ArrowCursor;
}

void ResetCursorState()
{
    // One restore is enough, because SetCursor puts at most one cursor on Qt's override stack.
    if (S().overridden && QGuiApplication::instance()) QGuiApplication::restoreOverrideCursor();
    S().overridden = false;
    S().current = nullptr;
}

}  // namespace win

using namespace win;

// ---- names ----

ResourceKey::ResourceKey(const char* nameOrId)
{
    if (!nameOrId) {
        id_ = 0;
        return;
    }
    // A number passed as a pointer is not an address, so this test has to come before the first
    // character is read.
    if (IS_INTRESOURCE(nameOrId)) {
        id_ = int(reinterpret_cast<std::uintptr_t>(nameOrId));
        return;
    }
    // "#12" becomes number 12, while "#12a" stays a name and is kept as "#12A". A lone "#" is
    // excluded here because the digit loop would have nothing to reject and would take it for a
    // number.
    if (nameOrId[0] == '#' && nameOrId[1] != '\0') {
        bool digits = true;
        for (const char* p = nameOrId + 1; *p; ++p) digits = digits && std::isdigit(static_cast<unsigned char>(*p));
        if (digits) {
            id_ = std::atoi(nameOrId + 1);
            return;
        }
    }
    name_ = Upper(nameOrId);
}

// Numbers and names share one key space without clashing: a text of the form "#5" has already
// become the number 5 in the constructor.
std::string ResourceKey::Text() const
{
    return id_ >= 0 ? "#" + std::to_string(id_) : name_;
}

// ---- dialog controls ----

namespace {
constexpr DWORD kChild = WS_CHILD | WS_VISIBLE;

// Common builder of the control functions below. The child and visible bits are added last, so
// leaving WS_VISIBLE out of `style` does not make a hidden control.
DialogControl Make(std::string cls, std::string text, int id, int x, int y, int cx, int cy, DWORD style, DWORD ex = 0)
{
    DialogControl c;
    c.className = std::move(cls);
    c.text = std::move(text);
    c.id = id;
    c.x = x;
    c.y = y;
    c.cx = cx;
    c.cy = cy;
    c.style = style | kChild;
    c.exStyle = ex;
    return c;
}
}  // namespace

// The text controls each carry WS_GROUP, so a label also ends a run of radio buttons placed before
// it. `style` can add bits but cannot take the default ones away.
DialogControl LText(std::string text, int id, int x, int y, int cx, int cy, DWORD style)
{
    return Make("static", std::move(text), id, x, y, cx, cy, SS_LEFT | WS_GROUP | style);
}
DialogControl RText(std::string text, int id, int x, int y, int cx, int cy, DWORD style)
{
    return Make("static", std::move(text), id, x, y, cx, cy, SS_RIGHT | WS_GROUP | style);
}
DialogControl CText(std::string text, int id, int x, int y, int cx, int cy, DWORD style)
{
    return Make("static", std::move(text), id, x, y, cx, cy, SS_CENTER | WS_GROUP | style);
}
// The button kinds are small numbers and not separate bits, so `style` should not name a second
// kind: in the Windows values BS_DEFPUSHBUTTON (1) combined with BS_CHECKBOX (2) gives 3, which is
// BS_AUTOCHECKBOX.
DialogControl PushButton(std::string text, int id, int x, int y, int cx, int cy, DWORD style)
{
    return Make("button", std::move(text), id, x, y, cx, cy, BS_PUSHBUTTON | WS_TABSTOP | style);
}
DialogControl DefPushButton(std::string text, int id, int x, int y, int cx, int cy, DWORD style)
{
    return Make("button", std::move(text), id, x, y, cx, cy, BS_DEFPUSHBUTTON | WS_TABSTOP | style);
}
DialogControl OwnerDrawButton(int id, int x, int y, int cx, int cy, DWORD style)
{
    return Make("button", "", id, x, y, cx, cy, BS_OWNERDRAW | WS_TABSTOP | style);
}
DialogControl GroupBox(std::string text, int id, int x, int y, int cx, int cy, DWORD style)
{
    return Make("button", std::move(text), id, x, y, cx, cy, BS_GROUPBOX | style);
}
DialogControl CheckBox(std::string text, int id, int x, int y, int cx, int cy, DWORD style)
{
    return Make("button", std::move(text), id, x, y, cx, cy, BS_CHECKBOX | WS_TABSTOP | style);
}
DialogControl AutoCheckBox(std::string text, int id, int x, int y, int cx, int cy, DWORD style)
{
    return Make("button", std::move(text), id, x, y, cx, cy, BS_AUTOCHECKBOX | WS_TABSTOP | style);
}
// Radio buttons get neither WS_TABSTOP nor WS_GROUP by default; the caller passes WS_GROUP on the
// first button of each group.
DialogControl RadioButton(std::string text, int id, int x, int y, int cx, int cy, DWORD style)
{
    return Make("button", std::move(text), id, x, y, cx, cy, BS_RADIOBUTTON | style);
}
DialogControl AutoRadioButton(std::string text, int id, int x, int y, int cx, int cy, DWORD style)
{
    return Make("button", std::move(text), id, x, y, cx, cy, BS_AUTORADIOBUTTON | style);
}
// Here `style` replaces the defaults declared in the header. A caller who passes ES_RIGHT alone
// gets no border and no tab stop. The combo box and list box work the same way.
DialogControl EditText(int id, int x, int y, int cx, int cy, DWORD style)
{
    return Make("edit", "", id, x, y, cx, cy, style);
}
DialogControl ComboBox(int id, int x, int y, int cx, int cy, DWORD style)
{
    return Make("combobox", "", id, x, y, cx, cy, style);
}
DialogControl ListBox(int id, int x, int y, int cx, int cy, DWORD style)
{
    return Make("listbox", "", id, x, y, cx, cy, style);
}
DialogControl Control(std::string text, int id, std::string className, DWORD style, int x, int y, int cx, int cy,
                      DWORD exStyle)
{
    return Make(std::move(className), std::move(text), id, x, y, cx, cy, style, exStyle);
}

// A second registration under the same name replaces the first, as in the other Register
// functions.
void RegisterDialog(ResourceKey name, DialogTemplate dialog)
{
    S().dialogs[KeyOf(name)] = std::move(dialog);
}

// The copy can be changed freely without touching the registered template.
std::optional<DialogTemplate> RegisteredDialog(ResourceKey name)
{
    auto it = S().dialogs.find(KeyOf(name));
    if (it == S().dialogs.end()) return std::nullopt;
    return it->second;
}

// ---- menus ----

MenuTemplateItem MenuItem(std::string text, UINT id, UINT flags)
{
    MenuTemplateItem item;
    item.text = std::move(text);
    item.id = id;
    item.flags = flags;
    return item;
}

MenuTemplateItem Separator()
{
    MenuTemplateItem item;
    item.flags = MF_SEPARATOR;
    return item;
}

// MF_POPUP is added whatever the caller passes, and `id` stays 0, since a popup is known by its
// place and not by a command number.
MenuTemplateItem Popup(std::string text, std::vector<MenuTemplateItem> items, UINT flags)
{
    MenuTemplateItem item;
    item.text = std::move(text);
    item.flags = flags | MF_POPUP;
    item.items = std::move(items);
    return item;
}

void RegisterMenu(ResourceKey name, std::vector<MenuTemplateItem> items)
{
    S().menus[KeyOf(name)] = std::move(items);
}

void RegisterAccelerators(ResourceKey name, std::vector<ACCEL> entries)
{
    S().accelerators[KeyOf(name)] = std::move(entries);
}

void RegisterString(UINT id, std::string text)
{
    S().strings[id] = std::move(text);
}

void RegisterStrings(std::initializer_list<std::pair<UINT, std::string>> strings)
{
    // The elements of an initializer list are const, so the texts are copied. If an id appears
    // twice the later text stays.
    for (const auto& [id, text] : strings) S().strings[id] = text;
}

// ---- pictures ----

void RegisterBitmap(ResourceKey name, BitmapMaker maker)
{
    // No cached handle needs dropping here, unlike for icons and cursors, because LoadBitmap makes
    // a new bitmap at each call.
    PictureEntry e;
    e.maker = std::move(maker);
    S().bitmaps[KeyOf(name)] = std::move(e);
}

void RegisterBitmapSvg(ResourceKey name, std::string svg, int width, int height)
{
    PictureEntry e;
    e.svg = std::move(svg);
    e.width = width;
    e.height = height;
    S().bitmaps[KeyOf(name)] = std::move(e);
}

void RegisterIcon(ResourceKey name, BitmapMaker maker)
{
    PictureEntry e;
    e.maker = std::move(maker);
    S().icons[KeyOf(name)] = std::move(e);
    // Without this, LoadIcon would go on answering the icon made from the former picture. Handles
    // already given out keep that picture.
    S().loadedIcons.erase(KeyOf(name));
}

void RegisterIconSvg(ResourceKey name, std::string svg, int width, int height)
{
    PictureEntry e;
    e.svg = std::move(svg);
    e.width = width;
    e.height = height;
    S().icons[KeyOf(name)] = std::move(e);
    S().loadedIcons.erase(KeyOf(name));
}

void RegisterCursor(ResourceKey name, BitmapMaker maker, int hotX, int hotY)
{
    PictureEntry e;
    e.maker = std::move(maker);
    e.hotX = hotX;
    e.hotY = hotY;
    S().cursors[KeyOf(name)] = std::move(e);
    S().loadedCursors.erase(KeyOf(name));
}

void RegisterCursorSvg(ResourceKey name, std::string svg, int hotX, int hotY, int width, int height)
{
    PictureEntry e;
    e.svg = std::move(svg);
    e.width = width;
    e.height = height;
    // The hot spot counts in pixels of the rendered picture, so it has to suit `width` and
    // `height`.
    e.hotX = hotX;
    e.hotY = hotY;
    S().cursors[KeyOf(name)] = std::move(e);
    S().loadedCursors.erase(KeyOf(name));
}

void RegisterResourceData(ResourceKey name, ResourceKey type, DataMaker maker)
{
    auto block = std::make_unique<ResourceBlock>();
    block->maker = std::move(maker);
    // The type goes first in the key, so one name can serve several types: a sound "great" is
    // stored as "WAVE/GREAT". The maker is not run yet.
    S().data[KeyOf(type) + "/" + KeyOf(name)] = std::move(block);
}

void RegisterSound(ResourceKey name, DataMaker maker)
{
    RegisterResourceData(std::move(name), "WAVE", std::move(maker));
}

// The data blocks are released before the map is cleared, as clearing alone would destroy them.
// Standard icons and cursors, the icon objects themselves and the current cursor are kept, so
// handles already loaded go on working.
void ClearRegisteredResources()
{
    auto& s = S();
    s.dialogs.clear();
    s.menus.clear();
    s.accelerators.clear();
    s.strings.clear();
    s.bitmaps.clear();
    s.icons.clear();
    s.cursors.clear();
    for (auto& [key, block] : s.data) block.release();  // a stale HRSRC stays readable
    s.data.clear();
    s.loadedIcons.clear();
    s.loadedCursors.clear();
}

// ---- loading ----

namespace {
// A bitmap resource kept as a packed DIB (header, colour table, rows): made
// only when the header's table and rows fit the resource's bytes.
HBITMAP BitmapFromPackedDib(HRSRC resource)
{
    // Answers null for a missing resource or one whose header fails a check below; LoadBitmap
    // passes in the result of FindResource unchecked.
    if (!resource) return nullptr;
    const auto* bytes = static_cast<const std::uint8_t*>(LoadResource(nullptr, resource));
    const std::size_t size = SizeofResource(nullptr, resource);
    if (!bytes || size < sizeof(BITMAPINFOHEADER)) return nullptr;
    // The header is copied out because the resource's bytes need not be aligned for it.
    BITMAPINFOHEADER h;
    std::memcpy(&h, bytes, sizeof h);
    // Accepts only uncompressed pictures with a plain BITMAPINFOHEADER. A negative height is
    // allowed: it marks rows stored from the top down, so the size is worked out from its absolute
    // value. The limit on both sides keeps the size products below small.
    if (h.biSize != sizeof h || h.biWidth <= 0 || h.biHeight == 0 || h.biCompression != BI_RGB || h.biWidth > 32767 ||
        std::abs(h.biHeight) > 32767)
        return nullptr;
    // Up to 8 bits per pixel there is a colour table, and a count of 0 means a full one: 256
    // entries at 8 bits, 16 at 4 bits. Deeper pictures are taken to have none.
    const std::size_t colours = h.biBitCount <= 8 ? (h.biClrUsed ? h.biClrUsed : std::size_t(1) << h.biBitCount) : 0;
    if (h.biBitCount <= 8 && colours > (std::size_t(1) << h.biBitCount)) return nullptr;
    // The rows start right after the header and table. A 100 x 50 picture at 4 bits has 40 + 16 *
    // 4 = 104 bytes before its rows; each row takes 50 bytes, padded to 52, so the rows need 2600
    // and the resource at least 2704.
    const std::size_t table = sizeof h + colours * sizeof(RGBQUAD);
    const std::size_t rows = std::size_t(DibRowBytes(h.biWidth, h.biBitCount)) * std::size_t(std::abs(h.biHeight));
    if (table + rows > size) return nullptr;
    HDC screen = GetDC(nullptr);
    HBITMAP bitmap =
        CreateDIBitmap(screen, &h, CBM_INIT, bytes + table, reinterpret_cast<const BITMAPINFO*>(bytes), DIB_RGB_COLORS);
    ReleaseDC(nullptr, screen);
    return bitmap;
}
}  // namespace

// Looks among the registered pictures first and then for a packed DIB of type RT_BITMAP. Nothing
// is cached, so each call makes a bitmap that the caller has to delete. A null instance finds
// nothing, as there are no system bitmaps here.
HBITMAP LoadBitmap(HINSTANCE instance, LPCSTR name)
{
    if (!instance || !name) return nullptr;
    EnsureApplication();
    auto it = S().bitmaps.find(ResourceKey(name).Text());
    if (it == S().bitmaps.end()) return BitmapFromPackedDib(FindResource(nullptr, name, RT_BITMAP));
    // The maker's bitmap goes straight to the caller, without the copying that MakePicture does.
    if (it->second.svg.empty() && it->second.maker) return it->second.maker();
    const QImage image = MakePicture(it->second, false);
    return image.isNull() ? nullptr : BitmapFromImage(image);
}

int LoadString(HINSTANCE, UINT id, LPSTR buffer, int size)
{
    if (!buffer || size <= 0) return 0;
    auto it = S().strings.find(id);
    // A missing string leaves an empty text in the buffer, so a caller that ignores the result
    // does not read old contents.
    if (it == S().strings.end()) {
        buffer[0] = '\0';
        return 0;
    }
    return CopyOut(it->second, buffer, size);
}

// A null instance asks for a system icon, which must be given by number; otherwise the name is
// looked up among the registered icons. Both kinds are made once and shared. A registered picture
// that fails to render is not remembered, so the next load tries again.
HICON LoadIcon(HINSTANCE instance, LPCSTR name)
{
    if (!name) return nullptr;
    EnsureApplication();
    auto& s = S();
    if (!instance) {
        if (!IS_INTRESOURCE(name)) return nullptr;
        const int id = int(reinterpret_cast<std::uintptr_t>(name));
        auto it = s.standardIcons.find(id);
        if (it != s.standardIcons.end()) return it->second;
        Icon* icon = NewIcon();
        icon->image = StandardIconImage(id);
        icon->shared = true;
        s.standardIcons[id] = icon;
        return icon;
    }
    const std::string key = ResourceKey(name).Text();
    auto loaded = s.loadedIcons.find(key);
    if (loaded != s.loadedIcons.end()) return loaded->second;
    auto it = s.icons.find(key);
    if (it == s.icons.end()) return nullptr;
    QImage image = MakePicture(it->second, true);
    if (image.isNull()) return nullptr;
    Icon* icon = NewIcon();
    icon->image = image.convertToFormat(QImage::Format_ARGB32);
    icon->shared = true;
    s.loadedIcons[key] = icon;
    return icon;
}

// Follows the same path as LoadIcon, except that an unknown system number answers null instead of
// a substitute.
HCURSOR LoadCursor(HINSTANCE instance, LPCSTR name)
{
    if (!name) return nullptr;
    EnsureApplication();
    auto& s = S();
    if (!instance) {
        if (!IS_INTRESOURCE(name)) return nullptr;
        const int id = int(reinterpret_cast<std::uintptr_t>(name));
        const int shape = ShapeOfStandardCursor(id);
        if (shape < 0) return nullptr;
        auto it = s.standardCursors.find(id);
        if (it != s.standardCursors.end()) return it->second;
        // A standard cursor stores only its Qt shape; its image stays null, and CursorOf looks at
        // the shape first.
        Icon* cursor = NewIcon();
        cursor->cursor = true;
        cursor->standardShape = shape;
        cursor->shared = true;
        s.standardCursors[id] = cursor;
        return cursor;
    }
    const std::string key = ResourceKey(name).Text();
    auto loaded = s.loadedCursors.find(key);
    if (loaded != s.loadedCursors.end()) return loaded->second;
    auto it = s.cursors.find(key);
    if (it == s.cursors.end()) return nullptr;
    QImage image = MakePicture(it->second, true);
    if (image.isNull()) return nullptr;
    Icon* cursor = NewIcon();
    cursor->image = image.convertToFormat(QImage::Format_ARGB32);
    cursor->cursor = true;
    cursor->hotX = it->second.hotX;
    cursor->hotY = it->second.hotY;
    cursor->shared = true;
    s.loadedCursors[key] = cursor;
    return cursor;
}

// The size applies to bitmaps only, since icons and cursors are shared handles that other callers
// may hold. A bitmap keeps its own size unless both width and height are positive.
HANDLE LoadImage(HINSTANCE instance, LPCSTR name, UINT type, int width, int height, UINT)
{
    switch (type) {
        case IMAGE_BITMAP: {
            HBITMAP bitmap = LoadBitmap(instance, name);
            if (!bitmap || width <= 0 || height <= 0) return bitmap;
            const QImage* image = ImageOfBitmap(bitmap);
            if (!image || (image->width() == width && image->height() == height)) return bitmap;
            // The scaled bitmap is made before the first one is deleted, because `image` points
            // into that first one.
            HBITMAP scaled =
                BitmapFromImage(image->scaled(width, height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
            DeleteObject(bitmap);
            return scaled;
        }
        case IMAGE_ICON: return LoadIcon(instance, name);
        case IMAGE_CURSOR: return LoadCursor(instance, name);
        default: return nullptr;
    }
}

BOOL DestroyIcon(HICON icon)
{
    Icon* i = LiveIcon(icon);
    if (!i) return FALSE;
    // A shared icon is left untouched, as the next load of its name answers the same handle. For
    // others only the image is dropped; the object stays in the list, so the handle is still
    // recognised but draws nothing.
    if (!i->shared) i->image = QImage();
    return TRUE;
}

BOOL DestroyCursor(HCURSOR cursor)
{
    return DestroyIcon(cursor);
}

BOOL DrawIcon(HDC dc, int x, int y, HICON icon)
{
    Icon* i = LiveIcon(icon);
    if (!i || i->image.isNull()) return FALSE;
    return DrawImageOnDC(dc, x, y, i->image);
}

// A width or height of 0 or less takes the image's own measure. With a brush the rectangle is
// filled first, so the brush shows through the transparent parts.
BOOL DrawIconEx(HDC dc, int x, int y, HICON icon, int width, int height, UINT, HBRUSH flicker, UINT)
{
    Icon* i = LiveIcon(icon);
    if (!i || i->image.isNull()) return FALSE;
    const int w = width > 0 ? width : i->image.width();
    const int h = height > 0 ? height : i->image.height();
    if (flicker) {
        RECT r{x, y, x + w, y + h};
        FillRect(dc, &r, flicker);
    }
    return DrawImageOnDC(dc, RECT{x, y, x + w, y + h}, i->image);
}

HCURSOR SetCursor(HCURSOR cursor)
{
    auto& s = S();
    HCURSOR old = s.current;
    // The handle is recorded even before the Qt application exists, so GetCursor and the returned
    // previous cursor are right in either case.
    s.current = cursor;
    if (!QGuiApplication::instance()) return old;
    // For the arrow the override is removed instead of replaced, so that widgets show their own
    // cursors again.
    if (cursor && IsArrowCursor(cursor)) {
        if (s.overridden) {
            QGuiApplication::restoreOverrideCursor();
            s.overridden = false;
        }
        return old;
    }
    // A null handle hides the cursor. It is done with a blank override, as having no override
    // would show the widgets' cursors.
    const QCursor qc = cursor ? CursorOf(cursor) : QCursor(Qt::BlankCursor);
    // setOverrideCursor pushes on a stack, so it is used only for the first cursor and later ones
    // replace the top entry. Pushing each time would leave old cursors behind after the single
    // restore.
    if (s.overridden) {
        QGuiApplication::changeOverrideCursor(qc);
    } else {
        QGuiApplication::setOverrideCursor(qc);
        s.overridden = true;
    }
    return old;
}

HCURSOR GetCursor()
{
    return S().current;
}

// Keeps the count alone and does not touch the cursor shown. It starts at 0, so a first
// ShowCursor(FALSE) answers -1 and a following ShowCursor(TRUE) answers 0.
int ShowCursor(BOOL show)
{
    static int counter = 0;
    counter += show ? 1 : -1;
    return counter;
}

HRSRC FindResource(HMODULE, LPCSTR name, LPCSTR type)
{
    if (!name || !type) return nullptr;
    auto& data = S().data;
    auto it = data.find(ResourceKey(type).Text() + "/" + ResourceKey(name).Text());
    return it == data.end() ? nullptr : it->second.get();
}

// The result points into the block itself, so the caller must not free it. A resource with no
// bytes answers null.
HGLOBAL LoadResource(HMODULE, HRSRC resource)
{
    if (!resource) return nullptr;
    if (!resource->made) {
        // Set before the maker runs, so a maker that asks for its own resource finds it empty
        // instead of calling itself without end.
        resource->made = true;
        if (resource->maker) resource->bytes = resource->maker();
    }
    if (resource->bytes.empty()) return nullptr;
    return resource->bytes.data();
}

// LoadResource already gives the address of the bytes, so there is nothing left to lock.
LPVOID LockResource(HGLOBAL data)
{
    return data;
}

DWORD SizeofResource(HMODULE module, HRSRC resource)
{
    if (!resource) return 0;
    // Makes the bytes if need be, so the size is right even when it is asked for before the
    // resource is loaded.
    LoadResource(module, resource);
    return DWORD(resource->bytes.size());
}

// The bytes stay with their block for later loads. In the Windows convention FALSE is the answer
// for success here.
BOOL FreeResource(HGLOBAL)
{
    return FALSE;
}
