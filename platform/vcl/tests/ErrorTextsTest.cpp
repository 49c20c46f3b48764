// Tests of the layers' errors as a user reads them, in the program's language.
#include <gtest/gtest.h>

#include <memory>
#include <utility>

#include "platform/base/Errors.h"
#include "platform/vcl/ErrorTexts.h"
#include "platform/vcl/Mask.h"
#include "platform/vcl/Printers.h"
#include "platform/win/LayerTexts.h"

// Runs a table of exceptions through ErrorTextForUser, first with the program in Croatian and then
// in English. Both the class and the message decide the Croatian text: a known message of a known
// class is translated, and anything else comes back unchanged. In English each message comes back
// as it was raised.
TEST(ErrorTexts, ACroatianProgramTellsTheLayersErrorsInCroatianAndKeepsItsOwn)
{
    // Pointers to the base class keep the real class of each exception, which the translation
    // depends on. File errors carry their path over: the one for "/d/izvod.txt" ends in a second
    // line with that path, without the quotes. A field name is carried over in the same way, as
    // with Iznos.
    const std::pair<std::unique_ptr<std::exception>, std::string> cases[] = {
        {std::make_unique<EMaskError>("Invalid input value. Use escape key to abandon changes"),
         "Neispravan unos! Tipkom Esc odustajete od izmjene."},
        {std::make_unique<EPrinter>("Printing failed on PDF"), "Ispis nije uspio!"},
        {std::make_unique<EInOutError>("Cannot open file \"/d/izvod.txt\""),
         "Neuspjelo čitanje ili pisanje datoteke!\r\nDatoteka: /d/izvod.txt"},
        {std::make_unique<EInOutError>("Unable to write to /d/a.pdf"),
         "Neuspjelo čitanje ili pisanje datoteke!\r\nDatoteka: /d/a.pdf"},
        {std::make_unique<ERangeError>("Invalid value for field 'Iznos'"), "Neispravna vrijednost u polju Iznos!"},
        {std::make_unique<ERangeError>("Currency value out of range"), "Vrijednost je izvan dopuštenih granica!"},
        {std::make_unique<EConvertError>("Invalid date: 31.02.2025"), "Neispravan datum!"},
        // the program's own texts, raised with the same classes, stay
        {std::make_unique<EInOutError>("Mapa za podatke ne postoji: /x"), "Mapa za podatke ne postoji: /x"},
        {std::make_unique<ERangeError>("Dijeljenje s nulom"), "Dijeljenje s nulom"},
        {std::make_unique<Exception>("Cannot open file \"/d\""), "Cannot open file \"/d\""},  // not a file error
    };
    SetProgramLanguage(UiLanguage::Croatian);
    for (const auto& [error, croatian] : cases) {
        // Names the failing message in the output, since the cases share one check.
        SCOPED_TRACE(error->what());
        EXPECT_EQ(ErrorTextForUser(*error), croatian);
    }
    SetProgramLanguage(UiLanguage::English);
    for (const auto& [error, croatian] : cases) EXPECT_EQ(ErrorTextForUser(*error), error->what());
}
