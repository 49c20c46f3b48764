#pragma once
// ChoosePictureFile: the Import Image dialog over the system's open dialog.
// It opens in the folder the user last ended in (kept for the run), refuses
// GIF and LZW-compressed TIFF pictures and files it cannot load with a
// message and shows the dialog again, and answers:
//   the decoded picture (>= 0), 8-bit pictures made 24-bit;
//   kPictureIsMetafile for a placeable metafile (the name holds its path);
//   kPictureCancelled when the user cancels.
// The name passed in, when it is an existing file, is the initial choice.
// The dialog is the picture dialog (pagora/dialogs/PictureFileDlg.h):
// sharpness and brightness are its sliders' values, and a crop drawn on its
// preview crops the picture (in the picture's pixels, kept inside it).

#include "platform/mfc/MfcString.h"

#include <string>

constexpr long kPictureIsMetafile = -999;
constexpr long kPictureCancelled = -1;

long ChoosePictureFile(CString& name, int& sharpness, int& brightness);

// The filter and title of the dialog, and its two refusals.
extern const char* const kPictureFilter;
extern const char* const kImportImageTitle;
extern const char* const kGifAndLzwRefused;
// "%s: is not a valid type for import." with the file's name.
std::string NotAPictureMessage(const CString& path);
