#include "pagora/app/PreferencesDialog.h"

PreferencesDialogFn& PreferencesDialog()
{
    static PreferencesDialogFn dialog;
    return dialog;
}
