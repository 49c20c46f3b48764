#pragma once
// The form registry of the point-of-sale program: working forms are opened
// through PrikaziFormu, which opens their tables first (behind the progress
// window) and shows them by the opening mode; a closed form is kept in the
// cached-forms table until the resource guard frees it. Also the closing of
// a form's tables, of every database, the cap on open tables, and the folders.
//
// Contract:
// - A form variable is the program's pointer to a form (TFoo* Foo); the
//   registry holds references to such variables and empties them when it
//   frees a form.
// - Opening modes: 0 modal, freed after closing and its variable emptied;
//   1 modal, kept; 2 (the initial one) non-modal.
// - Open forms: at most 255; a form opened again is brought to the front (a
//   beep when it is hidden); a caller's second child closes the first.
// - A form whose tables fail to open is not shown; the progress window closes.
// - The display state of a form is the low ten bits of its Tag (0 not of the
//   form base, 1 normal, 2 hidden by the library, 3 shown again, 4 shown
//   again and re-activated).

#include <functional>
#include <string>
#include <vector>

class TCustomForm;

namespace brissa {

class TMyForm;
class TMyTableX;

// A reference to a form variable.
class TFormVariable {
public:
    TFormVariable() = default;
    template <class T>
    explicit TFormVariable(T*& variable)
        : address_(&variable),
          get_([&variable] { return static_cast<TCustomForm*>(variable); }),
          clear_([&variable] { variable = nullptr; })
    {}
    TCustomForm* Get() const { return get_ ? get_() : nullptr; }
    void Clear() const
    {
        if (clear_) clear_();
    }
    bool Same(const TFormVariable& other) const { return address_ && address_ == other.address_; }
    bool Empty() const { return !address_; }

private:
    const void* address_ = nullptr;
    std::function<TCustomForm*()> get_;
    std::function<void()> clear_;
};

struct TOtvorenaForma {
    TFormVariable Forma;
    TFormVariable Dijete;
    std::vector<TFormVariable> Skrivene;
};

std::vector<TOtvorenaForma>& OtvoreneForme();
std::vector<TFormVariable>& SpremljeneForme();
extern unsigned char NacinOtvaranja;

int StanjeForme(const TCustomForm* form);
void PostaviStanjeForme(TCustomForm* form, int state);

void PrikaziFormu(const TFormVariable& variable, TCustomForm* caller);
template <class T>
void PrikaziFormu(T*& variable, TCustomForm* caller)
{
    PrikaziFormu(TFormVariable(variable), caller);
}
void ZatvoriFormu(TCustomForm* form);
void MakniIzSpremista(TCustomForm* form);

bool Open_FormFiles(TMyForm* form, bool refresh);
bool OtvoriTabliceForme(TMyForm* form);
void ZatvoriTabliceForme(TMyForm* form);
void ZatvoriSveTabliceForme(TMyForm* form);
void SpremiTabliceForme(TMyForm* form);
void ZatvoriBaze(bool showProgress);
bool OslobodiTablice();
bool ZatvoriNajstarijuTablicu(TMyTableX* opening);

bool KreirajPutanju(const std::string& path);
// Start-up: the registry's tables, the release hook, the form-opening routines.
void PripremiSesiju();
// The two routines through which the application's form openers call the library.
extern std::function<void()> RutinaNajaveForme;
extern std::function<void(const TFormVariable&, TCustomForm*)> RutinaPrikazaForme;
// Forgets every open and cached form (tests).
void OcistiRegistarFormi();

}  // namespace brissa
