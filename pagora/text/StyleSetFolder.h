#pragma once
// The folder of the style-set files: "StyleSet" under the program's folder,
// made when it is missing. Empty when it can be neither found nor made, after
// telling the user ("Couldn't find or create StyleSet directory", or
// "Couldn't find StyleSet directory" when something else holds the name).
//
// The process's current directory is left alone: a set's file is always
// opened as folder + file name (StyleSetFilePath), so nothing depends on
// where the program was started from.

#include <string>
#include <vector>

std::string GetStyleSetFolder();

// The style sets of a folder: the name of each file ending in ".ss" without
// those three characters (a dot before them stays part of the name, so a
// listed name plus ".ss" is always the file), in the file system's order.
// Nothing for an empty or missing folder.
std::vector<std::string> StyleSetNames(const std::string& folder);

// A bare file name ("Daily News.ss") inside the style-set folder; a path with
// folders of its own is kept as it is. Empty without the folder.
std::string StyleSetFilePath(const std::string& fileName);
