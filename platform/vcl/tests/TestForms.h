#pragma once
// Forms made by the tests of the views, and controls put on them: each form
// made here is deleted when the owner of the list goes.

#include <string>
#include <vector>

#include "platform/vcl/Forms.h"

// A control of kind T on `parent`, owned by its form, named and at its bounds.
template <class T>
T* Put(TWinControl* parent, const char* name, int left, int top, int width, int height)
{
    auto* control = new T(GetParentForm(parent) ? static_cast<TComponent*>(GetParentForm(parent)) : parent);
    control->SetName(name);
    control->SetParent(parent);
    control->SetBounds(left, top, width, height);
    return control;
}

class TestForms {
public:
    TestForms() = default;
    TestForms(const TestForms&) = delete;
    TestForms& operator=(const TestForms&) = delete;
    ~TestForms() { Clear(); }

    // A normal form at (40, 30), 400 x 300.
    TForm* Make(const char* name, const char* caption)
    {
        auto* form = new TForm(nullptr);
        form->SetName(name);
        form->SetCaption(caption);
        form->SetBounds(40, 30, 400, 300);
        forms_.push_back(form);
        return form;
    }
    // Deletes one of them now.
    void Delete(TForm* form)
    {
        std::erase(forms_, form);
        delete form;
    }
    void Clear()
    {
        for (TForm* form : forms_) delete form;
        forms_.clear();
    }

private:
    std::vector<TForm*> forms_;
};
