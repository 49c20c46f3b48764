// The error types the run-time library and the layers raise.
#include "platform/base/Errors.h"

void Abort()
{
    throw EAbort();
}
