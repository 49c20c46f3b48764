#pragma once
// Starts Ritmex headless in a scratch run folder, with RITMEX.INI in a
// scratch configuration folder, and answers its start box. Tests then send
// commands and keys and answer the dialogs by script.

#include "platform/testing/ScratchDir.h"

#include "platform/testing/DialogScript.h"
#include "platform/testing/OffscreenApp.h"
#include "platform/win/WinTesting.h"
#include "platform/win/Windows.h"
#include "ritmex/App.h"
#include "ritmex/DateFields.h"
#include "ritmex/MainWindow.h"
#include "ritmex/ResourceIds.h"
#include "platform/testing/SourceTree.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <unistd.h>

namespace ritmex_test {

class RitmexWindowTest : public OffscreenTest {
protected:
    void SetUp() override
    {
        OffscreenTest::SetUp();
        previousFolder_ = std::filesystem::current_path();
        std::filesystem::current_path(Dir());
        ::setenv("RITMEX_CONFIG_DIR", (Dir() / "config").c_str(), 1);
        ::setenv("RITMEX_HELP_DIR", SourceTreeFile("ritmex/help").c_str(), 1);
        wintest::ClearRecords();
        ritmex::App() = ritmex::RitmexApp{};
    }

    void TearDown() override
    {
        if (main && IsWindow(main)) SendMessage(main, WM_CLOSE, 0, 0);
        wintest::ResetWindowing();
        std::filesystem::current_path(previousFolder_);
        ::unsetenv("RITMEX_CONFIG_DIR");
        OffscreenTest::TearDown();
    }

    // Starts the program; the start box is answered here, and the warning
    // that start-up shows about damaged files when `warning` is given.
    void Start(const std::string& warning = {})
    {
        script.Expect({.kind = "dialog", .name = "IDD_STARTABOUT"}).Answer(0);
        if (!warning.empty()) script.ExpectMessage(warning).Answer(IDOK);
        main = ritmex::StartRitmex(GetModuleHandle(nullptr), SW_SHOWNORMAL);
        ASSERT_NE(main, nullptr);
    }

    void Command(int id) { SendMessage(main, WM_COMMAND, WPARAM(id), 0); }

    // Expects a dialog and runs `fill` on it, then presses `button`. When the
    // dialog stays open (an entry refused), the answer leaves it open.
    void ExpectDialog(const std::string& name, std::function<void(HWND)> fill, int button = IDOK)
    {
        script.Expect({.kind = "dialog", .name = name}).Do([fill, button](const ModalQuestion& question) {
            HWND dialog = static_cast<HWND>(question.window);
            if (fill) fill(dialog);
            if (button) SendMessage(dialog, WM_COMMAND, WPARAM(button), 0);
            return ModalAnswer{.result = std::nullopt, .text = {}, .cancelled = false};
        });
    }

    // The date dialog answered with a month (1..12), day and year text.
    void ExpectDate(int month, const std::string& day, const std::string& year, int button = IDOK,
                    const std::string& dialogName = "IDD_DATE")
    {
        ExpectDialog(
            dialogName,
            [=](HWND dialog) {
                SendDlgItemMessage(dialog, ritmex::kMonthCombo, CB_SETCURSEL, WPARAM(month - 1), 0);
                if (GetDlgItem(dialog, ritmex::kDayCombo)) SetDlgItemText(dialog, ritmex::kDayCombo, day.c_str());
                SetDlgItemText(dialog, ritmex::kYearEdit, year.c_str());
            },
            button);
    }

    // Sets the bio person's date of birth and the report date through the dialogs.
    void SetBirthAndReport(int birthMonth, const char* birthDay, const char* birthYear, int reportMonth,
                           const char* reportDay, const char* reportYear)
    {
        ExpectDate(birthMonth, birthDay, birthYear);
        Command(ritmex::kCmdBirthDirect);
        ExpectDate(reportMonth, reportDay, reportYear);
        Command(ritmex::kCmdOtherDate);
    }

    static std::string ReadText(const std::filesystem::path& path)
    {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    ScratchDir scratch;
    std::filesystem::path Dir() const { return scratch.Path(); }
    DialogScript script;
    HWND main = nullptr;

private:
    std::filesystem::path previousFolder_;
};

}  // namespace ritmex_test
