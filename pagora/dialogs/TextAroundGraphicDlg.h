#pragma once
// CBTextAroundGraphicDlg (template 201, "Text Around Graphic"): how the text
// of the selected text boxes flows around graphics (wrap mode: 0 around the
// border, 1 to the graphic, 2 not at all) and how much room it leaves
// (spacing: 0 tight, 1 medium, 2 loose), with a picture of the choice on
// 1022: 235 - spacing around the border, 238 - spacing to the graphic, 447
// without wrapping (the spacing choices then disabled).

#include "pagora/dialogs/BDialog.h"

constexpr UINT IDD_TEXT_AROUND_GRAPHIC = 201, IDB_TEXT_AROUND_GRAPHIC = 548, IDB_NO_WRAP = 447;
constexpr int IDC_WRAP_BORDER = 1137, IDC_WRAP_GRAPHIC = 1138, IDC_WRAP_NONE = 1139, IDC_SPACING_TIGHT = 1140,
              IDC_SPACING_MEDIUM = 1141, IDC_SPACING_LOOSE = 1025, IDC_WRAP_PICTURE = 1022;

// The template and the seven pictures (again: the same each time).
void RegisterTextAroundGraphicDialog();

class CBTextAroundGraphicDlg : public CBPropertyDialog {
public:
    explicit CBTextAroundGraphicDlg(CWnd* parent = nullptr);
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;

    int wrapMode = 0;
    int spacing = 1;
    UINT shownPicture = 0;  // the picture resource shown on 1022
    CBStretchPicture picture;

protected:
    void OnWrapMode();
    void OnSpacing();
    DECLARE_MESSAGE_MAP()

private:
    void UpdatePicture();
};
