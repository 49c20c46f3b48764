// What the picker and QuickStart tests share: the started program with New's
// picker back in place, and QuickStart layouts written into the kind's folder
// (with or without their stored preview) by the document's own save.
#pragma once

#include "pagora/app/tests/AppFixture.h"

#include "pagora/app/ProjectPicker.h"
#include "pagora/app/QuickStartDlg.h"
#include "platform/mfc/CompoundFile.h"

#include <string>

namespace app_testing {

class QuickStartTest : public AppByHandTest {
protected:
    // The program started on one page, New's picker the program's own.
    CBPubApp& StartWithPicker()
    {
        CBPubApp& program = Start();
        program.projectPicker = [&program](CBPubDoc&) { return program.RunProjectPicker(); };
        return program;
    }
    // "QuickStart/<kind folder>/<name>" saved from the active document with
    // the description; without its PREVIEW stream when `preview` is false.
    std::string WriteLayout(const std::string& folder, const std::string& name, const char* description,
                            bool preview = true)
    {
        const std::string path = dir.File("QuickStart/" + folder + "/" + name);
        dir.Write("QuickStart/" + folder + "/.keep", "");
        CBPubDoc* doc = Document();
        const CString before = doc->GetPathName();
        doc->m_description = description;
        EXPECT_TRUE(doc->OnSaveDocument(path.c_str()));
        doc->SetPathName(before.str().c_str(), FALSE);
        if (!preview) {
            std::unique_ptr<CompoundFile> file = CompoundFile::Load(path);
            EXPECT_TRUE(file->Root().DestroyElement("PREVIEW"));
            file->Save(path);
        }
        return path;
    }
    // The button's click as its parent hears it.
    static void Press(HWND dialog, int id)
    {
        SendMessage(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(dialog, id)));
    }
    static QuestionMatch Picker() { return {.kind = "dialog", .name = "#137"}; }
    static QuestionMatch Chooser() { return {.kind = "dialog", .name = "#145"}; }
    static QuestionMatch QuickStart() { return {.kind = "dialog", .name = "#199"}; }
    static CBQuickStartDlg& QuickStartOf(const ModalQuestion& q)
    {
        return *dynamic_cast<CBQuickStartDlg*>(CWnd::FromHandlePermanent(static_cast<HWND>(q.window)));
    }
};

}  // namespace app_testing
