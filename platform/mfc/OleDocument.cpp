// COleDocument: a document kept in a compound file, and the items it holds.
#include "platform/mfc/OleDocument.h"

#include "platform/mfc/Archive.h"
#include "platform/mfc/DC.h"
#include "platform/mfc/OleStreamFile.h"

#include <algorithm>

// Only COleClientItem can be created by name from an archive; the other two are registered without
// a creator and serve kind tests, such as the CDocItem class passed to ReadObject below.
IMPLEMENT_DYNAMIC(CDocItem, CCmdTarget)
IMPLEMENT_DYNAMIC(COleDocument, CDocument)
IMPLEMENT_SERIAL(COleClientItem, CDocItem, 0)

// ---- items ----

CDocItem::~CDocItem()
{
    // An item deleted on its own leaves the list here, so the document keeps no pointer to it.
    if (m_pDocument) m_pDocument->RemoveItem(this);
}

COleClientItem::COleClientItem(COleDocument* document)
{
    if (document) {
        // An item made without a document keeps number 0 until Serialize reads one; AddItem does
        // not assign numbers.
        m_dwItemNumber = document->GetNewItemNumber();
        document->AddItem(this);
    }
}

void COleClientItem::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        // The load below must read the same fields in the same order. Position and active state
        // are not stored, so an item read back starts with the defaults.
        ar << m_dwItemNumber << m_nDrawAspect << m_nItemType;
        return;
    }
    ar >> m_dwItemNumber >> m_nDrawAspect >> m_nItemType;
}

void COleClientItem::OnChange(UINT, DWORD) {}
void COleClientItem::OnGetItemPosition(CRect& position)
{
    position = m_position;
}
BOOL COleClientItem::OnChangeItemPosition(const CRect& position)
{
    m_position = position;
    return TRUE;
}
void COleClientItem::OnDeactivateUI(BOOL)
{
    m_bActive = FALSE;
}

BOOL COleClientItem::Draw(CDC* dc, const CRect& rect)
{
    if (!dc) return FALSE;
    dc->Rectangle(&rect);
    dc->MoveTo(rect.left, rect.top);
    // Right and bottom lie outside the rectangle: for the default 10 to 210 the diagonals run
    // between 10 and 209, within the frame.
    dc->LineTo(rect.right - 1, rect.bottom - 1);
    dc->MoveTo(rect.right - 1, rect.top);
    dc->LineTo(rect.left, rect.bottom - 1);
    return TRUE;
}

CString COleClientItem::GetStorageName() const
{
    CString name;
    name.Format("Embedding %u", static_cast<unsigned>(m_dwItemNumber));
    return name;
}

CompoundStorage* COleClientItem::GetStorage()
{
    return m_pDocument ? m_pDocument->GetRootStorage().OpenStorage(GetStorageName().str()) : nullptr;
}

// ---- the document ----

COleDocument::COleDocument() : m_rootFile(std::make_unique<CompoundFile>()) {}

COleDocument::~COleDocument()
{
    // The loop runs over a copy, because each item's destructor calls RemoveItem, which erases
    // from m_items.
    for (CDocItem* item : std::vector<CDocItem*>(m_items)) delete item;
}

void COleDocument::SetTemporaryStorage()
{
    // An embedded document keeps its tree. Otherwise the old tree is destroyed, and storage or
    // stream pointers taken from it must not be used afterwards.
    if (!m_bEmbedded) m_rootFile = std::make_unique<CompoundFile>();
}

void COleDocument::AddItem(CDocItem* item)
{
    if (item->m_pDocument == this) return;
    // An item is in one document's list at most, so it leaves the old one before it joins this
    // one.
    if (item->m_pDocument) item->m_pDocument->RemoveItem(item);
    m_items.push_back(item);
    item->m_pDocument = this;
}

void COleDocument::RemoveItem(CDocItem* item)
{
    // This only unlinks the item; whoever removes it without deleting it has to take care of it
    // from then on.
    m_items.erase(std::remove(m_items.begin(), m_items.end(), item), m_items.end());
    item->m_pDocument = nullptr;
}

DWORD COleDocument::GetNewItemNumber()
{
    // Both the items and the root are checked, since an item may have no storage yet and a storage
    // may have no item. With items 1 and 2 and a leftover "Embedding 3", the answer is 4.
    DWORD number = 1;
    for (;; ++number) {
        bool used = false;
        for (CDocItem* item : m_items)
            if (auto* client = dynamic_cast<COleClientItem*>(item); client && client->m_dwItemNumber == number)
                used = true;
        CString name;
        name.Format("Embedding %u", static_cast<unsigned>(number));
        if (!used && !GetRootStorage().OpenStorage(name.str())) return number;
    }
}

void COleDocument::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        DWORD count = 0;
        // The count has to match what the next loop writes, so both skip blank items: three items
        // with one blank store a count of 2.
        for (CDocItem* item : m_items) count += item->IsBlank() ? 0 : 1;
        ar << count;
        for (CDocItem* item : m_items)
            if (!item->IsBlank()) ar << static_cast<const CObject*>(item);
        return;
    }
    DWORD count = 0;
    ar >> count;
    for (DWORD i = 0; i < count; ++i) {
        auto* item = static_cast<CDocItem*>(ar.ReadObject(RUNTIME_CLASS(CDocItem)));
        // Items are appended to those already there, which is why OnOpenDocument empties the
        // document first. A null object is skipped, so the list may end up shorter than the count.
        if (item) AddItem(item);
    }
}

void COleDocument::DeleteContents()
{
    // A copy again, as the destructors change m_items. The compound file's tree is left alone;
    // callers that want a new one replace it themselves.
    for (CDocItem* item : std::vector<CDocItem*>(m_items)) delete item;
    m_items.clear();
}

BOOL COleDocument::OnNewDocument()
{
    if (!CDocument::OnNewDocument()) return FALSE;
    // A fresh tree keeps the previous document's streams out of the next save.
    m_rootFile = std::make_unique<CompoundFile>();
    return TRUE;
}

void COleDocument::LoadFromStorage()
{
    CompoundStream* contents = GetRootStorage().OpenStream(kContentsStream);
    // The exception ends up in OnOpenDocument, which reports it and leaves the document empty.
    if (!contents) AfxThrowFileException(CFileException::invalidFile, -1, m_strPathName.str());
    COleStreamFile file(*contents, &GetRootStorage());
    CArchive ar(&file, CArchive::load);
    ar.m_pDocument = this;
    ar.m_strFileName = m_strPathName;
    Serialize(ar);
    ar.Close();
}

void COleDocument::SaveToStorage()
{
    CompoundStream& contents = GetRootStorage().CreateStream(kContentsStream);
    COleStreamFile file(contents, &GetRootStorage());
    CArchive ar(&file, CArchive::store);
    ar.m_pDocument = this;
    ar.m_strFileName = m_strPathName;
    Serialize(ar);
    // The archive buffers its output, so it must be closed before OnSaveDocument writes the tree
    // to disk.
    ar.Close();
}

BOOL COleDocument::OnOpenDocument(LPCSTR path)
{
    if (!m_bCompoundFile) return CDocument::OnOpenDocument(path);
    try {
        // The file is loaded into a local first, so the old contents are still in place while it
        // is read. If the load fails, the handler below empties the document all the same.
        std::unique_ptr<CompoundFile> file = CompoundFile::Load(path);
        DeleteContents();
        SetModifiedFlag(TRUE);  // dirty while loading
        m_rootFile = std::move(file);
        const CString previousPath = m_strPathName;
        m_strPathName = path;  // the archive's file name while loading
        try {
            LoadFromStorage();
        } catch (...) {
            m_strPathName = previousPath;
            throw;
        }
        // The path is only lent to the load and is put back on success as on failure.
        m_strPathName = previousPath;
    } catch (const CException& error) {
        ReportSaveLoadException(path, &error, FALSE, AFX_IDP_FAILED_TO_OPEN_DOC);
        DeleteContents();
        m_rootFile = std::make_unique<CompoundFile>();
        return FALSE;
    }
    SetModifiedFlag(FALSE);
    return TRUE;
}

BOOL COleDocument::OnSaveDocument(LPCSTR path)
{
    if (!m_bCompoundFile) return CDocument::OnSaveDocument(path);
    // Serialize clears the modified flag before the file is written; a save
    // that fails keeps the changes marked, so closing still asks for them.
    const BOOL wasModified = IsModified();
    try {
        // The tree must take the new "CONTENTS" before it is written out. If Save then fails, the
        // tree in memory already holds the new contents while the file keeps the old.
        SaveToStorage();
        m_rootFile->Save(path);
    } catch (const CException& error) {
        SetModifiedFlag(wasModified);
        ReportSaveLoadException(path, &error, TRUE, AFX_IDP_FAILED_TO_SAVE_DOC);
        return FALSE;
    }
    SetModifiedFlag(FALSE);
    return TRUE;
}
