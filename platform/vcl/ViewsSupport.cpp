// Small helpers of the views: texts, fonts, colours, keys, error handling.

#include <QFontMetrics>
#include <QtGlobal>

#include <cstring>

#include "platform/gdi/GdiQt.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/vcl/ViewsQt.h"
#include "platform/win/WinCore.h"

namespace vcl::views {

// Converts between the model's values and Qt's (text, fonts, colours, cursors, keys and modifiers)
// and runs model code so that its exceptions stay out of Qt. The functions keep no state of their
// own between calls. Guard catches exceptions of any type, and its inner try also stops one thrown
// by HandleException itself. LabelTextExtent builds on the font and text conversions to measure a
// caption.
void Guard(TControl* sender, const std::function<void()>& handler)
{
    try {
        handler();
    } catch (...) {
        try {
            Application->HandleException(sender);
        } catch (...) {
            // An error while showing an error: nothing more can be done here.
        }
    }
}

QString ToQt(const std::string& text)
{
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

std::string FromQt(const QString& text)
{
    return text.toStdString();
}

QString WithoutAccelerator(const std::string& caption)
{
    std::string out;
    for (std::size_t i = 0; i < caption.size(); ++i) {
        if (caption[i] == '&') {
            // Steps over both characters of a pair and keeps one: "Save && E&xit" becomes "Save &
            // Exit". A single '&' is dropped, also at the end of the text. Working on bytes is
            // fine, as '&' never occurs inside a longer UTF-8 sequence.
            if (i + 1 < caption.size() && caption[i + 1] == '&') out += caption[++i];
            continue;
        }
        out += caption[i];
    }
    return ToQt(out);
}

QFont QtFontOfModel(const TFont& font)
{
    LOGFONT logFont{};
    // The structure starts zeroed and its last byte is never written, so a name too long for the
    // field is cut but still terminated.
    std::strncpy(logFont.lfFaceName, font.Name.c_str(), sizeof logFont.lfFaceName - 1);
    QFont f(MappedFaceName(logFont));
    // Points to pixels at 96 per inch, where adding 36 rounds to the nearest: size 11 gives 1092 /
    // 72 = 15. Qt refuses a pixel size of zero or less, hence the lower bound of 1.
    f.setPixelSize(std::max(1, (font.Size * 96 + 36) / 72));
    f.setBold((font.Style & fsBold) != 0);
    f.setItalic((font.Style & fsItalic) != 0);
    f.setUnderline((font.Style & fsUnderline) != 0);
    f.setStrikeOut((font.Style & fsStrikeOut) != 0);
    return f;
}

QColor QtColorOfModel(TColor color)
{
    const TColor rgb = ColorToRGB(color);
    // Red is in the lowest byte: 0xFF8000 gives red 0, green 128 and blue 255.
    return QColor(rgb & 0xFF, (rgb >> 8) & 0xFF, (rgb >> 16) & 0xFF);
}

WORD VirtualKeyOfQtKey(int key, Qt::KeyboardModifiers modifiers)
{
    // The operator keys of the numeric keypad have keys of their own.
    if (modifiers & Qt::KeypadModifier) switch (key) {
            // Qt uses the same key code for the keypad's plus and the main one; only the modifier
            // tells them apart, so this has to come before the general lookup.
            case Qt::Key_Plus: return VK_ADD;
            case Qt::Key_Minus: return VK_SUBTRACT;
            case Qt::Key_Asterisk: return VK_MULTIPLY;
            case Qt::Key_Slash: return VK_DIVIDE;
            // The keypad's decimal key types a period or a comma depending on the layout.
            case Qt::Key_Period:
            case Qt::Key_Comma: return VK_DECIMAL;
            default: break;
        }
    if (const WORD vk = win::VirtualKeyOfQt(key)) return vk;
    // The letters of the Croatian layout sit on the keys of ; ' [ ] \ and
    // carry those keys' codes. Qt names a letter by its capital.
    switch (key) {
        case 0x010C: return VK_OEM_1;  // Č
        case 0x0106: return VK_OEM_7;  // Ć
        case 0x0160: return VK_OEM_4;  // Š
        case 0x0110: return VK_OEM_6;  // Đ
        case 0x017D: return VK_OEM_5;  // Ž
        default: return 0;
    }
}

Qt::CursorShape CursorShapeOf(TCursor cursor)
{
    switch (cursor) {
        case crHourGlass:
        case crSQLWait: return Qt::WaitCursor;
        case crAppStart: return Qt::BusyCursor;
        case crIBeam: return Qt::IBeamCursor;
        case crCross: return Qt::CrossCursor;
        case crHandPoint: return Qt::PointingHandCursor;
        case crNo:
        case crNoDrop: return Qt::ForbiddenCursor;
        case crHSplit: return Qt::SplitHCursor;
        case crVSplit: return Qt::SplitVCursor;
        case crSizeAll: return Qt::SizeAllCursor;
        case crHelp: return Qt::WhatsThisCursor;
        case crNone: return Qt::BlankCursor;
        case crDrag: return Qt::DragMoveCursor;
        default: return Qt::ArrowCursor;
    }
}

TShiftState ShiftOfQt(Qt::KeyboardModifiers modifiers)
{
    // Other modifiers, such as Meta or the keypad flag, are dropped.
    TShiftState shift;
    if (modifiers & Qt::ShiftModifier) shift = shift | TShiftState(ssShift);
    if (modifiers & Qt::ControlModifier) shift = shift | TShiftState(ssCtrl);
    if (modifiers & Qt::AltModifier) shift = shift | TShiftState(ssAlt);
    return shift;
}

}  // namespace vcl::views

SIZE LabelTextExtent(const TLabel& label)
{
    // As the label's widget lays the caption out when it paints it.
    const QFontMetrics metrics(vcl::views::QtFontOfModel(label.Font()));
    const QString caption = vcl::views::ToQt(label.Caption());
    // An '&' that marks an access key adds no width, and tabs are expanded.
    const int flags = Qt::AlignLeft | Qt::AlignTop | Qt::TextExpandTabs | Qt::TextShowMnemonic;
    // The bounds are about a million pixels each way, so they do not limit the text. A blank
    // stands in for an empty caption, which gives it the height of one line; its width is returned
    // as 0.
    const QRect box =
        metrics.boundingRect(QRect(0, 0, 1 << 20, 1 << 20), flags, caption.isEmpty() ? QStringLiteral(" ") : caption);
    return SIZE{caption.isEmpty() ? 0 : box.width(), box.height()};
}
