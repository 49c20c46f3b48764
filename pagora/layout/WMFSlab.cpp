// CBWMFSlab: the metafile picture box, its placeable payload file and
// stream, drawing through the metafile player, copies.

#include "pagora/layout/WMFSlab.h"

#include "pagora/art/DrawDC.h"
#include "pagora/layout/ActiveDocument.h"
#include "pagora/layout/ArchiveErrorReport.h"
#include "pagora/layout/BMPSlab.h"
#include "pagora/layout/PictureFiles.h"
#include "pagora/layout/PlaceableMetafile.h"
#include "platform/mfc/OleStreamFile.h"

#include <cstdio>

// Keeps a metafile picture in two forms: a handle that Draw plays, and a temporary file with the
// placeable bytes that Serialize stores. The constructors, Clone and loading fill both. Saving
// reads only the temporary file, so a change to the handle alone would show on screen but not
// reach the document. The slab owns both forms and gives them up in its destructor.
IMPLEMENT_SERIAL(CBWMFSlab, CBBoxSlab, 1)

CBWMFSlab::CBWMFSlab()
{
    SetUpDefaults();
}

CBWMFSlab::CBWMFSlab(HMETAFILE metafile, LONG extentX, LONG extentY)
{
    SetUpDefaults();
    // A null file name makes the copy in memory, so the caller still owns the handle it passed.
    m_metafile = CopyMetaFile(metafile, nullptr);
    m_extentX = extentX, m_extentY = extentY;
    m_needsWriting = TRUE;
    KeepBytes(PlaceableMetafileBytes(m_metafile, extentX, extentY));
}

CBWMFSlab::CBWMFSlab(const CString& fileName, HMETAFILE metafile, LONG extentX, LONG extentY)
{
    SetUpDefaults();
    m_name = fileName;
    m_metafile = CopyMetaFile(metafile, nullptr);
    m_extentX = extentX, m_extentY = extentY;
    m_needsWriting = TRUE;
    std::string bytes;
    if (ReadPictureFile(static_cast<const char*>(fileName), bytes)) KeepBytes(bytes);
}

void CBWMFSlab::SetUpDefaults()
{
    m_kind = kindMetafile;
    m_frameOn = FALSE;
    RectChanged();
    m_shadowOn = FALSE;
    RectChanged();
    m_capabilities |= capFrameStyle | capFrameColor | capWrapsText;
    m_capabilities &= ~DWORD(capQuarterTurn);
    m_document = GetActiveDocument();
}

// The size changes only once the copy is kept. In a new slab, empty bytes or a failed copy leave
// it 0, and Serialize then writes no payload.
void CBWMFSlab::KeepBytes(const std::string& bytes)
{
    if (!bytes.empty() && KeepPayloadCopy(bytes, m_tempCopy)) m_payloadSize = DWORD(bytes.size());
}

CBWMFSlab::~CBWMFSlab()
{
    if (!m_tempCopy.empty()) std::remove(m_tempCopy.c_str());
    if (m_metafile) DeleteMetaFile(m_metafile);
    if (m_document) m_document->AddTempFile(GetStreamName());
}

std::string CBWMFSlab::GetStreamName() const
{
    return PictureStreamName("WMF", GetId());
}

void CBWMFSlab::Serialize(CArchive& ar)
{
    CBBoxSlab::Serialize(ar);
    // An archive without a document leaves the one active at construction.
    if (CBActiveDocument* document = GetArchiveDocument(ar)) m_document = document;
    ReportingArchiveErrorsThenEnding([&] {
        // A compound file that lacks this slab's stream, such as a new one, needs the payload
        // written even when the picture is unchanged.
        if (CompoundStorage* storage = PictureStorageOf(ar); storage && !storage->OpenStream(GetStreamName()))
            m_needsWriting = TRUE;
        if (ar.IsStoring()) {
            std::string payload;
            if (m_payloadSize) {
                payload = PayloadToStore(m_tempCopy);
                // The size goes into the record ahead of the payload, so it is taken afresh from
                // the bytes about to be stored.
                m_payloadSize = DWORD(payload.size());
            }
            ar << m_name << m_payloadSize;
            if (m_payloadSize) StorePayloadBytes(ar, std::move(payload), m_needsWriting, GetStreamName());
            return;
        }
        DWORD size = 0;
        ar >> m_name >> size;
        m_payloadSize = size;
        if (PicturesLeftOut(ar)) {
            m_name.Empty();
            m_payloadSize = 0;
            return;
        }
        std::string payload;
        if (size == 0 || !LoadPayloadBytes(ar, size, GetStreamName(), payload) || !KeepPayloadCopy(payload, m_tempCopy))
            return;
        m_payloadSize = DWORD(payload.size());
        // The old handle is freed only after the new payload has been read and kept.
        if (m_metafile) DeleteMetaFile(m_metafile);
        m_metafile = nullptr;
        LoadMetafileBytes(payload, &m_metafile, &m_extentX, &m_extentY);
    });
}

BOOL CBWMFSlab::Draw(CBDrawDC* dc)
{
    CBBoxSlab::Draw(dc);
    const CRect inner = GetInnerRect();
    if (!m_metafile) {
        if (!dc->IsPrinting()) {
            HBRUSH hatch = CreateHatchBrush(HS_DIAGCROSS, RGB(0, 0, 0));
            HGDIOBJ old = SelectObject(dc->GetSafeHdc(), hatch);
            dc->Rectangle(inner.left, inner.top, inner.right, inner.bottom);
            SelectObject(dc->GetSafeHdc(), old);
            DeleteObject(hatch);
        }
        return TRUE;
    }
    const int saved = dc->SaveDC();
    CRect device = inner;
    // The rectangle must become device units before the mapping mode changes, since LPtoDP uses
    // the current mapping.
    dc->LPtoDP(&device);
    device.NormalizeRect();
    // The extent calls below take effect only in a scalable mode, so this comes first. With
    // extents 2000 x 1500 on a 200 x 150 pixel box, the metafile's point (1000, 750) lands 100
    // right and 75 down from the corner.
    dc->SetMapMode(MM_ANISOTROPIC);
    dc->SetWindowOrg(0, 0);
    SetWindowExtEx(dc->GetSafeHdc(), m_extentX > 0 ? m_extentX : 1, m_extentY > 0 ? m_extentY : 1, nullptr);
    dc->SetViewportOrg(device.left, device.top);
    SetViewportExtEx(dc->GetSafeHdc(), device.Width(), device.Height(), nullptr);
    PlayMetaFile(dc->GetSafeHdc(), m_metafile);
    // Also undoes whatever mapping, clipping or object selection the played records left behind.
    dc->RestoreDC(saved);
    return TRUE;
}

BOOL CBWMFSlab::Edit(CBActiveDocument* document)
{
    CBPictureEditor editor = GetPictureEditor();
    return editor ? editor(this, document) : FALSE;
}

void CBWMFSlab::Clone(CBLayoutObject* source, BOOL copyContents)
{
    CBBoxSlab::Clone(source, copyContents);
    auto* other = dynamic_cast<CBWMFSlab*>(source);
    if (!other || !copyContents || !other->m_metafile) return;
    m_name = other->m_name;
    m_extentX = other->m_extentX, m_extentY = other->m_extentY;
    if (m_metafile) DeleteMetaFile(m_metafile);
    m_metafile = CopyMetaFile(other->m_metafile, nullptr);
    m_needsWriting = TRUE;
    // The payload is rebuilt from the copied handle, so it need not match an imported source file
    // byte for byte.
    KeepBytes(PlaceableMetafileBytes(m_metafile, m_extentX, m_extentY));
}

std::string CBWMFSlab::GetClipboardMetafile() const
{
    return m_metafile ? PlaceableMetafileBytes(m_metafile, m_extentX, m_extentY) : std::string();
}
