/*
 * Builds repeatable compound-file content and checks that two storage trees hold the same thing.
 * The byte generator depends only on length and seed, so a test can make the expected data again
 * instead of keeping it. The comparison walks both trees in step and recurses into storages,
 * carrying the path along for its failure messages.
 */
#pragma once
// Shared by the compound-file tests: a sample tree and a comparison of trees.

#include "platform/mfc/CompoundFile.h"

#include <gtest/gtest.h>

#include <string>

// Bytes of a given length that differ from one stream to the next.
inline std::string PatternBytes(std::size_t length, unsigned seed)
{
    std::string out(length, '\0');
    unsigned x = seed * 2654435761u + 1;
    for (char& c : out) {
        x = x * 1103515245u + 12345u;
        // The top byte is taken because the low bits of such a generator repeat after few steps.
        c = static_cast<char>(x >> 24);
    }
    return out;
}

// Streams around the mini-stream cutoff, an empty one, storages two deep.
inline void FillSampleTree(CompoundStorage& root)
{
    root.CreateStream("Contents").Data() = PatternBytes(10000, 1);
    root.CreateStream("BMP_00000012").Data() = PatternBytes(4096, 2);
    root.CreateStream("WMF_00000013").Data() = PatternBytes(4095, 3);
    root.CreateStream("tiny").Data() = "x";
    root.CreateStream("empty");
    root.CreateStream("\x05SummaryInformation").Data() = PatternBytes(300, 4);
    CompoundStorage& sub = root.CreateStorage("Embedding 1");
    sub.CreateStream("CONTENTS").Data() = PatternBytes(64, 5);
    sub.CreateStorage("Deeper").CreateStream("leaf").Data() = PatternBytes(5000, 6);
    // VYM_100 is empty and VYM_119 has 1843 bytes, all below the cutoff.
    for (int i = 0; i < 20; ++i)
        root.CreateStream("VYM_" + std::to_string(100 + i)).Data() =
            PatternBytes(static_cast<std::size_t>(i * 97), 10u + i);
}

inline void ExpectSameTree(const CompoundStorage& a, const CompoundStorage& b, const std::string& path = "")
{
    auto la = a.EnumElements();
    auto lb = b.EnumElements();
    ASSERT_EQ(la.size(), lb.size()) << path;
    // Children are paired by position, so the count check above must come first to keep this
    // iterator within its map.
    auto ib = b.GetChildren().begin();
    for (const auto& [key, element] : a.GetChildren()) {
        const auto& other = ib->second;
        ++ib;
        std::string here = path + "/" + element->Name();
        ASSERT_EQ(element->Name(), other->Name()) << here;
        ASSERT_EQ(element->Type(), other->Type()) << here;
        if (element->Type() == CompoundType::Stream) {
            EXPECT_TRUE(static_cast<const CompoundStream&>(*element).Data() ==
                        static_cast<const CompoundStream&>(*other).Data())
                << here;
        } else {
            // A fatal failure inside returns from that level only; the remaining siblings are
            // still compared.
            ExpectSameTree(
                static_cast<const CompoundStorage&>(*element), static_cast<const CompoundStorage&>(*other), here);
        }
    }
}
