#pragma once
// The layers' own texts (the print and file choosers' titles and questions)
// in the desktop's language, as the system's own dialogs speak it: Croatian
// on a Croatian desktop, English elsewhere; and the program's own language
// for the boxes that stand in for a part of the program (the help).

#include <string>

enum class UiLanguage { English, Croatian };

// The desktop's language as the layers speak it (the application's default
// locale, which is the desktop's unless a test sets another).
UiLanguage DesktopLanguage();

// `english` or `croatian`, as the desktop speaks.
std::string LayerText(const char* english, const char* croatian);

// The language of the program's own texts, for the help box when the help is
// not installed. A program that never says has the desktop's.
void SetProgramLanguage(UiLanguage language);
UiLanguage ProgramLanguage();
std::string ProgramText(const char* english, const char* croatian);
