// Compiles the umbrella header on its own, so that it stays self-contained.
#include "platform/win/Windows.h"
#include "platform/win/WinTesting.h"
