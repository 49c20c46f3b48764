#pragma once
// Sounds: WAV data from a registered "WAVE" resource, from memory or from a
// file, played through the desktop's audio output. Where there is no audio
// device the sound is silent, which is not an error. Every request is also
// recorded (WinTesting.h), so tests see what would have played.

#include "platform/win/WinTypes.h"

constexpr DWORD SND_SYNC = 0x0000, SND_ASYNC = 0x0001, SND_NODEFAULT = 0x0002, SND_MEMORY = 0x0004, SND_LOOP = 0x0008,
                SND_NOSTOP = 0x0010, SND_NOWAIT = 0x00002000, SND_ALIAS = 0x00010000, SND_FILENAME = 0x00020000,
                SND_RESOURCE = 0x00040004, SND_PURGE = 0x0040;

// `sound`: a resource name (SND_RESOURCE), a pointer to a whole WAV file in
// memory (SND_MEMORY) or a file name; NULL stops what plays. TRUE when the
// sound was found and is valid WAV data (even when nothing can be heard).
BOOL PlaySound(LPCSTR sound, HMODULE module, DWORD flags);
BOOL sndPlaySound(LPCSTR sound, UINT flags);
