#pragma once
// Tests answer the program's message box as a person would: the script finds
// the box, checks its text and presses one of its buttons.
//
//   DialogScript script;
//   OdgovoriPoruci(script, "Kraj rada sa programom?", 2);   // presses "Nastavak"

#include "kontaro/common/_0003000Poruka.h"
#include "platform/testing/DialogScript.h"
#include "platform/vcl/VclTesting.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace kontaro {

// Expects a message box whose text contains `tekst` and presses button `tipka`
// (1-10); `provjera` may look at the box first.
inline DialogScript::Step& OdgovoriPoruci(DialogScript& script, std::string tekst, int tipka,
                                          std::function<void(Tfm0003000Poruka&)> provjera = {})
{
    return script.Expect({.kind = "form", .name = "fm0003000Poruka"})
        .Do([tekst, tipka, provjera](const ModalQuestion& q) {
            auto* poruka = dynamic_cast<Tfm0003000Poruka*>(static_cast<TCustomForm*>(q.window));
            if (!poruka) {
                ADD_FAILURE() << "not a message box";
                return ModalAnswer{.result = 2, .text = {}, .cancelled = true};
            }
            EXPECT_NE(poruka->lbPoruka->Caption().find(tekst), std::string::npos)
                << "message: " << poruka->lbPoruka->Caption();
            if (provjera) provjera(*poruka);
            vcltest::Click(poruka->bb[tipka - 1]);
            return ModalAnswer{};
        });
}

}  // namespace kontaro
