#pragma once
// Building a form's controls in code: each one named, owned by the form,
// placed on its parent at its bounds, as a form file would make it.

#include <string>

#include "platform/vcl/Controls.h"

template <class T>
T* MakeControl(TComponent* owner, TWinControl* parent, const std::string& name, int left, int top, int width,
               int height)
{
    T* control = new T(owner);
    control->SetName(name);
    control->SetParent(parent);
    control->SetBounds(left, top, width, height);
    return control;
}
