// Edit on a picture slab and Import Image through the system's open dialog,
// answered as a person would: the new picture takes the old one's place with
// its frame and look, "&Undo Replace Graphic" brings the old one back
// selected; GIF and LZW TIFF files are refused and the dialog asks again;
// Import Image puts the picture at its natural size as one undo step.

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "pagora/layout/BMPSlab.h"
#include "pagora/layout/PictureImport.h"
#include "pagora/layout/PlaceableMetafile.h"
#include "pagora/layout/WMFSlab.h"
#include "pagora/layout/testing/TestDocument.h"
#include "pagora/layout/tests/LayoutTestSupport.h"
#include "pagora/layout/tests/PictureTestSupport.h"
#include "pagora/text/LayoutManager.h"
#include "pagora/text/Page.h"
#include "pagora/text/PictureEditor.h"
#include "platform/mfc/FileDialog.h"
#include "platform/testing/DialogScript.h"
#include "platform/testing/ScratchDir.h"

using picture_test::Gradient;

namespace {

// A document whose objects are its layout's.
class LaidOutDocument : public layout_testing::TestDocument {
public:
    CBLayoutManager* GetLayoutManager() override { return &layout; }
    CBObject* FindObjectById(DWORD id) override { return layout.FindObjectById(id); }
    // As a member of the derived class, the layout with its pages and slabs is destroyed before
    // the base part of the document, which holds the undo list.
    CBLayoutManager layout;
};

// Runs the ImageMagick command through the shell with its error output dropped. The result is true
// just when the command ran and returned 0, so a machine without it fails the caller's assertion.
bool Convert(const std::string& arguments)
{
    return std::system(("/usr/bin/convert " + arguments + " 2>/dev/null").c_str()) == 0;
}

// Chooses the file in the open dialog like a person: its name typed, Open pressed.
void ChooseIn(DialogScript& script, const std::string& path, std::string* caption = nullptr)
{
    // The answer is queued now and runs later, while the dialog is open. The path is therefore
    // captured by value, and the string behind caption must outlive the dialog.
    script.Expect({.kind = "dialog", .name = "#332"}).Do([path, caption](const ModalQuestion& q) {
        HWND dialog = static_cast<HWND>(q.window);
        if (caption) {
            char text[100] = {};
            GetWindowText(dialog, text, sizeof text);
            *caption = text;
        }
        SetDlgItemText(dialog, IDC_FILE_NAME, path.c_str());
        // Pressing Open goes through the dialog's own handling, which takes the typed name from
        // the field; the name has to be set before.
        SendMessage(dialog, WM_COMMAND, IDOK, 0);
        return ModalAnswer{.result = IDOK};
    });
}

// Gives each test a document with one page, the picture editor installed, and two bitmaps of
// different shape in a scratch directory. Messages shown along the way collect in reported.
class PictureEditor : public ::testing::Test {
protected:
    void SetUp() override
    {
        document.layout.m_pageWidth = 12240, document.layout.m_pageHeight = 15840;
        pageId = document.layout.AddPage(1);
        // Edit on a slab reaches the editor through this installed hook, which is shared by the
        // program; TearDown removes it again.
        InstallPictureEditor();
        ImageHandle image = Gradient(64, 48);
        ImgSaveFile(image, dir.File("wide.bmp").c_str(), ImgSaveBmp);
        // Saving leaves the image with the caller, so each one is deleted before the variable is
        // used for the next.
        ImgDeleteImage(image);
        image = Gradient(30, 90);
        ImgSaveFile(image, dir.File("tall.bmp").c_str(), ImgSaveBmp);
        ImgDeleteImage(image);
    }
    // The list is cleared here, while the document and its layout are still whole, because
    // destroying the document would take the layout away first.
    void TearDown() override
    {
        SetPictureEditor(nullptr);
        document.fUndoList.clear();  // the slabs it holds name their streams to the document
    }

    LaidOutDocument document;
    layout_test::Reported reported;
    ScratchDir dir;
    DWORD pageId = 0;
};

}  // namespace

TEST_F(PictureEditor, EditReplacesThePictureAndUndoBringsTheOldOneBackSelected)
{
    CBBMPSlab* old = document.layout.CreateBMPSlab(Gradient(64, 48), dir.File("wide.bmp").c_str(), 1, 5000, 5000);
    ASSERT_NE(old, nullptr);
    // The frame, its colour and the tint are set to particular values so that the new slab can
    // have them only by taking them over.
    old->m_frameOn = TRUE;
    old->m_frameWidths = {40, 20, 20, 0, 0};
    old->SetFrameColor(RGB(0, 0, 200));
    old->SetTint(60);
    const CRect place = old->GetRect();

    std::string caption;
    {
        // The answers must be queued before Edit, which does not return until the dialog is
        // closed. The block ends the script before the next one begins.
        DialogScript script;
        ChooseIn(script, dir.File("tall.bmp"), &caption);
        EXPECT_TRUE(old->Edit(&document));
    }
    EXPECT_EQ(caption, "Import Image");
    CBPage* page = document.layout.FindPageById(pageId);
    // One child, so the new picture replaced the old one and was not just added beside it.
    ASSERT_EQ(page->Children().GetCount(), 1);
    auto* made = dynamic_cast<CBBMPSlab*>(page->Children().GetHead());
    ASSERT_NE(made, nullptr);
    EXPECT_NE(made, old);
    EXPECT_EQ(made->GetImageWidth(), 30);
    // The new picture is 30 by 90 and the old one 64 by 48, yet the rectangle stays: the slab
    // keeps its place and does not go to the new picture's natural size.
    EXPECT_EQ(made->GetRect(), place) << "in the old one's place";
    EXPECT_TRUE(made->m_frameOn);
    EXPECT_EQ(made->m_frameWidths, (CBLineWidths{40, 20, 20, 0, 0}));
    EXPECT_EQ(made->GetFrameColor(), RGB(0, 0, 200));
    EXPECT_EQ(made->GetTint(), 60);
    ASSERT_EQ(document.fUndoList.size(), 1u);
    EXPECT_EQ(document.fUndoList.front()->GetMenuText(), "&Undo Replace Graphic");
    EXPECT_EQ(document.fHints.back().object, made) << "the new picture selected";

    EXPECT_TRUE(document.UndoCommand());
    ASSERT_EQ(page->Children().GetCount(), 1);
    // The very same object returns, not a copy. The undo entry keeps the replaced slab alive
    // meanwhile, which is why old may still be used after the Edit.
    EXPECT_EQ(page->Children().GetHead(), old);
    EXPECT_EQ(old->GetPageId(), pageId);
    EXPECT_EQ(document.fHints.back().hint, LPARAM(hintSelectObject));
    EXPECT_EQ(document.fHints.back().object, old) << "the old picture selected";
    EXPECT_EQ(document.fUndoList.front()->GetMenuText(), "&Redo Replace Graphic");
    // The entry at the front is now the redo, so the same command puts the new picture back, again
    // as the same object.
    EXPECT_TRUE(document.UndoCommand());
    EXPECT_EQ(page->Children().GetHead(), made);

    // cancelled: nothing changes
    {
        DialogScript script;
        // Cancel must leave both the page and the undo list as they were, so the count below stays
        // at the one entry from the first Edit.
        script.Expect({.kind = "dialog", .name = "#332"}).Answer(IDCANCEL);
        EXPECT_FALSE(made->Edit(&document));
    }
    EXPECT_EQ(page->Children().GetHead(), made);
    EXPECT_EQ(document.fUndoList.size(), 1u);
}

TEST_F(PictureEditor, GifAndLzwTiffAreRefusedAndTheDialogAsksAgain)
{
    ASSERT_TRUE(Convert(dir.File("wide.bmp") + " " + dir.File("picture.gif")));
    ASSERT_TRUE(Convert(dir.File("wide.bmp") + " -compress LZW " + dir.File("lzw.tif")));
    // The same picture without compression, so that a refusal of the other TIFF can be due to its
    // LZW compression alone.
    ASSERT_TRUE(Convert(dir.File("wide.bmp") + " -compress None " + dir.File("plain.tif")));
    dir.Write("notes.txt", "not a picture");
    for (const char* refused : {"picture.gif", "lzw.tif"}) {
        // The fixture collects messages for the whole test, so they are cleared for each file to
        // compare with a list of exactly one.
        reported.messages.clear();
        DialogScript script;
        ChooseIn(script, dir.File(refused));
        // The second answer is for the dialog that opens again after the refusal; it picks a file
        // that is accepted and so ends the loop.
        ChooseIn(script, dir.File("plain.tif"));
        CString name;
        // Starting at 5 shows that the call really sets both values to 0 for a newly chosen file.
        int sharpness = 5, brightness = 5;
        const long image = ChoosePictureFile(name, sharpness, brightness);
        // A result of 0 or more is the image, which the caller now owns and deletes below. The
        // name comes back as the full path of the accepted file, not of the refused one.
        ASSERT_GE(image, 0) << refused;
        EXPECT_EQ(reported.messages, std::vector<std::string>{"GIF and LZW compressed TIFF images are not supported."})
            << refused;
        EXPECT_EQ(std::string(static_cast<const char*>(name)), dir.File("plain.tif"));
        EXPECT_EQ(sharpness, 0);
        EXPECT_EQ(brightness, 0);
        ImgDeleteImage(ImageHandle(image));
    }
    reported.messages.clear();
    {
        DialogScript script;
        ChooseIn(script, dir.File("notes.txt"));
        script.Expect({.kind = "dialog", .name = "#332"}).Answer(IDCANCEL);
        CString name;
        int sharpness = 0, brightness = 0;
        // A file that is no picture is refused with a message and the dialog returns; Cancel then
        // ends the call with this special value in place of an image.
        EXPECT_EQ(ChoosePictureFile(name, sharpness, brightness), kPictureCancelled);
    }
    EXPECT_EQ(reported.messages, std::vector<std::string>{"notes.txt: is not a valid type for import."});
}

TEST_F(PictureEditor, ImportImagePutsThePictureAtItsNaturalSizeAsOneUndoStep)
{
    // a metafile file, and a bitmap
    HMETAFILE metafile = picture_test::Made(picture_test::MetafileBits());
    ASSERT_TRUE(WriteMetafileFile(metafile, dir.File("drawing.wmf").c_str(), 2000, 1500));
    // The handle may go at once, since the import below reads the drawing from the file.
    DeleteMetaFile(metafile);
    CBBoxSlab* bitmap = nullptr;
    {
        DialogScript script;
        ChooseIn(script, dir.File("wide.bmp"));
        bitmap = ImportPicture(&document, 1, 5000, 5000);
    }
    ASSERT_NE(dynamic_cast<CBBMPSlab*>(bitmap), nullptr);
    // The bitmap of 64 by 48 pixels becomes 640 by 480 twips, half of it on each side of the
    // point.
    EXPECT_EQ(bitmap->GetRect(), CRect(5000 - 320, 5000 - 240, 5000 + 320, 5000 + 240));
    CBBoxSlab* drawing = nullptr;
    {
        DialogScript script;
        ChooseIn(script, dir.File("drawing.wmf"));
        drawing = ImportPicture(&document, 1, 5000, 5000);
    }
    ASSERT_NE(dynamic_cast<CBWMFSlab*>(drawing), nullptr);
    CBPage* page = document.layout.FindPageById(pageId);
    EXPECT_EQ(page->Children().GetCount(), 2);
    ASSERT_EQ(document.fUndoList.size(), 1u) << "the second insertion makes the first no longer undoable";
    EXPECT_EQ(document.fUndoList.front()->GetMenuText(), "&Undo Graphic");
    EXPECT_TRUE(document.UndoCommand());
    EXPECT_EQ(page->Children().GetCount(), 1);
    // The drawing is off the page but not freed: the undo entry holds it, so its id can still be
    // read and the redo below can put the same object back.
    EXPECT_EQ(page->FindChild(drawing->GetId()), nullptr);
    EXPECT_TRUE(document.UndoCommand());
    EXPECT_EQ(page->Children().GetCount(), 2);
    EXPECT_EQ(document.fHints.back().object, drawing) << "put back and selected";
    {
        DialogScript script;
        script.Expect({.kind = "dialog", .name = "#332"}).Answer(IDCANCEL);
        EXPECT_EQ(ImportPicture(&document, 1, 5000, 5000), nullptr);
    }
    // No answer is queued here, so the missing page has to be noticed before a dialog opens.
    EXPECT_EQ(ImportPicture(&document, 7, 5000, 5000), nullptr) << "no page 7";
}
