#pragma once
// The fixture the browsing dialogs' real-input tests (the Graphics Browser,
// the Quotarium) stand on: a scratch program folder as the run folder with
// its own registry files, the texts of the dialog's lists and edits, steps
// that wait for a state of the dialog, clicks on a control's middle and
// message boxes answered. Each test's own dialog and libraries stay in its
// fixture.

#include "platform/base/Paths.h"
#include "platform/keyword/KeywordSearch.h"
#include "platform/mfc/MessageBox.h"
#include "platform/testing/RealInput.h"
#include "platform/testing/ScratchDir.h"
#include "platform/win/Registry.h"
#include "platform/win/WinTesting.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

class BrowsingDialogTest : public RealInputTest {
protected:
    // `dialog` is the fixture's own (it may not be made yet), `caption` its
    // title, `appName` the program's name its message boxes carry.
    BrowsingDialogTest(const CWnd& dialog, std::string caption, std::string appName)
        : window_(dialog),
          caption_(std::move(caption)),
          appName_(std::move(appName))
    {}
    void SetUp() override
    {
        RealInputTest::SetUp();
        AfxSetAppName(appName_.c_str());
        dir_.UseAsRunFolder();
        SetRegistryFiles(dir_.File("user.reg"), dir_.File("machine.reg"));
    }
    void TearDown() override
    {
        SetRegistryFiles("", "");
        RealInputTest::TearDown();
    }

    // The texts of a list or combo box, by its count and text messages.
    std::vector<std::string> Items(int id, UINT countMessage, UINT textMessage) const
    {
        std::vector<std::string> texts;
        const int count = int(::SendDlgItemMessage(window_.m_hWnd, id, countMessage, 0, 0));
        for (int i = 0; i < count; ++i) {
            char text[400] = {};
            ::SendDlgItemMessage(window_.m_hWnd, id, textMessage, WPARAM(i), LPARAM(text));
            texts.push_back(text);
        }
        return texts;
    }
    // The chosen entry of a combo box, "<none>" without one.
    std::string SelectedItem(int comboId) const
    {
        const int at = int(::SendDlgItemMessage(window_.m_hWnd, comboId, CB_GETCURSEL, 0, 0));
        const std::vector<std::string> names = Items(comboId, CB_GETCOUNT, CB_GETLBTEXT);
        return at >= 0 && at < int(names.size()) ? names[std::size_t(at)] : "<none>";
    }
    std::string Text(int id) const
    {
        char text[4000] = {};
        ::GetDlgItemText(window_.m_hWnd, id, text, sizeof text);
        return text;
    }
    // The step once `ready` holds in the dialog. A step may run inside the
    // dialog's own message pump while it lists, so it looks again from the
    // end of the queue of steps: it must be the last one scheduled, the steps
    // after it are scheduled by the step itself.
    void WhenTrue(std::function<bool()> ready, std::function<void()> step, int tries = 4000)
    {
        realinput::When(caption_, [this, ready, step, tries] {
            if (ready() || tries == 0)
                step();
            else
                WhenTrue(ready, step, tries - 1);
        });
    }
    // A click on the middle of one of the dialog's controls.
    void ClickControl(int id) const
    {
        RECT r{};
        ::GetWindowRect(::GetDlgItem(window_.m_hWnd, id), &r);
        POINT at{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
        ::ScreenToClient(window_.m_hWnd, &at);
        realinput::ClickAt(at.x, at.y);
    }
    // The message box's text is seen, and it is answered with a click.
    void Answer(const std::string& text, const char* button = "OK", std::function<void()> before = {}) const
    {
        realinput::When(appName_, [text, button, before] {
            const std::vector<std::string> shown = realinput::VisibleTexts();
            EXPECT_NE(std::find(shown.begin(), shown.end(), text), shown.end()) << text;
            if (before) before();
            realinput::Click(button);
        });
    }
    // The CD-ROM drive E in the path settings and in the dialog's sources.
    template <class Sources>
    static void UseCdDriveE(Sources& sources)
    {
        PathSettings settings = GetPathSettings();
        settings.cdromDrives = "E";
        SetPathSettings(settings);
        sources.cdDrives = "E";
    }
    // A search over: no keyword network or field is left behind.
    static void ExpectSearchFreed()
    {
        EXPECT_EQ(LiveSearchNetworks(), 0u);
        EXPECT_EQ(LiveSearchFields(), 0u);
    }

    ScratchDir dir_;

private:
    const CWnd& window_;
    std::string caption_;
    std::string appName_;
};
