// Document templates: what makes a program's documents, their frames and views, from the run-time
// classes the program names.
#include "platform/mfc/DocTemplate.h"

#include "platform/mfc/Document.h"
#include "platform/mfc/FrameWnd.h"
#include "platform/mfc/WinApp.h"

// Builds a document and the frame that shows it from the run-time classes given to the template,
// and opens files into them. OpenDocumentFile drives the work: it reuses or creates the one
// document, finds or creates the frame, loads the file or starts a new document, then has the
// frame update its views. The string resource read in the constructor supplies the default title
// and the file extension. CSingleDocTemplate owns its document and deletes it.
IMPLEMENT_DYNAMIC(CDocTemplate, CCmdTarget)
IMPLEMENT_DYNAMIC(CSingleDocTemplate, CDocTemplate)

CDocTemplate::CDocTemplate(UINT resourceId, const CRuntimeClass* documentClass, const CRuntimeClass* frameClass,
                           const CRuntimeClass* viewClass)
    : m_nIDResource(resourceId),
      m_pDocClass(documentClass),
      m_pFrameClass(frameClass),
      m_pViewClass(viewClass)
{
    char text[1024] = {};
    const int n = ::LoadString(GetModuleHandle(nullptr), resourceId, text, sizeof text);
    // Without the resource the string is empty: part 0 is then an empty text, and GetDocString
    // reports the later parts as absent.
    m_strDocStrings = std::string(text, std::size_t(n > 0 ? n : 0)).c_str();
}

CDocTemplate::~CDocTemplate() = default;

BOOL CDocTemplate::GetDocString(CString& text, DocStringIndex index) const
{
    const std::string all = m_strDocStrings.str();
    std::size_t start = 0;
    // Steps past index newlines. With "App\nDoc\nNew" and index 1, start becomes 4, the next
    // newline is at 7 and the text is "Doc". An empty part still returns TRUE; only a part beyond
    // the end returns FALSE.
    for (int i = 0; i < int(index); ++i) {
        start = all.find('\n', start);
        if (start == std::string::npos) {
            text = "";
            return FALSE;
        }
        ++start;
    }
    const std::size_t end = all.find('\n', start);
    text = all.substr(start, end == std::string::npos ? std::string::npos : end - start).c_str();
    return TRUE;
}

CDocument* CDocTemplate::CreateNewDocument()
{
    CObject* object = m_pDocClass ? m_pDocClass->CreateObject() : nullptr;
    auto* document = dynamic_cast<CDocument*>(object);
    if (!document) {
        // Reached with an object of another class or with null, for which delete does nothing.
        delete object;
        return nullptr;
    }
    AddDocument(document);
    return document;
}

CFrameWnd* CDocTemplate::CreateNewFrame(CDocument* document, CFrameWnd*)
{
    CObject* object = m_pFrameClass ? m_pFrameClass->CreateObject() : nullptr;
    auto* frame = dynamic_cast<CFrameWnd*>(object);
    if (!frame) {
        delete object;
        return nullptr;
    }
    // Hands the view class, the document and this template to LoadFrame, so the view can be made
    // along with the frame.
    CCreateContext context;
    context.m_pNewViewClass = m_pViewClass;
    context.m_pCurrentDoc = document;
    context.m_pNewDocTemplate = this;
    if (!frame->LoadFrame(m_nIDResource, WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE, nullptr, &context)) {
        delete frame;
        return nullptr;
    }
    return frame;
}

void CDocTemplate::InitialUpdateFrame(CFrameWnd* frame, CDocument* document, BOOL makeVisible)
{
    if (frame) frame->InitialUpdateFrame(document, makeVisible);
}

CDocTemplate::Confidence CDocTemplate::MatchDocType(LPCSTR path, CDocument*& match)
{
    match = nullptr;
    if (CDocument* document = GetOnlyDocument()) {
        if (path && document->GetPathName() == path) {
            match = document;
            return yesAlreadyOpen;
        }
    }
    CString extension;
    GetDocString(extension, filterExt);
    const std::string name = path ? path : "";
    const std::string ext = extension.str();
    // Compares the end of the path without regard to case: for ".txt" and "NOTES.TXT", the last
    // four characters. A template without an extension falls through to yesAttemptForeign.
    if (!ext.empty() && name.size() >= ext.size()) {
        bool same = true;
        for (std::size_t i = 0; i < ext.size(); ++i)
            same = same && std::tolower(static_cast<unsigned char>(name[name.size() - ext.size() + i])) ==
                               std::tolower(static_cast<unsigned char>(ext[i]));
        if (same) return yesAttemptNative;
    }
    return yesAttemptForeign;
}

CSingleDocTemplate::~CSingleDocTemplate()
{
    delete m_pOnlyDoc;
}

std::string CSingleDocTemplate::UntitledTitle() const
{
    CString title;
    GetDocString(title, docName);
    return title.IsEmpty() ? std::string("Untitled") : title.str();
}

void CSingleDocTemplate::AddDocument(CDocument* document)
{
    // The first document stays; a second one is not taken over, so deleting it is left to the
    // caller.
    if (!m_pOnlyDoc) m_pOnlyDoc = document;
}

void CSingleDocTemplate::RemoveDocument(CDocument* document)
{
    // Forgets the document without deleting it, which ends this template's ownership.
    if (m_pOnlyDoc == document) m_pOnlyDoc = nullptr;
}

CDocument* CSingleDocTemplate::OpenDocumentFile(LPCSTR path, BOOL makeVisible)
{
    CDocument* document = m_pOnlyDoc;
    bool created = false;
    if (document) {
        // Asked before anything is changed, so a refusal leaves document and frame as they were.
        if (!document->SaveModified()) return nullptr;
    } else {
        document = CreateNewDocument();
        if (!document) return nullptr;
        created = true;
    }
    CWinApp* app = AfxGetApp();
    CFrameWnd* frame = app ? dynamic_cast<CFrameWnd*>(app->m_pMainWnd) : nullptr;
    if (!frame) {
        frame = CreateNewFrame(document, nullptr);
        if (!frame) {
            if (created) {
                // Must come before the delete, or the template's destructor would delete the
                // document a second time.
                RemoveDocument(document);
                delete document;
            }
            return nullptr;
        }
        if (app && !app->m_pMainWnd) {
            app->m_pMainWnd = frame;
            AfxSetMainWnd(frame);
        }
    }
    if (!path) {
        document->SetPathName("", FALSE);
        if (!document->OnNewDocument()) return nullptr;
        // Has to follow SetPathName, which derives the title from the path and has just blanked
        // it.
        document->SetTitle(UntitledTitle().c_str());
    } else {
        // A load marks the document modified when it starts emptying it, so
        // the flag tells afterwards whether a failed load touched it.
        const BOOL wasModified = document->IsModified();
        document->SetModifiedFlag(FALSE);
        if (!document->OnOpenDocument(path)) {
            // Untouched, it stays as it was. Emptied part-way, it becomes a
            // new document: it no longer carries the name of the file it held,
            // so no save writes the empty document over that file.
            if (!document->IsModified()) {
                document->SetModifiedFlag(wasModified);
            } else {
                document->SetPathName("", FALSE);
                if (document->OnNewDocument()) document->SetTitle(UntitledTitle().c_str());
                InitialUpdateFrame(frame, document, makeVisible);
            }
            return nullptr;
        }
        // OnOpenDocument does not store the path, so it is set here, once the load has succeeded.
        document->SetPathName(path);
    }
    InitialUpdateFrame(frame, document, makeVisible);
    return document;
}
