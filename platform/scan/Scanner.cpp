// CBScanner: the scanner library's states, the sources, opening, enabling,
// disabling and closing, and the identities.

#include "platform/scan/Scanner.h"

#include "platform/scan/ScanDialogs.h"
#include "platform/scan/ScanDib.h"
#include "platform/win/WinClipboard.h"
#include "platform/win/WinDialogs.h"
#include "platform/win/WinMessageLoop.h"
#include "platform/win/WinRegisteredMessage.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <thread>

// Drives a scan as a state machine: each operation checks the state, calls SANE through the loaded
// entry points and moves the state on. Init loads the library and starts the device listing on a
// thread; Acquire picks, opens and enables a source; the dialog's events then lead to
// TransferReady, which reads on a second thread while messages keep running. Each thread is joined
// before its results are used. Teardown goes strictly backwards, source before library, and a
// running transfer is only asked to stop, because its own call still uses the source.
UINT CBScanner::transferMessage = 0;

namespace {

// The device chosen last in this run (the default source while it is listed).
std::string& LastChosenDevice()
{
    // Shared by all CBScanner objects and untouched by Shutdown, so the choice outlasts a closed
    // scanner library.
    static std::string device;
    return device;
}

// At most ScanIdentityFieldLength bytes, cut before a UTF-8 sequence.
std::string Field(std::string_view text)
{
    if (text.size() <= ScanIdentityFieldLength) return std::string(text);
    // Steps back while the first byte left out is a continuation byte. With a two-byte character
    // at bytes 32 and 33, the cut moves from 33 to 32 and drops the character whole.
    std::size_t end = ScanIdentityFieldLength;
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
    return std::string(text.substr(0, end));
}

// Reads leading digits and stops at the first other character; text without digits, or a number
// too large for int, leaves 0.
int Decimal(std::string_view text)
{
    int value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

}  // namespace

ScanIdentityRecord ScanIdentityRecordOf(std::string_view version, std::string_view manufacturer,
                                        std::string_view productName)
{
    ScanIdentityRecord record;
    const std::size_t dot = version.find('.');
    record.majorNum = Decimal(version.substr(0, dot));
    // For "2.5.1" the rest is "5.1", which reads as 5; versionInfo still keeps the full text.
    record.minorNum = dot == std::string_view::npos ? 0 : Decimal(version.substr(dot + 1));
    record.versionInfo = std::string(version);
    record.manufacturer = std::string(manufacturer);
    record.productName = std::string(productName);
    return record;
}

CBScanner::CBScanner()
{
    transferMessage = 0;
}

CBScanner::~CBScanner()
{
    // Also joins the listing thread through CloseManager; destroying a std::thread that is still
    // joinable would end the program.
    Shutdown();
}

void CBScanner::SetIdentity(const ScanIdentityRecord* record)
{
    appIdentity = ScanIdentity{};
    appIdentity.majorNum = record ? record->majorNum : 0;
    appIdentity.minorNum = record ? record->minorNum : 0;
    appIdentity.language = 13;
    appIdentity.country = 1;
    appIdentity.versionInfo = Field(record ? record->versionInfo : "No version");
    appIdentity.protocolMajor = 1;
    appIdentity.protocolMinor = 6;
    appIdentity.supportedGroups = 3;
    appIdentity.manufacturer = Field(record ? record->manufacturer : "");
    appIdentity.productFamily = Field(record ? record->productFamily : "");
    appIdentity.productName = Field(record ? record->productName : "Unnamed Application");
}

// Records a failure twice: the SANE status for the dialog's sentence, the condition code for the
// caller. A jammed feeder is kept as such but returned as 5. Call it only with a failing status,
// since SANE_STATUS_GOOD would return 0, which callers take for success.
int CBScanner::Failed(int saneStatus)
{
    lastSaneStatus = saneStatus;
    reportedCondition = ScanConditionOfSaneStatus(saneStatus);
    return GetConditionCode();
}

int CBScanner::Init(HWND frame, const ScanIdentityRecord* identity, int)
{
    if (state >= 3) return 0;
    window = frame;
    if (state < 2) {
        library = MakeSaneLibrary();
        entry = SaneEntryPoints{};
        const SaneLibrary::LoadResult loaded = library->Load(entry);
        if (loaded != SaneLibrary::LoadResult::Loaded) {
            library.reset();
            // Clears the entry points along with the library, so that no pointer into it is left
            // behind.
            entry = SaneEntryPoints{};
            state = 1;
            return loaded == SaneLibrary::LoadResult::Missing ? -98 : -97;
        }
        state = 2;
    }
    SetIdentity(identity);
    SANE_Int version = 0;
    if (const SANE_Status opened = entry.init(&version, nullptr); opened != SANE_STATUS_GOOD) {
        const int status = Failed(opened);
        library->Unload();
        library.reset();
        entry = SaneEntryPoints{};
        state = 1;
        return status;
    }
    state = 3;
    // Has to follow a successful init, because the thread calls SANE at once.
    StartListing();
    transferMessage = RegisterWindowMessage("QTWAIN_IMAGEXFER message ID registration string");
    return transferMessage == 0 ? -99 : 0;
}

namespace {

// Copies each device's strings, because SANE's own list holds only until the next listing or exit.
// The old contents go first, so a failure leaves the list empty.
SANE_Status ListDevices(const SaneEntryPoints& entry, std::vector<ScanSource>& sources)
{
    sources.clear();
    const SANE_Device** list = nullptr;
    if (const SANE_Status read = entry.getDevices(&list, 0); read != SANE_STATUS_GOOD) return read;
    for (const SANE_Device** device = list; device && *device; ++device) {
        const auto text = [](const char* value) { return std::string(value ? value : ""); };
        sources.push_back(
            {text((*device)->name), text((*device)->vendor), text((*device)->model), text((*device)->type)});
    }
    return SANE_STATUS_GOOD;
}

}  // namespace

void CBScanner::StartListing()
{
    // Joins an earlier thread first; assigning to a std::thread that is still joinable would end
    // the program.
    FinishListing();
    listed = false;
    lister = std::thread([this] {
        // The thread fills listedSources, not sources, which the UI thread may be reading. Its
        // status is dropped: a failed listing is an empty one, and GetDefaultSource answers 3 for
        // that.
        ListDevices(entry, listedSources);
        listed = true;
    });
}

void CBScanner::FinishListing()
{
    if (!lister.joinable()) return;
    // The join makes the thread's writes visible here and ensures that no listing call is still
    // inside SANE when the caller makes its own.
    lister.join();
    sources = std::move(listedSources);
    listedSources.clear();
}

int CBScanner::ReadSources()
{
    FinishListing();
    if (const SANE_Status read = ListDevices(entry, sources); read != SANE_STATUS_GOOD) return Failed(read);
    return 0;
}

int CBScanner::GetDefaultSource()
{
    if (state < 3) return -95;
    // Tests the flag instead of joining, which could block for the whole probe. Once the flag is
    // set, the join below has next to nothing to wait for.
    if (lister.joinable() && !listed) {
        reportedCondition = 3;
        return GetConditionCode();
    }
    FinishListing();
    if (sources.empty()) {
        reportedCondition = 3;
        return GetConditionCode();
    }
    const auto last = std::find_if(
        sources.begin(), sources.end(), [](const ScanSource& s) { return s.device == LastChosenDevice(); });
    const ScanSource& chosen = last == sources.end() ? sources.front() : *last;
    // The identity is rebuilt only for another device or an empty product name; SelectSource and
    // CloseSource clear the name to force this. The id is carried over, as OpenSource and
    // CloseSource manage it.
    if (sourceIdentity.device != chosen.device || sourceIdentity.productName.empty()) {
        const unsigned id = sourceIdentity.id;
        sourceIdentity = ScanIdentity{};
        sourceIdentity.id = id;
        sourceIdentity.device = chosen.device;
        sourceIdentity.manufacturer = Field(chosen.manufacturer);
        sourceIdentity.productFamily = Field(chosen.kind);
        sourceIdentity.productName = Field(chosen.productName);
    }
    return 0;
}

int CBScanner::SelectSource()
{
    if (state < 3) return -95;
    FinishListing();
    if (const int found = GetDefaultSource(); found != 0) return found;
    if (const int read = ReadSources(); read != 0) return read;
    // Runs again on the fresh list, since the earlier default may be gone from it. Afterwards
    // sourceIdentity.device is in sources, so the search below finds it.
    if (const int found = GetDefaultSource(); found != 0) return found;
    const auto current = std::find_if(
        sources.begin(), sources.end(), [this](const ScanSource& s) { return s.device == sourceIdentity.device; });
    const int index = sourceChooser ? sourceChooser(sources, int(current - sources.begin())) : -1;
    // A cancelled choice, a missing chooser and an index out of range all end alike: condition
    // code 5, with the default source unchanged.
    if (index < 0 || index >= int(sources.size())) return Failed(SANE_STATUS_CANCELLED);
    LastChosenDevice() = sources[std::size_t(index)].device;
    sourceIdentity.productName.clear();
    return GetDefaultSource();
}

// Answers 0 when a source is already open and keeps that one, even if the default has changed
// since.
int CBScanner::OpenSource()
{
    if (state < 3) return -95;
    if (state > 3) return 0;
    SANE_Handle opened = nullptr;
    if (const SANE_Status status = entry.open(sourceIdentity.device.c_str(), &opened); status != SANE_STATUS_GOOD)
        return Failed(status);
    source = opened;
    sourceIdentity.id = 1;
    state = 4;
    return 0;
}

int CBScanner::EnableSource()
{
    if (state < 3) return -95;
    if (state < 4) return -94;
    state = 5;
    // Otherwise the source stays enabled in state 5 without an interface, and the caller raises
    // the events.
    if (showUI == 1 && window) {
        const auto current = std::find_if(
            sources.begin(), sources.end(), [this](const ScanSource& s) { return s.device == sourceIdentity.device; });
        const std::string name = current != sources.end() ? ScanSourceText(*current) : sourceIdentity.device;
        if (!scanDialog) scanDialog = std::make_unique<ScanDialog>();
        // Forgets a stop from an earlier scan, which would otherwise close this dialog after a
        // failure instead of offering another try.
        closeRequested = false;
        if (!scanDialog->Open(window, name, [this](UINT event) { OnSourceEvent(event); })) {
            state = 4;  // no interface to scan with: nothing would ever close the source
            reportedCondition = 1;
            return GetConditionCode();
        }
    }
    return 0;
}

void CBScanner::UseSourceDialog(HWND owner)
{
    SetSourceChooser(
        [owner](const std::vector<ScanSource>& list, int current) { return ChooseScanSource(owner, list, current); });
}

HWND CBScanner::ScanDialogWindow() const
{
    return scanDialog ? scanDialog->Window() : nullptr;
}

int CBScanner::Acquire()
{
    if (state < 3) return -95;
    // Waits here so that GetDefaultSource does not answer 3 just because the first listing is
    // still running.
    FinishListing();
    if (const int found = GetDefaultSource(); found != 0) return found;
    if (const int opened = OpenSource(); opened != 0) return opened;
    const int enabled = EnableSource();
    // Takes the state from 4 back to 3, so a failed enabling does not keep the device open.
    if (enabled != 0) CloseSource();
    return enabled;
}

// TRUE means the message has been handled, so the caller must not dispatch it again. The two
// source events are acted on directly; the rest go to IsDialogMessage, which provides the dialog's
// keyboard handling.
BOOL CBScanner::FilterMessage(MSG* msg)
{
    HWND dialog = ScanDialogWindow();
    if (state < 5 || !msg || !dialog) return FALSE;
    if (msg->hwnd != dialog && !IsChild(dialog, msg->hwnd)) return FALSE;
    if (msg->message == kScanTransferReady || msg->message == kScanCloseRequest)
        OnSourceEvent(msg->message);
    else
        IsDialogMessage(dialog, msg);
    return TRUE;
}

void CBScanner::OnSourceEvent(UINT event)
{
    if (event == kScanCloseRequest) {
        // In state 6 TransferReady is still on the call stack and its thread is using the source,
        // so closing must wait until the read has ended.
        if (state == 6)
            StopRead();
        else
            DisableAndCloseSource();
        return;
    }
    if (event != kScanTransferReady || state != 5 || !scanDialog) return;
    scanDialog->ShowBusy();
    const int status = TransferReady();
    // Fetched anew, because messages and the receiver ran during the transfer and may have closed
    // the dialog.
    HWND dialog = ScanDialogWindow();
    if (!dialog) return;
    if (status == 0 || closeRequested) {
        PostMessage(dialog, kScanCloseRequest, 0, 0);  // the source is done: it asks to close
        return;
    }
    // The transfer ended the scan; the dialog stays up, enabled for another try.
    if (state == 4) state = 5;
    scanDialog->ShowFailed(ScanFailureText(lastSaneStatus));
}

void CBScanner::StopRead()
{
    // Remembered for OnSourceEvent: the cancelled read comes back as a failure, and this flag
    // makes it close the dialog rather than show an error.
    closeRequested = true;
    if (source) entry.cancel(source);  // SANE lets a scan be cancelled from another thread
}

// Runs a message loop on the UI thread until the reader sets done. Without a dialog it returns at
// once and the caller's join does the waiting.
void CBScanner::WaitForRead(const std::atomic<bool>& done)
{
    HWND dialog = ScanDialogWindow();
    if (!dialog) return;
    // The timer wakes the loop to look at the reading thread; nothing waits on its period.
    constexpr UINT_PTR kReadTimer = 0x5CA;
    // GetMessage sleeps while the queue is empty and would not notice done being set; the timer
    // gives it a message about every 20 ms.
    SetTimer(dialog, kReadTimer, 20, nullptr);
    while (!done) {
        MSG msg;
        const BOOL got = GetMessage(&msg, nullptr, 0, 0);
        if (got == 0) {
            // This inner loop has consumed WM_QUIT, so it is posted again with the same exit code;
            // without that the program's main loop would keep running.
            PostQuitMessage(int(msg.wParam));  // for the loop outside
            StopRead();
            break;
        }
        if (got == -1) break;
        const bool ofDialog = msg.hwnd == dialog || IsChild(dialog, msg.hwnd);
        if (!ofDialog) {
            TranslateMessage(&msg);
            DispatchMessage(&msg);
        } else if (msg.message == kScanCloseRequest) {
            // Scan requests and the wake-up timer are dropped here, so a second Scan cannot start
            // during a read.
            StopRead();
        } else if (msg.message != kScanTransferReady && !(msg.message == WM_TIMER && msg.wParam == kReadTimer)) {
            IsDialogMessage(dialog, &msg);
        }
    }
    KillTimer(dialog, kReadTimer);
}

int CBScanner::DisableSource()
{
    if (state < 5) return 0;
    if (state == 6) {
        // Asked from inside the transfer's wait: the scan stops, the transfer ends it.
        StopRead();
        return 11;
    }
    // Reached from state 5 or 7; SANE's cancel ends the scan operation but leaves the handle open
    // for CloseSource.
    entry.cancel(source);
    state = 4;
    return 0;
}

int CBScanner::CloseSource()
{
    if (state > 4) return 11;
    if (state < 4) return 0;
    // The dialog goes first, which gives the owner window its input back before the device is
    // closed.
    if (scanDialog) scanDialog->Close();
    entry.close(source);
    source = nullptr;
    sourceIdentity.id = 0;
    sourceIdentity.productName.clear();
    state = 3;
    return 0;
}

// Both steps run whatever the first returns. During a transfer each answers 11 and the source
// stays open; with no source open both answer 0.
int CBScanner::DisableAndCloseSource()
{
    const int disabled = DisableSource();
    const int closed = CloseSource();
    return closed != 0 ? closed : disabled;
}

int CBScanner::CloseManager()
{
    // The listing thread calls through entry, so it must end before exit and the unloading below.
    FinishListing();
    if (state > 3) return 11;
    if (state < 3) return 0;
    // SANE's exit lives in the library, so it has to run before Unload.
    entry.exit();
    state = 2;
    if (library) library->Unload();
    library.reset();
    entry = SaneEntryPoints{};
    state = 1;
    sourceIdentity.id = 0;
    sourceIdentity.productName.clear();
    sources.clear();
    return 0;
}

int CBScanner::Shutdown()
{
    const int source = DisableAndCloseSource();
    const int manager = CloseManager();
    return manager != 0 ? manager : source;
}

// The result points into this object's buffer and is overwritten by the next call. The prefix
// takes 14 characters and the text at most 100, which leaves room for the terminator in 120 bytes.
const char* CBScanner::GetErrorText(int status)
{
    std::string text = ScanErrorText(29900).substr(0, sizeof errorText - 1);
    text += ScanErrorText(ScanErrorTextId(status)).substr(0, 100);
    text.resize(std::min(text.size(), sizeof errorText - 1));
    std::memcpy(errorText, text.c_str(), text.size() + 1);
    return errorText;
}

int CBScanner::SetOption(std::string_view name, std::string_view value)
{
    if (state < 4) return -94;
    // Option 0 holds SANE's option count, so the search starts at 1; a null descriptor marks the
    // end.
    for (SANE_Int option = 1;; ++option) {
        const SANE_Option_Descriptor* described = entry.getOptionDescriptor(source, option);
        if (!described) break;
        if (!described->name || name != described->name) continue;
        SANE_Status set = SANE_STATUS_INVAL;
        if (described->type == SANE_TYPE_STRING) {
            // The buffer has the size the option declares, because the backend may write back into
            // it. A longer value is cut to leave the final zero: size 8 takes 7 bytes.
            std::vector<char> text(std::size_t(std::max<SANE_Int>(described->size, 1)), 0);
            std::memcpy(text.data(), value.data(), std::min(value.size(), text.size() - 1));
            set = entry.controlOption(source, option, SANE_ACTION_SET_VALUE, text.data(), nullptr);
        } else if (described->type == SANE_TYPE_INT || described->type == SANE_TYPE_BOOL ||
                   described->type == SANE_TYPE_FIXED) {
            SANE_Word number = Decimal(value);
            // SANE's fixed-point numbers carry 16 fraction bits, so "300" is sent as 300 * 65536 =
            // 19660800.
            if (described->type == SANE_TYPE_FIXED) number <<= 16;
            set = entry.controlOption(source, option, SANE_ACTION_SET_VALUE, &number, nullptr);
        }
        return set == SANE_STATUS_GOOD ? 0 : Failed(set);
    }
    return Failed(SANE_STATUS_INVAL);
}

// Hands the memory over to exactly one taker: the receiver if set, else the window, else it is
// freed here. SendMessage returns only after the window has handled the image. Null tells the
// taker that the transfer brought none.
void CBScanner::Deliver(HGLOBAL memory)
{
    if (transferReceiver)
        transferReceiver(memory);
    else if (window && transferMessage)
        ::SendMessage(window, transferMessage, reinterpret_cast<WPARAM>(memory), 0);
    else if (memory)
        GlobalFree(memory);
}

namespace {

// Reads the lines of one started frame until the source says it is done.
SANE_Status ReadFrame(const SaneEntryPoints& entry, SANE_Handle source, std::vector<std::uint8_t>& data)
{
    std::vector<SANE_Byte> buffer(64 * 1024);
    for (;;) {
        SANE_Int length = 0;
        const SANE_Status read = entry.read(source, buffer.data(), SANE_Int(buffer.size()), &length);
        // End of file is how SANE ends a complete frame, so it counts as success; a cancel or an
        // error is passed on.
        if (read == SANE_STATUS_EOF) return SANE_STATUS_GOOD;
        if (read != SANE_STATUS_GOOD) return read;
        data.insert(data.end(), buffer.begin(), buffer.begin() + std::max<SANE_Int>(length, 0));
    }
}

}  // namespace

int CBScanner::TransferReady()
{
    if (state < 5) return -94;
    if (state > 5) return 11;
    SANE_Parameters parameters{};
    SANE_Status info = entry.start(source);
    // Asked after start, because SANE guarantees exact parameters only once the scan has begun.
    if (info == SANE_STATUS_GOOD) info = entry.getParameters(source, &parameters);
    if (info != SANE_STATUS_GOOD) {
        const int status = Failed(info);
        entry.cancel(source);
        state = 5;
        DisableSource();
        Deliver(nullptr);
        return status;
    }
    // Set before messages run in WaitForRead, so that a close request arriving meanwhile stops the
    // read instead of closing the source.
    state = 6;
    image = nullptr;
    std::vector<std::uint8_t> data;
    SANE_Status read = SANE_STATUS_GOOD;
    std::atomic<bool> done{false};
    std::thread reader([&] {
        read = ReadFrame(entry, source, data);
        done = true;
    });
    WaitForRead(done);
    // read and data are plain variables written by the thread; only after this join may they be
    // used.
    reader.join();
    // A negative line count means the height was unknown at the start. It is derived from the
    // data: 10250 bytes at 100 a line give 102 lines, and the partial line is dropped.
    if (read == SANE_STATUS_GOOD && parameters.lines < 0 && parameters.bytes_per_line > 0)
        parameters.lines = SANE_Int(data.size() / std::size_t(parameters.bytes_per_line));
    const std::vector<std::uint8_t> dib = read == SANE_STATUS_GOOD && parameters.last_frame
                                              ? PackedDibOfScan(parameters, data)
                                              : std::vector<std::uint8_t>{};
    // SANE expects a cancel after a complete scan too, before the next start.
    entry.cancel(source);
    if (dib.empty()) {
        // A clean read without a DIB has no SANE error of its own, so it is reported as an
        // unsupported form.
        const int status = Failed(read == SANE_STATUS_GOOD ? SANE_STATUS_UNSUPPORTED : read);
        state = 5;
        DisableSource();
        Deliver(nullptr);
        return status;
    }
    image = GlobalAlloc(GMEM_MOVEABLE, dib.size());
    if (void* bytes = GlobalLock(image)) {
        std::memcpy(bytes, dib.data(), dib.size());
        GlobalUnlock(image);
    }
    // Set before Deliver, since the receiver runs inside that call and may look at the state.
    state = 7;
    HGLOBAL handed = image;
    image = nullptr;  // the receiver owns it
    Deliver(handed);
    return 0;
}
