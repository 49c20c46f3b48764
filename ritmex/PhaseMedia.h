#pragma once
// The picture and the sound that go with a cycle's phase in the biorhythm
// report.

#include <string>

namespace ritmex {

// Bitmap resource name for a cycle (0..3) and phase code (0..7).
std::string PictureForPhase(int cycle, int phaseCode);
// WAVE resource name for a phase code; empty for the active and passive phases.
std::string SoundForPhase(int phaseCode);

}  // namespace ritmex
