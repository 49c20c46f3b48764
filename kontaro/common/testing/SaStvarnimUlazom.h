#pragma once
// A window test's fixture with a session of real Qt input around each test,
// and what those tests do alike: wait for the active window by its title,
// look for a text shown, type a field over as a person does.

#include "platform/testing/RealInput.h"
#include "platform/vcl/Views.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace kontaro {

template <class Baza>
class SaStvarnimUlazom : public Baza {
protected:
    void SetUp() override
    {
        Baza::SetUp();
        sesija_ = std::make_unique<realinput::Session>();
    }
    void TearDown() override
    {
        sesija_.reset();
        PoSesiji();
        Baza::TearDown();
    }
    // What a test tidies once its input session has ended, before the base's tear-down.
    virtual void PoSesiji() {}

    // Waits until the active window is the one titled `naslov`.
    static void Aktivan(const std::string& naslov)
    {
        vcl::views::RefreshAll();
        ASSERT_TRUE(realinput::WaitUntil([&] { return realinput::ActiveWindowTitle() == naslov; }))
            << "active: " << realinput::ActiveWindowTitle();
    }
    // Whether a window shown has `tekst` on it.
    static bool Vidi(const std::string& tekst)
    {
        const std::vector<std::string> t = realinput::VisibleTexts();
        return std::find(t.begin(), t.end(), tekst) != t.end();
    }
    // A click into the control named `ime`, all of it selected and `tekst` typed over it.
    static void Polje(const std::string& ime, const std::string& tekst)
    {
        realinput::ClickNamed(ime);
        realinput::Key("Ctrl+A");
        realinput::Type(tekst);
    }

    std::unique_ptr<realinput::Session> sesija_;
};

}  // namespace kontaro
