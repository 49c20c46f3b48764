#pragma once
// The open, save and print dialogs as components. They go through
// platform/win's common dialogs, so a test answers them with kind
// "open-file" / "save-file" (AnswerText(path)) or "print".

#include <string>

#include "platform/vcl/Classes.h"

enum TOpenOption : unsigned {
    ofReadOnly = 1,
    ofOverwritePrompt = 2,
    ofHideReadOnly = 4,
    ofNoChangeDir = 8,
    ofPathMustExist = 16,
    ofFileMustExist = 32,
    ofCreatePrompt = 64
};

class TOpenDialog : public TComponent {
public:
    using TComponent::TComponent;
    std::string FileName;
    // "Opis|*.ext|Svi|*.*": pairs of a description and its patterns.
    std::string Filter;
    int FilterIndex = 1;
    std::string InitialDir;
    std::string DefaultExt;
    std::string Title;
    unsigned Options = ofHideReadOnly;
    // True when a file was chosen (FileName holds it); false when cancelled.
    virtual bool Execute();

protected:
    bool Run(bool save);
};

class TSaveDialog : public TOpenDialog {
public:
    using TOpenDialog::TOpenDialog;
    bool Execute() override { return Run(true); }
};

enum TPrintRange { prAllPages, prSelection, prPageNums };

class TPrintDialog : public TComponent {
public:
    using TComponent::TComponent;
    int Copies = 1;
    int FromPage = 0, ToPage = 0, MinPage = 0, MaxPage = 0;
    TPrintRange PrintRange = prAllPages;
    bool Execute();
};
