#pragma once
// TFormX: the plain form base of the code notice dialogs. It adds nothing to
// the form layer's form.

#include "platform/vcl/Forms.h"

namespace brissa {

class TFormX : public TForm {
public:
    using TForm::TForm;
};

}  // namespace brissa
