#pragma once
// COleDocument: a document kept in a compound file, and the items it holds.
//
// Contract:
// - With the compound-file switch on (EnableCompoundFile), the document's
//   file is a compound file whose stream "CONTENTS" holds the archive of
//   Serialize. The whole tree is held in memory from the open on (the root
//   storage): what the document does not write itself (picture streams,
//   items' storages, anything of a later version) is written back unchanged
//   at every save. OnSaveDocument stores Serialize into "CONTENTS" of the
//   tree and writes the tree to the path, through a new file renamed over
//   the old one: a failed save leaves the old file as it was.
// - Storing archives are on a COleStreamFile over "CONTENTS" whose storage is
//   the root, so objects that keep data in streams of their own find it.
// - OnOpenDocument reads and checks the whole file first; a file that is no
//   compound file, or lacks "CONTENTS", fails the open. Errors are reported
//   through ReportSaveLoadException and the open answers FALSE, the document
//   then empty.
// - SetTemporaryStorage puts a new, empty tree in the old one's place (after
//   a partial open, so that no save carries the source's streams over).
// - Items (CDocItem) belong to the document; Serialize stores their list
//   (a DWORD count, then each item as an object), DeleteContents deletes
//   them. No object server runs here: a COleClientItem keeps its record and
//   its storage ("Embedding N" in the root) unchanged and draws a placeholder.

#include "platform/mfc/CompoundFile.h"
#include "platform/mfc/Document.h"

#include <memory>
#include <vector>

class COleDocument;
class CDC;

class CDocItem : public CCmdTarget {
    DECLARE_DYNAMIC(CDocItem)
public:
    ~CDocItem() override;
    COleDocument* GetDocument() const { return m_pDocument; }
    // A blank item is not stored.
    virtual BOOL IsBlank() const { return FALSE; }

protected:
    friend class COleDocument;
    COleDocument* m_pDocument = nullptr;
};

class COleDocument : public CDocument {
    DECLARE_DYNAMIC(COleDocument)
public:
    COleDocument();
    ~COleDocument() override;

    void EnableCompoundFile(BOOL on = TRUE) { m_bCompoundFile = on; }
    BOOL HasCompoundFile() const { return m_bCompoundFile; }
    BOOL IsEmbedded() const { return m_bEmbedded; }

    // The tree of the open document (a fresh one for a new document).
    CompoundFile& GetRootFile() { return *m_rootFile; }
    CompoundStorage& GetRootStorage() { return m_rootFile->Root(); }
    void SetTemporaryStorage();

    // Items, in the order they were added.
    void AddItem(CDocItem* item);
    void RemoveItem(CDocItem* item);
    const std::vector<CDocItem*>& GetItems() const { return m_items; }
    // A name for a new item's storage: "Embedding N", N not yet in the root.
    DWORD GetNewItemNumber();

    void Serialize(CArchive& ar) override;  // the item list
    void DeleteContents() override;         // deletes the items
    BOOL OnNewDocument() override;
    BOOL OnOpenDocument(LPCSTR path) override;
    BOOL OnSaveDocument(LPCSTR path) override;

    static constexpr const char* kContentsStream = "CONTENTS";

protected:
    // Loads Serialize from "CONTENTS" of the tree; stores it there.
    virtual void LoadFromStorage();
    virtual void SaveToStorage();

    BOOL m_bCompoundFile = FALSE;
    BOOL m_bEmbedded = FALSE;
    std::unique_ptr<CompoundFile> m_rootFile;
    std::vector<CDocItem*> m_items;
};

// An embedded or linked object, kept without an object server: its record
// (the item number, the drawing aspect and the item type) and its storage
// "Embedding N" stay as they were read, and it is drawn as a framed
// placeholder.
class COleClientItem : public CDocItem {
    DECLARE_SERIAL(COleClientItem)
public:
    explicit COleClientItem(COleDocument* document = nullptr);

    void Serialize(CArchive& ar) override;
    // A notification from the server (none run here): the base does nothing.
    virtual void OnChange(UINT notification, DWORD param);
    virtual void OnGetItemPosition(CRect& position);
    virtual BOOL OnChangeItemPosition(const CRect& position);
    virtual void OnDeactivateUI(BOOL undoable);
    void Deactivate() { m_bActive = FALSE; }
    // The placeholder: the rectangle framed, crossed and labelled.
    BOOL Draw(CDC* dc, const CRect& rect);

    CString GetStorageName() const;
    CompoundStorage* GetStorage();

    DWORD m_dwItemNumber = 0;
    WORD m_nDrawAspect = 1;  // DVASPECT_CONTENT
    WORD m_nItemType = 1;    // 1 embedded, 2 linked
    CRect m_position{10, 10, 210, 210};
    BOOL m_bActive = FALSE;
};
