// Behaviour a program may choose for all its forms and controls.
#include "platform/vcl/ProgramHooks.h"

TProgramHooks& ProgramHooks()
{
    static TProgramHooks hooks;
    return hooks;
}
