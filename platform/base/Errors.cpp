#include "platform/base/Errors.h"

void Abort()
{
    throw EAbort();
}
