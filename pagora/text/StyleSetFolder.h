#pragma once
// The folder of the style-set files: "StyleSet" under the program's folder,
// made when it is missing. Empty when it can be neither found nor made, after
// telling the user ("Couldn't find or create StyleSet directory", or
// "Couldn't find StyleSet directory" when something else holds the name).

#include <string>

std::string GetStyleSetFolder();
