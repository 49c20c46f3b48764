#pragma once
// CBOpenDocDlg: the program's Open dialog, the platform's file dialog with
// the program's template (333) beside it: the selected document's stored
// preview (control 1022, centred in its frame 1184) and description, and the
// switches "Include &Graphics" (1026), "Include Te&xt" (1032) and "Show
// &Preview" (1033), all on at first.
//
// It starts in the folder of the current document, or in the program
// folder's "User Documents" when that folder holds nothing (or there is no
// current document). The preview of the open document's own file is read
// from the document's storage, any other from its file; a file without one
// shows the template's own picture. Accepting a name reads the switches back.

#include "pagora/dialogs/PictureControls.h"
#include "platform/mfc/FileDialog.h"

class CBPubDoc;

constexpr int IDC_PREVIEW_FRAME = 1184, IDC_PREVIEW = 1022, IDC_INCLUDE_GRAPHICS = 1026, IDC_INCLUDE_TEXT = 1032,
              IDC_SHOW_PREVIEW = 1033, IDC_DESCRIPTION = 1190;
constexpr UINT IDB_NO_PREVIEW = 549;

class CBOpenDocDlg : public CFileDialog {
public:
    explicit CBOpenDocDlg(CBPubDoc* document);
    ~CBOpenDocDlg() override;

    // The folder the dialog starts in (shared by every Open dialog).
    static const CString& InitialFolder();
    // The description and whether a preview picture shows (for tests).
    CString GetDescriptionText() const;
    HBITMAP GetShownPicture() const;

    int includeGraphics = 1;
    int includeText = 1;
    int showPreview = 1;
    HBITMAP previewBitmap = nullptr;
    HBITMAP templatePicture = nullptr;
    CBPubDoc* document = nullptr;

protected:
    void DoDataExchange(CDataExchange* dx) override;
    void OnInitDone() override;
    void OnFileNameChange() override;
    BOOL OnFileNameOK() override;
    void OnShowPreview();
    void OnDestroy();
    void ShowPicture();

    CBCenteredPicture m_preview;
    HBITMAP m_noPreviewPicture = nullptr;  // loaded when the template shows none
    std::string m_filterText;
    std::string m_folderText;
    DECLARE_MESSAGE_MAP()
};

// The template 333 and its "no preview" picture.
void RegisterOpenDocTemplate();
