// The drop target on Qt's drag and drop: the window's client widget accepts
// drops, and a filter on it turns Qt's drag events into the target's calls.

#include "platform/mfc/OleDropTarget.h"

#include "platform/mfc/View.h"
#include "platform/win/WinQt.h"

#include <QBuffer>
#include <QDragEnterEvent>
#include <QImage>
#include <QMimeData>
#include <QPointer>
#include <QWidget>

#include <cstring>
#include <utility>

namespace {

// A drag's key state: the mouse message's flags, and MK_ALT.
DWORD KeyState(const QDropEvent* e)
{
    DWORD state = DWORD(MouseKeysOfQt(e->buttons(), e->modifiers()));
    // Alt is added from the modifiers, as a mouse message's flags have no bit for it.
    if (e->modifiers() & Qt::AltModifier) state |= MK_ALT;
    return state;
}

CPoint PointOf(const QDropEvent* e)
{
    // Qt gives a fractional position relative to the widget that gets the event, here the client
    // widget; toPoint rounds it to whole pixels.
    const QPoint p = e->position().toPoint();
    return CPoint(p.x(), p.y());
}

// The answer as the drag shows it: an ignored event refuses the drop here.
void Answer(QDropEvent* e, DROPEFFECT effect)
{
    Qt::DropAction action = Qt::IgnoreAction;
    // One action is picked from the effect, move before copy before link: an effect of 3 (copy and
    // move) is answered as a move. If the drag's source does not allow the picked action, the drop
    // is refused.
    if (effect & DROPEFFECT_MOVE)
        action = Qt::MoveAction;
    else if (effect & DROPEFFECT_COPY)
        action = Qt::CopyAction;
    else if (effect & DROPEFFECT_LINK)
        action = Qt::LinkAction;
    if (action == Qt::IgnoreAction || !(e->possibleActions() & action)) {
        e->setDropAction(Qt::IgnoreAction);
        e->ignore();
        return;
    }
    e->setDropAction(action);
    e->accept();
}

}  // namespace

// The event filter of one registration, created by Register and deleted by Revoke. It remembers
// the last effect answered, which decides whether a drop reaches OnDrop.
struct COleDropTarget::Listener : QObject {
    Listener(COleDropTarget* target, QWidget* widget) : target(target), widget(widget)
    {
        widget->setAcceptDrops(true);
        widget->installEventFilter(this);
    }
    ~Listener() override
    {
        // The QPointer turns null when Qt destroys the widget first, and then there is nothing
        // left to undo.
        if (widget) {
            widget->removeEventFilter(this);
            widget->setAcceptDrops(false);
        }
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != widget) return false;
        CWnd* wnd = target->m_pWnd;
        switch (event->type()) {
            case QEvent::DragEnter:
            case QEvent::DragMove: {
                // QDragEnterEvent derives from QDragMoveEvent, so one cast serves both events.
                auto* e = static_cast<QDragMoveEvent*>(event);
                COleDataObject data;
                // The mime data belongs to the drag, so a handler must not keep the data object or
                // its pointer after it returns.
                data.m_pData = e->mimeData();
                last = event->type() == QEvent::DragEnter ? target->OnDragEnter(wnd, &data, KeyState(e), PointOf(e))
                                                          : target->OnDragOver(wnd, &data, KeyState(e), PointOf(e));
                Answer(e, last);
                // A refused entry is still taken, so that the moves and the end
                // of this drag come here, as OLE keeps calling the target.
                if (event->type() == QEvent::DragEnter) e->accept();
                // Returning true stops the event here, so the widget's own drag handling does not
                // run.
                return true;
            }
            case QEvent::DragLeave:
                last = DROPEFFECT_NONE;
                target->OnDragLeave(wnd);
                return true;
            case QEvent::Drop: {
                auto* e = static_cast<QDropEvent*>(event);
                // The effect is read and reset in one step, so the next drag starts from
                // DROPEFFECT_NONE.
                const DROPEFFECT effect = std::exchange(last, DROPEFFECT_NONE);
                if (effect == DROPEFFECT_NONE) {
                    target->OnDragLeave(wnd);
                    Answer(e, DROPEFFECT_NONE);
                    return true;
                }
                COleDataObject data;
                data.m_pData = e->mimeData();
                // The handler gets the effect last answered, not a newly computed one: after an
                // OnDragOver that answered copy, OnDrop is called with 1. If it returns FALSE, the
                // drag's source is told that nothing was taken.
                const BOOL dropped = target->OnDrop(wnd, &data, effect, PointOf(e));
                Answer(e, dropped ? effect : DROPEFFECT_NONE);
                return true;
            }
            default: return false;
        }
    }

    COleDropTarget* target;
    QPointer<QWidget> widget;
    DROPEFFECT last = DROPEFFECT_NONE;
};

BOOL COleDataObject::AttachClipboard()
{
    // Nothing is opened or fetched yet; each later call asks the clipboard as it is at that
    // moment.
    m_clipboard = true;
    m_pData = nullptr;
    return TRUE;
}

HGLOBAL COleDataObject::GetGlobalData(CLIPFORMAT format) const
{
    if (!m_clipboard) {
        const auto* mime = static_cast<const QMimeData*>(m_pData);
        if (!mime) return nullptr;
        // A dragged picture as a DIB: the desktop's PNG or BMP file decoded, as
        // the clipboard hands it out (a BMP file without its 14-byte header).
        if (format == CF_DIB) {
            // Data without a picture gives a null image, which the test below turns into a null
            // result.
            const QImage image = qvariant_cast<QImage>(mime->imageData());
            QByteArray file;
            QBuffer buffer(&file);
            if (image.isNull() || !buffer.open(QIODevice::WriteOnly) || !image.save(&buffer, "BMP") ||
                file.size() <= 14)
                return nullptr;
            // Without the file header the block begins with the bitmap's info header, as a DIB
            // must: a file of 1078 bytes gives a block of 1064.
            HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, std::size_t(file.size() - 14));
            std::memcpy(GlobalLock(block), file.constData() + 14, std::size_t(file.size() - 14));
            return block;
        }
        // The names are tried in the order listed, and the first one with any bytes wins.
        for (const std::string& name : ClipboardMimeTypes(format)) {
            const QByteArray bytes = mime->data(QString::fromStdString(name));
            if (bytes.isEmpty()) continue;
            // The extra byte stays zero and ends a text: "abc" gives a block of 4 bytes. It is
            // added for registered formats too, so their readers must not take the block's size as
            // the exact data length.
            HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, std::size_t(bytes.size()) + 1);
            std::memcpy(GlobalLock(block), bytes.constData(), std::size_t(bytes.size()));
            return block;
        }
        return nullptr;
    }
    if (!OpenClipboard(nullptr)) return nullptr;
    // the clipboard's block itself, handed over (a pasted story's is tens of MB)
    HGLOBAL block = TakeClipboardData(format);
    // The clipboard is closed whether or not a block was had, since other programs cannot open it
    // in the meantime.
    CloseClipboard();
    return block;
}

BOOL COleDataObject::IsDataAvailable(CLIPFORMAT format) const
{
    // This question needs no open clipboard, unlike fetching the data.
    if (m_clipboard) return IsClipboardFormatAvailable(format);
    const auto* mime = static_cast<const QMimeData*>(m_pData);
    if (!mime) return FALSE;
    switch (format) {
        case CF_TEXT: return mime->hasText();
        case CF_DIB:
        case CF_BITMAP: return mime->hasImage();
        default: break;
    }
    for (const std::string& name : ClipboardMimeTypes(format))
        if (mime->hasFormat(QString::fromStdString(name))) return TRUE;
    return FALSE;
}

COleDropTarget::~COleDropTarget()
{
    // Without this the window and the widget's filter would still point to the deleted target.
    Revoke();
}

BOOL COleDropTarget::Register(CWnd* wnd)
{
    // All checks come before the first change, so a FALSE leaves the target and the window as they
    // were.
    if (m_pWnd || !wnd || !wnd->m_hWnd || wnd->m_pDropTarget) return FALSE;
    QWidget* widget = QtClientOf(wnd->m_hWnd);
    if (!widget) return FALSE;
    m_pWnd = wnd;
    // From here on the widget accepts drops and its drag events reach this target.
    m_listener = new Listener(this, widget);
    wnd->m_pDropTarget = this;
    return TRUE;
}

void COleDropTarget::Revoke()
{
    // Deleting a null listener does nothing, so Revoke may be called twice or on a target never
    // registered. The window object must still exist here, as its back pointer is cleared next.
    delete m_listener;
    m_listener = nullptr;
    if (m_pWnd && m_pWnd->m_pDropTarget == this) m_pWnd->m_pDropTarget = nullptr;
    m_pWnd = nullptr;
}

DROPEFFECT COleDropTarget::OnDragEnter(CWnd* wnd, COleDataObject* data, DWORD keyState, CPoint point)
{
    // A window that is no view refuses the drag; a target for such a window has to override these
    // handlers.
    auto* view = dynamic_cast<CView*>(wnd);
    return view ? view->OnDragEnter(data, keyState, point) : DROPEFFECT_NONE;
}

DROPEFFECT COleDropTarget::OnDragOver(CWnd* wnd, COleDataObject* data, DWORD keyState, CPoint point)
{
    auto* view = dynamic_cast<CView*>(wnd);
    return view ? view->OnDragOver(data, keyState, point) : DROPEFFECT_NONE;
}

void COleDropTarget::OnDragLeave(CWnd* wnd)
{
    // A window that is no view has nothing to clean up, so the leave is dropped.
    if (auto* view = dynamic_cast<CView*>(wnd)) view->OnDragLeave();
}

BOOL COleDropTarget::OnDrop(CWnd* wnd, COleDataObject* data, DROPEFFECT effect, CPoint point)
{
    auto* view = dynamic_cast<CView*>(wnd);
    // FALSE makes the listener answer the drop with DROPEFFECT_NONE.
    return view ? view->OnDrop(data, effect, point) : FALSE;
}
