// What the RTF tests share: RTF held in memory behind the reader's input
// function, a sink that records every call, and a reader over a fresh spec
// manager.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "pagora/Lib/SCATOMTB.h"
#include "pagora/Rtf/RtfReader.h"
#include "pagora/Specmgr/Spec.h"
#include "pagora/Specmgr/SpecManager.h"

namespace rtf_testing {

struct MemoryInput {
    std::string bytes;
    size_t pos = 0;
    int32_t chunk = 1 << 30;  // most bytes handed over at once
    static int32_t Read(void* context, void* buffer, int32_t count)
    {
        auto* in = static_cast<MemoryInput*>(context);
        size_t n =
            std::min<size_t>({static_cast<size_t>(count), in->bytes.size() - in->pos, static_cast<size_t>(in->chunk)});
        std::memcpy(buffer, in->bytes.data() + in->pos, n);
        in->pos += n;
        return static_cast<int32_t>(n);
    }
};

// Every sink call as a line: "SetSpec default", "Text word", "Special 11" ...
class RecordingSink : public rtfSink {
public:
    const TypeSpec* fDefault = nullptr;
    std::vector<std::string> fCalls;
    std::vector<TypeSpec> fTextSpecs;  // the spec in force at each text
    TypeSpec fCurrent;
    std::vector<rtfFont> fFonts;
    std::vector<rtfColor> fColors;
    std::vector<rtfStyle> fStyles;
    std::u16string fWide;

    void BeginDocument() override { fCalls.push_back("BeginDocument"); }
    void EndDocument() override { fCalls.push_back("EndDocument"); }
    void Version(int32_t v) override { fCalls.push_back("Version " + std::to_string(v)); }
    void Charset(int32_t c) override { fCalls.push_back("Charset " + std::to_string(c)); }
    void Font(const rtfFont& f) override
    {
        rtfFont copy;
        copy.fName = f.fName, copy.fNumber = f.fNumber, copy.fFamily = f.fFamily, copy.fCharset = f.fCharset;
        copy.fAltName = f.fAltName;
        fFonts.push_back(copy);
    }
    void Color(const rtfColor& c) override
    {
        rtfColor copy;
        copy.fNumber = c.fNumber, copy.fRed = c.fRed, copy.fGreen = c.fGreen, copy.fBlue = c.fBlue;
        fColors.push_back(copy);
    }
    void Style(const rtfStyle& s) override
    {
        rtfStyle copy;
        copy.fName = s.fName, copy.fNumber = s.fNumber, copy.fKind = s.fKind, copy.fNext = s.fNext;
        copy.fBasedOn = s.fBasedOn, copy.fSpec = s.fSpec, copy.fAdditive = s.fAdditive;
        fStyles.push_back(std::move(copy));
    }
    void SetSpec(const TypeSpec* spec) override
    {
        fCurrent = *spec;
        fCalls.push_back(fDefault && *spec == *fDefault ? "SetSpec default" : "SetSpec");
    }
    void Text(const char* text) override
    {
        fCalls.push_back(std::string("Text ") + text);
        fTextSpecs.push_back(fCurrent);
    }
    void SpecialChar(const int32_t* code) override { fCalls.push_back("Special " + std::to_string(*code)); }
    void WideChar(uint16_t ch) override
    {
        fCalls.push_back("Wide " + std::to_string(ch));
        fWide += char16_t(ch);
        fTextSpecs.push_back(fCurrent);
    }
    std::string AllText() const
    {
        std::string out;
        for (const std::string& c : fCalls)
            if (c.rfind("Text ", 0) == 0) out += c.substr(5);
        return out;
    }
};

// A reader over its own spec manager and atom table, fed from memory.
class ReaderTest : public ::testing::Test {
protected:
    scSpecManager fManager;
    scAtomTable fAtoms;
    RecordingSink fSink;
    MemoryInput fInput;
    std::unique_ptr<rtfReader> fReader;

    rtfReader& Make(const std::string& rtf)
    {
        fSink = RecordingSink();
        fInput.bytes = rtf;
        fInput.pos = 0;
        const TypeSpec base = fManager.GetRoot();
        fReader = std::make_unique<rtfReader>(&fManager, &base, &fAtoms, &fSink, &fInput, MemoryInput::Read);
        fSink.fDefault = &fReader->DefaultSpec();
        return *fReader;
    }
    rtfReader& Read(const std::string& rtf)
    {
        Make(rtf).Read();
        return *fReader;
    }
    scSpecRecord Record(const TypeSpec& spec) const
    {
        scSpecRecord r;
        spec.ptr()->GetSpecRecord(r, 0);
        return r;
    }
    // The record of the spec in force at the last text handed over.
    scSpecRecord LastTextRecord() const
    {
        EXPECT_FALSE(fSink.fTextSpecs.empty());
        return Record(fSink.fTextSpecs.back());
    }
};

}  // namespace rtf_testing
