// Data exchange between a dialog's variables and its controls, both ways, and
// the class library's own messages for what it refuses.

#include "platform/mfc/Dialog.h"
#include "platform/mfc/MessageBox.h"

#include "platform/testing/DialogScript.h"
#include "platform/testing/OffscreenApp.h"
#include "platform/win/WinTesting.h"

#include <gtest/gtest.h>

namespace {

// The numbers after IDC_RADIO are left free because the second and third buttons use IDC_RADIO + 1
// and IDC_RADIO + 2.
enum {
    IDD_EXCHANGE = 700,
    IDC_NUMBER = 10,
    IDC_REAL = 11,
    IDC_NAME = 12,
    IDC_CHECK = 13,
    IDC_RADIO = 14,
    IDC_COMBO = 18,
    IDC_LIST = 19
};

class ExchangeDialog : public CDialog {
public:
    ExchangeDialog() : CDialog(IDD_EXCHANGE) {}
    int number = 4;
    double real = 2.25;
    CString name = "Ana";
    int check = 2;  // the third state
    // An index within the radio group, counted from 0: 1 is the button B.
    int radio = 1;
    CString combo = "Beta";
    CString list = "Two";
    double realMin = 0, realMax = 100;

    // The lists are filled before the base class runs, because its OnInitDialog moves the
    // variables into the controls. "Beta" and "Two" can only be selected once they are in their
    // lists.
    BOOL OnInitDialog() override
    {
        for (const char* item : {"Alpha", "Beta", "Gamma"})
            SendDlgItemMessage(m_hWnd, IDC_COMBO, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item));
        for (const char* item : {"One", "Two", "Three"})
            SendDlgItemMessage(m_hWnd, IDC_LIST, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item));
        return CDialog::OnInitDialog();
    }
    // One list of calls serves both directions; dx tells each call whether to fill the control or
    // read it.
    void DoDataExchange(CDataExchange* dx) override
    {
        DDX_Text(dx, IDC_NUMBER, number);
        DDX_Text(dx, IDC_REAL, real);
        // The range check follows directly after the exchange of its own field, so that a refusal
        // puts the focus on IDC_REAL and not on a later control.
        DDV_MinMaxDouble(dx, real, realMin, realMax);
        DDX_Text(dx, IDC_NAME, name);
        DDX_Check(dx, IDC_CHECK, check);
        DDX_Radio(dx, IDC_RADIO, radio);
        DDX_CBString(dx, IDC_COMBO, combo);
        DDX_LBString(dx, IDC_LIST, list);
    }
};

class DataExchange : public OffscreenTest {
protected:
    void SetUp() override
    {
        OffscreenTest::SetUp();
        AfxSetAppName("Exchange");
        // WS_GROUP on the button A starts the radio group, and WS_GROUP on the combo box ends it.
        // That is what makes A, B and C the values 0, 1 and 2.
        RegisterDialog(
            IDD_EXCHANGE,
            DialogTemplate{
                .caption = "Exchange",
                .x = 0,
                .y = 0,
                .cx = 200,
                .cy = 160,
                .controls = {EditText(IDC_NUMBER, 4, 4, 60, 12),
                             EditText(IDC_REAL, 4, 20, 60, 12),
                             EditText(IDC_NAME, 4, 36, 60, 12),
                             Control("Checked", IDC_CHECK, "button", BS_AUTO3STATE | WS_TABSTOP, 4, 52, 60, 10),
                             AutoRadioButton("A", IDC_RADIO, 4, 66, 30, 10, WS_GROUP),
                             AutoRadioButton("B", IDC_RADIO + 1, 40, 66, 30, 10),
                             AutoRadioButton("C", IDC_RADIO + 2, 76, 66, 30, 10),
                             ComboBox(IDC_COMBO, 4, 80, 80, 60, CBS_DROPDOWNLIST | WS_TABSTOP | WS_GROUP),
                             ListBox(IDC_LIST, 100, 4, 60, 40),
                             DefPushButton("OK", IDOK, 4, 140, 40, 14),
                             PushButton("Cancel", IDCANCEL, 50, 140, 40, 14)}});
    }
    void TearDown() override
    {
        // Windows and registered templates go before the base class takes down what SetUp had it
        // set up first.
        wintest::ResetWindowing();
        ClearRegisteredResources();
        OffscreenTest::TearDown();
    }
};

std::string Item(HWND dlg, int id)
{
    // Holds 63 characters and the ending null; longer text would be cut. The zeroed buffer reads
    // as an empty string if nothing is copied.
    char buffer[64] = {};
    GetDlgItemText(dlg, id, buffer, sizeof buffer);
    return buffer;
}

TEST_F(DataExchange, VariablesGoIntoTheControlsAndComeBackAsChanged)
{
    ExchangeDialog dialog;
    DialogScript script;
    // The script must be ready before DoModal, which runs this function while the dialog is open.
    // The name "#700" is the number of IDD_EXCHANGE.
    script.Expect({.kind = "dialog", .name = "#700"}).Do([](const ModalQuestion& q) {
        HWND dlg = static_cast<HWND>(q.window);
        EXPECT_EQ(Item(dlg, IDC_NUMBER), "4");
        EXPECT_EQ(Item(dlg, IDC_REAL), "2.25");
        EXPECT_EQ(Item(dlg, IDC_NAME), "Ana");
        EXPECT_EQ(IsDlgButtonChecked(dlg, IDC_CHECK), UINT(BST_INDETERMINATE));
        // The value 1 of radio checks the second button, whose id is 15.
        EXPECT_EQ(IsDlgButtonChecked(dlg, IDC_RADIO + 1), UINT(BST_CHECKED));
        EXPECT_EQ(SendDlgItemMessage(dlg, IDC_COMBO, CB_GETCURSEL, 0, 0), 1);
        EXPECT_EQ(SendDlgItemMessage(dlg, IDC_LIST, LB_GETCURSEL, 0, 0), 1);
        // The spaces are part of the test: the number must still read as -12.
        SetDlgItemText(dlg, IDC_NUMBER, " -12 ");
        SetDlgItemText(dlg, IDC_REAL, "0.5");
        SetDlgItemText(dlg, IDC_NAME, "Željko");
        CheckDlgButton(dlg, IDC_CHECK, BST_CHECKED);
        // Checks the third button, id 16, which comes back as radio == 2.
        CheckRadioButton(dlg, IDC_RADIO, IDC_RADIO + 2, IDC_RADIO + 2);
        SendDlgItemMessage(dlg, IDC_COMBO, CB_SETCURSEL, 2, 0);
        SendDlgItemMessage(dlg, IDC_LIST, LB_SETCURSEL, 0, 0);
        SendMessage(dlg, WM_COMMAND, IDOK, 0);  // OK runs the exchange and ends the dialog
        return ModalAnswer{};
    });
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.number, -12);
    EXPECT_DOUBLE_EQ(dialog.real, 0.5);
    EXPECT_EQ(std::string(dialog.name), "Željko");
    EXPECT_EQ(dialog.check, 1);
    EXPECT_EQ(dialog.radio, 2);
    EXPECT_EQ(std::string(dialog.combo), "Gamma");
    EXPECT_EQ(std::string(dialog.list), "One");
}

TEST_F(DataExchange, RefusedValuesShowTheClassLibrarysMessageAndKeepTheDialogOpenOnTheField)
{
    struct Case {
        int id;
        const char* typed;
        const char* message;
    };
    const Case cases[] = {
        {IDC_NUMBER, "12abc", "Please enter an integer."},
        {IDC_NUMBER, "", "Please enter an integer."},
        {IDC_REAL, "1,5", "Please enter a number."},
        {IDC_REAL, "100.5", "Please enter a number between 0 and 100."},
    };
    // Each case gets a new dialog, so its variables start from their defaults and no earlier input
    // carries over.
    for (const Case& k : cases) {
        ExchangeDialog dialog;
        DialogScript script;
        // The references captured here stay valid because DoModal returns before k and the dialog
        // leave scope.
        script.Expect({.kind = "dialog", .name = "#700"}).Do([&](const ModalQuestion& q) {
            HWND dlg = static_cast<HWND>(q.window);
            SetDlgItemText(dlg, k.id, k.typed);
            // The refusal's message box opens and is answered inside this call, by the second
            // expectation below. When it returns, the dialog must still exist with the focus on
            // the refused field.
            SendMessage(dlg, WM_COMMAND, IDOK, 0);
            EXPECT_TRUE(IsWindow(dlg)) << k.typed;
            EXPECT_EQ(GetFocus(), GetDlgItem(dlg, k.id)) << k.typed;
            // Cancel ends the dialog without another exchange, so the refused text is not read
            // again.
            return ModalAnswer{.result = IDCANCEL};
        });
        script.Expect({.kind = "message", .titleContains = "Exchange", .textContains = k.message}).Answer(IDOK);
        EXPECT_EQ(dialog.DoModal(), IDCANCEL) << k.typed;
        // In the IDC_REAL cases the number field is read before the refusal, but it still shows 4
        // and so gives 4 back.
        EXPECT_EQ(dialog.number, 4) << "the variable stays as it was";
    }
}

}  // namespace
