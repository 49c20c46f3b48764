// What the application tests share: the program's resources, a scratch
// program folder (also the per-user and program-wide registry stores), the
// application object with a clock that sleeping moves on, and a started
// program to look at.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "pagora/CT/SCAPI.h"
#include "pagora/app/AppIds.h"
#include "pagora/app/AppResources.h"
#include "pagora/app/MainFrame.h"
#include "pagora/app/PubApp.h"
#include "pagora/app/PubDoc.h"
#include "pagora/app/PubView.h"
#include "pagora/text/Page.h"
#include "platform/mfc/View.h"
#include "platform/testing/DialogScript.h"
#include "platform/testing/OffscreenApp.h"
#include "platform/testing/RealInput.h"
#include "platform/testing/ScratchDir.h"
#include "platform/win/WinTesting.h"
#include "platform/win/Windows.h"

namespace app_testing {

class AppTest : public OffscreenTest {
protected:
    void SetUp() override
    {
        OffscreenTest::SetUp();
        wintest::SetScreenSize(1280, 1024);
        dir.UseAsRunFolder();
        dir.Write("User Documents/.keep", "");
        SetRegistryFiles(dir.File("user.reg"), dir.File("machine.reg"));
        RegisterPagoraResources();
    }
    void TearDown() override
    {
        Finish();
        SetRegistryFiles("", "");
        wintest::SetMemoryStatus(nullptr);
        wintest::ResetWindowing();
        wintest::SetScreenSize(0, 0);
        OffscreenTest::TearDown();
    }

    // A new application object whose clock stands still until it sleeps.
    CBPubApp& MakeApp(const char* commandLine = "")
    {
        app = std::make_unique<CBPubApp>();
        line = commandLine;
        app->m_lpCmdLine = line.data();
        // New lays out one page; the picker's own tests put it back.
        app->projectPicker = BuildDefaultLayout;
        now = 1000.0;
        slept = 0;
        app->clock = [this] { return std::time_t(now); };
        app->sleep = [this](int ms) {
            slept += ms;
            now += ms / 1000.0;
        };
        return *app;
    }
    // Started with the command line; the test fails when start-up fails.
    CBPubApp& Start(const char* commandLine = "")
    {
        MakeApp(commandLine);
        EXPECT_TRUE(app->InitInstance());
        return *app;
    }
    // The main window closed and the application ended (its exit code).
    int Finish()
    {
        if (!app) return 0;
        if (app->m_pMainWnd && app->m_pMainWnd->m_hWnd) app->m_pMainWnd->DestroyWindow();
        const int code = app->ExitInstance();
        app.reset();
        return code;
    }
    CMainFrame* Frame() const { return app ? dynamic_cast<CMainFrame*>(app->m_pMainWnd) : nullptr; }
    CBPubDoc* Document() const { return GetActivePubDoc(); }
    // The first page shown alone (display mode 3) with both its guides set,
    // at `across` and `down` twips; the view painted.
    CBPage* ShowFirstPageGuides(LONG across, LONG down);
    // The per-user profile value, as the next start reads it.
    int Profile(const char* section, const char* key, int fallback = -1)
    {
        const std::string path =
            std::string("Software\\Tamsel Software\\The Quirell Family\\The Quirell Nesbrik\\") + section;
        HKEY handle = nullptr;
        if (RegOpenKeyEx(HKEY_CURRENT_USER, path.c_str(), 0, KEY_READ, &handle) != ERROR_SUCCESS) return fallback;
        DWORD value = 0, type = 0, size = sizeof value;
        const LSTATUS status = RegQueryValueEx(handle, key, nullptr, &type, reinterpret_cast<LPBYTE>(&value), &size);
        RegCloseKey(handle);
        return status == ERROR_SUCCESS ? int(value) : fallback;
    }

    ScratchDir dir;
    std::unique_ptr<CBPubApp> app;
    std::string line;
    double now = 1000.0;
    int slept = 0;
};

inline CBPage* AppTest::ShowFirstPageGuides(LONG across, LONG down)
{
    auto* view = dynamic_cast<CPubView*>(Frame()->GetActiveView());
    CBPage* page = Document()->m_layout.FindPageByNumberPtr(1);
    page->m_hGuide = down;
    page->m_vGuide = across;
    page->m_guideMode = 3;
    view->SetDisplayMode(3);
    view->RecalcLayout();
    view->Invalidate(TRUE);
    view->UpdateWindow();
    wintest::PumpMessages();
    return page;
}

// The started program driven by a person's hand (real Qt input), with its view.
class AppByHandTest : public AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        session = std::make_unique<realinput::Session>();
    }
    void TearDown() override
    {
        session.reset();
        AppTest::TearDown();
    }
    CPubView* View() const { return Frame() ? dynamic_cast<CPubView*>(Frame()->GetActiveView()) : nullptr; }
    std::unique_ptr<realinput::Session> session;
};

}  // namespace app_testing
