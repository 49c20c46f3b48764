#include "platform/vcl/ProgramHooks.h"

TProgramHooks& ProgramHooks()
{
    static TProgramHooks hooks;
    return hooks;
}
