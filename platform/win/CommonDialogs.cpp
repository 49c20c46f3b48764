// The print dialog and the file dialogs: the answerer first, else Qt's
// dialogs.

#include "platform/win/WinCore.h"

#include "platform/base/ModalHook.h"
#include "platform/base/Paths.h"
#include "platform/win/LayerTexts.h"
#include "platform/gdi/GdiQt.h"

#include <QFileDialog>
#include <QPageLayout>
#include <QDialogButtonBox>
#include <QPrintDialog>
#include <QPushButton>
#include <QPrinter>

#include <cstring>
#include <filesystem>

namespace {

// Fills the print and file structures from the answer to a question. AnswerModally is asked first;
// when it has no answer a Qt dialog is shown, and on a headless platform the call counts as
// cancelled. File dialogs go through FileDialog, which repeats the question until a name is
// settled or given up, while PrintDlg gathers everything in a PrinterChoice before it writes back.
// Both set this shared code to zero at the start, so after FALSE a zero means cancelled and
// another value a failure.
DWORD lastError = 0;

bool LooksLikePdf(const std::string& text)
{
    // Any slash makes it a path, whatever the ending. Otherwise the last four characters decide,
    // so "out.PDF" counts; the length test keeps size() - 4 from wrapping round.
    if (text.find('/') != std::string::npos) return true;
    return text.size() >= 4 &&
           QString::fromStdString(text.substr(text.size() - 4)).compare(".pdf", Qt::CaseInsensitive) == 0;
}

QWidget* OwnerWidget(HWND owner)
{
    // Climbs from a child window to the first one that isn't a child, whose frame becomes the
    // dialog's parent. Without a live window the dialog has no parent.
    win::Window* w = win::Live(owner);
    while (w && w->IsChild()) w = win::Live(w->parent);
    return w ? w->frame.data() : nullptr;
}

// "Text (*.txt)\0*.txt\0All\0*.*\0\0" -> "Text (*.txt);;All (*.*)": Qt reads
// the patterns from the last parentheses, so a name that already ends with
// its one pattern is shown as it stands; any other gets the patterns added.
QString QtFilter(LPCSTR filter)
{
    QStringList parts;
    // The list holds pairs of name and pattern and ends with an empty string. A last name with no
    // pattern is dropped.
    for (const char* p = filter; p && *p;) {
        const QString name = QString::fromUtf8(p);
        p += std::strlen(p) + 1;
        if (!*p) break;
        const QString given = QString::fromUtf8(p);
        const QString pattern = QString(given).replace(';', ' ');
        p += std::strlen(p) + 1;
        // The strings are equal only when the pattern has no semicolon. So "Text (*.txt)" stays as
        // it is, while "Pictures" with "*.bmp;*.png" becomes "Pictures (*.bmp *.png)".
        parts << (given == pattern && name.endsWith("(" + pattern + ")") ? name : name + " (" + pattern + ")");
    }
    return parts.join(";;");
}

std::string FilterText(LPCSTR filter)
{
    std::string text;
    // Joins the strings as they come, names and patterns alike: "Text (*.txt)|*.txt|All|*.*".
    for (const char* p = filter; p && *p; p += std::strlen(p) + 1) {
        if (!text.empty()) text += '|';
        text += p;
    }
    return text;
}

BOOL FinishFileName(LPOPENFILENAME data, const std::string& path)
{
    // The terminating zero needs room too: a buffer of 260 holds a path of at most 259 bytes. The
    // test comes first, so a path that is too long leaves the structure untouched.
    if (!data->lpstrFile || data->nMaxFile == 0 || path.size() + 1 > data->nMaxFile) {
        lastError = 0x3003;  // FNERR_BUFFERTOOSMALL
        return FALSE;
    }
    std::memcpy(data->lpstrFile, path.c_str(), path.size() + 1);
    const auto slash = path.find_last_of("/\\");
    // Offsets count bytes from the start of the path. For "/a/b.txt" the name starts at 3 and the
    // extension at 5.
    data->nFileOffset = WORD(slash == std::string::npos ? 0 : slash + 1);
    const auto dot = path.find_last_of('.');
    // A dot before the file name belongs to a directory and doesn't count. With no extension the
    // offset points at the terminating zero.
    data->nFileExtension = WORD(dot == std::string::npos || dot < data->nFileOffset ? path.size() : dot + 1);
    if (data->lpstrFileTitle && data->nMaxFileTitle > 0)
        win::CopyOut(path.substr(data->nFileOffset), data->lpstrFileTitle, int(data->nMaxFileTitle));
    return TRUE;
}

// The name a person chose, with the default extension added when the name
// has none, as the system's save dialog adds it.
std::string WithDefaultExtension(LPOPENFILENAME data, const std::string& path, bool& added)
{
    added = false;
    if (!data->lpstrDefExt || !*data->lpstrDefExt) return path;
    const auto slash = path.find_last_of("/\\");
    // Searches the file name only, so "my.dir/list" still gets the extension. A name such as
    // "list." has a dot already and stays as it is.
    if (path.find('.', slash == std::string::npos ? 0 : slash + 1) != std::string::npos) return path;
    added = true;
    return path + "." + data->lpstrDefExt;
}

// The name chosen (empty when cancelled): the answerer's, else the person's.
std::string ChooseFileName(LPOPENFILENAME data, bool save, const ModalQuestion& question, bool& asked)
{
    asked = false;
    if (std::optional<ModalAnswer> answer = AnswerModally(question)) {
        if (answer->cancelled || (answer->result && *answer->result == IDCANCEL)) return {};
        return answer->text;
    }
    win::EnsureApplication();
    if (win::IsHeadless()) return {};  // nobody to ask on the offscreen platform: cancelled
    asked = true;
    // A name already in the buffer decides where the dialog starts; the initial directory is used
    // only when the buffer is empty or missing.
    const QString start = data->lpstrFile && *data->lpstrFile
                              ? QString::fromUtf8(data->lpstrFile)
                              : QString::fromUtf8(data->lpstrInitialDir ? data->lpstrInitialDir : "");
    const QString title = QString::fromStdString(question.title);
    const QString path =
        save ? QFileDialog::getSaveFileName(OwnerWidget(data->hwndOwner), title, start, QtFilter(data->lpstrFilter))
             : QFileDialog::getOpenFileName(OwnerWidget(data->hwndOwner), title, start, QtFilter(data->lpstrFilter));
    return win::FromQt(path);
}

BOOL FileDialog(LPOPENFILENAME data, bool save)
{
    lastError = 0;
    if (!data) return FALSE;
    ModalQuestion question;
    question.kind = save ? "save-file" : "open-file";
    question.title = data->lpstrTitle ? data->lpstrTitle
                     : save           ? LayerText("Save As", "Spremi kao")
                                      : LayerText("Open", "Otvori");
    question.text = FilterText(data->lpstrFilter);
    question.window = data->hwndOwner;
    // Goes round again only when the person declines to replace an existing file; every other
    // outcome returns.
    for (;;) {
        bool asked = false;
        const std::string chosen = ChooseFileName(data, save, question, asked);
        // The error code is still zero here, which tells a cancelled dialog from a buffer that was
        // too small.
        if (chosen.empty()) return FALSE;
        if (!save) return FinishFileName(data, chosen);
        bool added = false;
        const std::string path = WithDefaultExtension(data, chosen, added);
        // The dialog asked about the name as typed; the file written is the one
        // with the extension, so replacing that one is asked here.
        if (added && (data->Flags & OFN_OVERWRITEPROMPT) && std::filesystem::exists(MapPath(path))) {
            const auto slash = path.find_last_of("/\\");
            const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
            const std::string text = name + LayerText(" already exists.\nDo you want to replace it?",
                                                      " već postoji.\nŽelite li je zamijeniti?");
            if (MessageBox(data->hwndOwner, text.c_str(), question.title.c_str(), MB_YESNO | MB_ICONEXCLAMATION) !=
                IDYES) {
                // Puts the name as typed into the caller's buffer, because ChooseFileName starts
                // the next dialog from there. It stays there even if that dialog is cancelled.
                if (data->lpstrFile && data->nMaxFile > chosen.size())
                    std::memcpy(data->lpstrFile, chosen.c_str(), chosen.size() + 1);
                continue;
            }
        }
        return FinishFileName(data, path);
    }
}

}  // namespace

namespace wintest {
std::string FileDialogFilter(LPCSTR filter)
{
    return win::FromQt(QtFilter(filter));
}
}  // namespace wintest

using namespace win;

BOOL PrintDlg(LPPRINTDLG data)
{
    lastError = 0;
    if (!data) return FALSE;
    PrinterChoice choice;
    // A count of zero from the caller becomes one copy.
    choice.copies = std::max<int>(1, data->nCopies);
    auto* startFrom = data->hDevMode ? static_cast<DEVMODE*>(GlobalLock(data->hDevMode)) : nullptr;
    if (startFrom) {
        // The bits in dmFields say which members are filled in, so a member without its bit is not
        // read.
        if (startFrom->dmFields & DM_ORIENTATION)
            choice.orientation = startFrom->dmOrientation == DMORIENT_LANDSCAPE ? PrintOrientation::Landscape
                                                                                : PrintOrientation::Portrait;
        if (startFrom->dmFields & DM_PAPERSIZE)
            choice.paperName = startFrom->dmPaperSize == DMPAPER_LEGAL ? "Legal"
                               : startFrom->dmPaperSize == DMPAPER_A4  ? "A4"
                                                                       : "Letter";
        GlobalUnlock(data->hDevMode);
    }
    // The printer or PDF file chosen before, which the dialog shows first.
    std::string startDevice, startOutput;
    if (auto* names = data->hDevNames ? static_cast<const DEVNAMES*>(GlobalLock(data->hDevNames)) : nullptr) {
        const char* block = reinterpret_cast<const char*>(names);
        const std::size_t size = GlobalSize(data->hDevNames);
        // Reads one string at a byte offset from the start of the block. An offset inside the
        // header or past the end gives an empty string, and the search for the zero stops at the
        // end of the block.
        const auto text = [&](WORD offset) {
            return offset >= sizeof(DEVNAMES) && offset < size
                       ? std::string(block + offset, strnlen(block + offset, size - offset))
                       : std::string();
        };
        // The strings are copied out, so they stay usable after the block is unlocked and, further
        // down, freed.
        startDevice = text(names->wDeviceOffset);
        startOutput = text(names->wOutputOffset);
        GlobalUnlock(data->hDevNames);
    }
    // Takes the default printer with no question or dialog.
    if (data->Flags & PD_RETURNDEFAULT) {
        choice.printerName = DefaultPrinterName();
    } else {
        ModalQuestion question;
        question.kind = "print";
        question.title = "Print";
        question.window = data->hwndOwner;
        if (std::optional<ModalAnswer> answer = AnswerModally(question)) {
            if (answer->cancelled || (answer->result && *answer->result == IDCANCEL)) return FALSE;
            // The answer is one text for both uses: a PDF path or else a printer name.
            if (LooksLikePdf(answer->text))
                choice.pdfPath = answer->text;
            else
                choice.printerName = answer->text;
        } else {
            // Comes before the QPrinter, since Qt's printing classes need an application object.
            EnsureApplication();
            if (IsHeadless()) return FALSE;  // nobody to ask on the offscreen platform: cancelled
            QPrinter printer(QPrinter::HighResolution);
            printer.setCopyCount(choice.copies);
            // Empty when the caller passed no paper size; the printer then keeps its own default.
            if (!choice.paperName.empty())  // the paper of the setting the dialog starts from
                printer.setPageSize(gdi::PageSizeOf(choice, false));
            printer.setPageOrientation(choice.orientation == PrintOrientation::Landscape ? QPageLayout::Landscape
                                                                                         : QPageLayout::Portrait);
            // A PDF file chosen before wins over the device name, so the dialog opens on that file
            // again.
            if (LooksLikePdf(startOutput)) {
                printer.setOutputFormat(QPrinter::PdfFormat);
                printer.setOutputFileName(QString::fromStdString(startOutput));
            } else if (!startDevice.empty()) {
                printer.setPrinterName(QString::fromStdString(startDevice));
            }
            QPrintDialog dialog(&printer, OwnerWidget(data->hwndOwner));
            QPrintDialog::PrintDialogOptions options;
            // These flags switch things off, so an option is offered when its flag is missing.
            if (!(data->Flags & PD_NOPAGENUMS)) options |= QPrintDialog::PrintPageRange;
            if (!(data->Flags & PD_NOSELECTION)) options |= QPrintDialog::PrintSelection;
            // The toolkit's "Print to File (PDF)" stands for the desktop's PDF
            // printer, which Windows lists among the printers whatever the
            // "print to file" flags say; without it a machine with no printer
            // could not print at all.
            options |= QPrintDialog::PrintToFile;
            options |= QPrintDialog::PrintCollateCopies;
            dialog.setOptions(options);
            if (data->Flags & PD_PRINTSETUP) {
                // Print Setup chooses the printer and its paper, it prints nothing.
                dialog.setWindowTitle(ToQt(LayerText("Print Setup", "Postavljanje ispisa")));
                if (auto* box = dialog.findChild<QDialogButtonBox*>())
                    if (QPushButton* ok = box->button(QDialogButtonBox::Ok))
                        ok->setText(QPrintDialog::tr("OK"));  // "U redu" on a Croatian desktop
            }
            // Nothing has been written to the caller's structure yet, so a cancelled dialog leaves
            // its copies and handles as they were.
            if (dialog.exec() != QDialog::Accepted) return FALSE;
            // It takes both the format and a file name to count as PDF output; otherwise the
            // printer's name is used.
            if (printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty())
                choice.pdfPath = FromQt(printer.outputFileName());
            else
                choice.printerName = FromQt(printer.printerName());
            choice.copies = printer.copyCount();
            choice.collate = printer.collateCopies();
            choice.orientation = printer.pageLayout().orientation() == QPageLayout::Landscape
                                     ? PrintOrientation::Landscape
                                     : PrintOrientation::Portrait;
            choice.paperName = FromQt(printer.pageLayout().pageSize().key());
            choice.color = printer.colorMode() == QPrinter::GrayScale ? PrintColor::Monochrome : PrintColor::Default;
        }
    }
    data->nCopies = WORD(choice.copies);
    if (auto* chosen = data->hDevMode ? static_cast<DEVMODE*>(GlobalLock(data->hDevMode)) : nullptr) {
        chosen->dmOrientation =
            choice.orientation == PrintOrientation::Landscape ? DMORIENT_LANDSCAPE : DMORIENT_PORTRAIT;
        GlobalUnlock(data->hDevMode);
    }
    // The old names no longer match the choice. The block is freed and the member set to null, so
    // the caller must not use a kept copy of the handle.
    if (data->hDevNames) GlobalFree(data->hDevNames);
    data->hDevNames = nullptr;
    if (data->Flags & (PD_RETURNDC | PD_RETURNIC)) {
        data->hDC = CreatePrinterDC(choice);
        // By now the copies have been updated and the names freed, so a failure here, unlike a
        // cancelled dialog, leaves the structure changed.
        if (!data->hDC) {
            lastError = PDERR_PRINTERNOTFOUND;
            return FALSE;
        }
    }
    return TRUE;
}

DWORD CommDlgExtendedError()
{
    // Holds the result of the latest dialog only, since each new one resets it; read it before
    // opening another.
    return lastError;
}

BOOL GetOpenFileName(LPOPENFILENAME data)
{
    return FileDialog(data, false);
}
BOOL GetSaveFileName(LPOPENFILENAME data)
{
    return FileDialog(data, true);
}
