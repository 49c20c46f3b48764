#pragma once
// RegisterWindowMessage: one message id per name for the whole process, in
// the range 0xC000-0xFFFF, the same id each time a name is registered; 0
// when the name is empty or the range is used up.

#include "platform/win/WinTypes.h"

UINT RegisterWindowMessage(LPCSTR name);
