#pragma once
// The program's own sound and picture files, generated (never copied): the
// event sounds in "sound\" and the message icons in "Grafika\" under the
// program directory.

#include <string>
#include <vector>

namespace kontaro {

// A complete WAV file (PCM, 16 bits, mono) for an event of the `sound` table.
std::string ZvukDogadjaja(const std::string& dogadjaj);
// A complete ICO file (48 x 48, 32 bits with alpha) for "obavijest", "greska",
// "upozorenje" or "cekaj".
std::string IkonaPoruke(const std::string& vrsta);
// The events that have a sound file of their own.
const std::vector<std::string>& DogadjajiSaZvukom();
// Writes the missing files into `mapa`/sound and `mapa`/Grafika (a local folder).
void PripremiResurse(const std::string& mapa);

}  // namespace kontaro
