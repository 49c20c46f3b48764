// The layers' errors as a user reads them, in the program's language.
#include "platform/vcl/ErrorTexts.h"

#include <string_view>

#include "platform/base/Errors.h"
#include "platform/vcl/Mask.h"
#include "platform/vcl/Printers.h"
#include "platform/win/LayerTexts.h"

// Turns an exception into Croatian text by its class and, for most classes, by how its English
// message begins. In another program language, or when nothing matches, the raised text is
// returned as it is. The prefixes must therefore stay equal to the wording the layers raise, or
// the user gets the English.
std::string ErrorTextForUser(const std::exception& error)
{
    const std::string raised = error.what();
    if (ProgramLanguage() != UiLanguage::Croatian) return raised;
    const auto opens = [&raised](std::string_view s) { return raised.rfind(s, 0) == 0; };
    // Masks and printers go by class alone: whatever the message says, it is replaced.
    if (dynamic_cast<const EMaskError*>(&error)) return "Neispravan unos! Tipkom Esc odustajete od izmjene.";
    if (dynamic_cast<const EPrinter*>(&error)) return "Ispis nije uspio!";
    if (dynamic_cast<const EInOutError*>(&error)) {
        for (const std::string_view english : {"Cannot open file ",
                                               "Cannot create file ",
                                               "Cannot write file ",
                                               "Cannot read file ",
                                               "Unable to write to ",
                                               "I/O error: cannot read "}) {
            // What follows the matched prefix is taken as the file name. An I/O error with none of
            // these prefixes falls through to the end and keeps its own text.
            if (!opens(english)) continue;
            std::string file = raised.substr(english.size());
            // The size test keeps a lone quote from counting as both the opening and the closing
            // one.
            if (file.size() >= 2 && file.front() == '"' && file.back() == '"') file = file.substr(1, file.size() - 2);
            return "Neuspjelo čitanje ili pisanje datoteke!\r\nDatoteka: " + file;
        }
    }
    if (dynamic_cast<const ERangeError*>(&error)) {
        const std::string_view field = "Invalid value for field '";
        // The field name lies between the prefix and the last quote. "Invalid value for field
        // 'Price'" has 31 characters and the prefix 25, so 31 - 25 - 1 = 5 characters are taken:
        // Price.
        if (opens(field) && raised.back() == '\'')
            return "Neispravna vrijednost u polju " + raised.substr(field.size(), raised.size() - field.size() - 1) +
                   "!";
        if (opens("Currency ") || opens("Date value out of range") || opens("Value is not a finite number"))
            return "Vrijednost je izvan dopuštenih granica!";
    }
    if (dynamic_cast<const EConvertError*>(&error)) {
        if (opens("Invalid date")) return "Neispravan datum!";
        if (opens("Invalid time")) return "Neispravno vrijeme!";
    }
    return raised;
}
