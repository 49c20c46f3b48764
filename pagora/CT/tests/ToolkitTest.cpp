// Tests of the engine's start and end, its guard and object deletion.
#include <gtest/gtest.h>

#include <stdexcept>

#include "EngineTestSupport.h"
#include "pagora/CT/SCAPI.h"
#include "pagora/Lib/SCMEMARR.h"
#include "pagora/CT/SCBREAK.h"
#include "pagora/CT/SCPARAGR.h"
#include "pagora/CT/SCSTCACH.h"
#include "pagora/CT/SCTEXTCH.h"
#include "pagora/CT/testing/FakeApp.h"

using namespace ct_testing;

// Checks the engine's outer calls through the status codes they return and the traces they leave:
// reference counts, class information and captured debug text. Tests that need a running engine
// hold an EngineSession, while the first one starts and stops the engine by hand. DebugCapture
// collects assertion text, so a test can check which condition failed as well as the returned
// status. The ObjectBase tests cover class lookup by name and the linked chain that text objects
// form.
TEST(Toolkit, InitCreatesBreakerAndStyleCacheFiniFreesThem)
{
    ASSERT_EQ(SCToolkitInit(nullptr), eNoError);
    EXPECT_TRUE(SCToolkitInited());
    EXPECT_TRUE(BRKInited());
    EXPECT_EQ(scStyleCache::Count(), 16);
    EXPECT_EQ(SCToolkitFini(), eNoError);
    EXPECT_FALSE(BRKInited());
    EXPECT_EQ(scStyleCache::Count(), 0);
}

TEST(Toolkit, FiniWithoutInitIsAnAssertionNotACrash)
{
    // The capture has to exist before the failing call, because the assertion text is written
    // during that call.
    DebugCapture capture;
    EXPECT_EQ(SCToolkitFini(), eAssertFailed);
    EXPECT_NE(capture.text.find("ASSERT FAILED \"gInited\" file \""), std::string::npos);
    // The file name is matched only by its tail, as the text before it depends on how the build
    // spells the source path.
    EXPECT_NE(capture.text.find("SCAPI.cpp\" line #"), std::string::npos);
}

TEST(Toolkit, GuardTurnsEveryFailureIntoItsStatus)
{
    DebugCapture capture;
    struct Case {
        std::function<void()> work;
        int32_t status;
    };
    // Covers a normal return, an engine status, two foreign exceptions (one not derived from
    // std::exception), a failed assertion and an allocation too large to satisfy.
    const Case cases[] = {
        {[] {}, eNoError},
        {[] { SCRaise(eMemoryError); }, eMemoryError},
        {[] { throw std::runtime_error("foreign"); }, eUnknownError},
        {[] { throw -1; }, eUnknownError},
        {[] { scAssert(1 == 2); }, eAssertFailed},
        {[] { MEMAllocPtr(SIZE_MAX / 2); }, eMemoryError},
    };
    for (const Case& c : cases) EXPECT_EQ(SCGuard(c.work), c.status);
    // One capture spans the whole loop, so the text of the failed assertion is still there after
    // the later cases have run.
    EXPECT_NE(capture.text.find("\"1 == 2\""), std::string::npos);
}

TEST(Toolkit, ObjectDeleteChecksTheClass)
{
    EngineSession session;
    EXPECT_EQ(SCObjectDelete(nullptr), eNoError);
    // The arrays can live on the stack because the call refuses their class and leaves them alone;
    // an accepted object must come from new.
    scMemArray array(4, false);
    EXPECT_EQ(SCObjectDelete(&array), eWrongClass);
    scCharArray chars;
    EXPECT_EQ(SCObjectDelete(&chars), eWrongClass);
    TypeSpec spec = MakeSpec();
    auto* first = new scContUnit(spec, nullptr, 0);
    auto* second = new scContUnit(spec, first, 1);
    EXPECT_EQ(SCObjectDelete(second), eNoError);  // any paragraph deletes its whole stream
    // Only the local spec still holds a reference, which shows that the first paragraph went
    // together with the second.
    EXPECT_EQ(spec.ptr()->RefCount(), 1);
}

TEST(Toolkit, SpecChangedClearsTheStyleCache)
{
    EngineSession session;
    TypeSpec spec = MakeSpec();
    scStyleCache::Select(spec);
    // One reference belongs to the local spec and one to the cache entry that Select made.
    EXPECT_EQ(spec.ptr()->RefCount(), 2);
    EXPECT_EQ(SCSpecChanged(spec, 7, nullptr), eNoError);
    EXPECT_EQ(spec.ptr()->RefCount(), 1);
    DebugCapture capture;
    // With the cache cleared no style is selected, so asking for the current one must assert.
    EXPECT_EQ(SCGuard([] { scStyleCache::Current(); }), eAssertFailed);
    EXPECT_NE(capture.text.find("fLast >= 0"), std::string::npos);
}

TEST(ObjectBase, KindTestsAndCreationByName)
{
    scContUnit para;
    EXPECT_TRUE(para.IsKindOf(scTBObj::sClassInfo));
    EXPECT_TRUE(para.IsKindOf(scObject::sClassInfo));
    // A kind test follows base classes only, so a class outside the paragraph's own line of
    // descent answers false.
    EXPECT_FALSE(para.IsKindOf(scCharArray::sClassInfo));
    EXPECT_FALSE(para.IsKindOf(scSimpleObject::sClassInfo));
    for (const char* name : {"scTBObj", "scContUnit", "scCharArray"}) {
        scObject* object = SCFindClass(name)->Create();
        ASSERT_NE(object, nullptr) << name;
        EXPECT_EQ(&object->GetClassInfo(), SCFindClass(name));
        delete object;
    }
    auto* chars = static_cast<scCharArray*>(SCFindClass("scCharArray")->Create());
    EXPECT_EQ(chars->GetNumItems(), 1);
    EXPECT_EQ(chars->Record(0).StoredWord(), 0u);
    EXPECT_EQ(chars->Record(0).value, 0);
    delete chars;
}

TEST(ObjectBase, ChainOperations)
{
    DebugCapture capture;
    scTBObj a, b, c, d;
    // Builds the chain from its tail: b goes before c, then a before b, giving a b c.
    b.InsertBefore(&c);
    a.InsertBefore(&b);
    EXPECT_EQ(c.First(), &a);
    EXPECT_EQ(a.Last(), &c);
    b.Unlink();
    EXPECT_EQ(a.Next(), &c);
    EXPECT_EQ(c.Prev(), &a);
    EXPECT_EQ(b.Next(), nullptr);
    EXPECT_EQ(b.Prev(), nullptr);
    b.InsertBefore(&d);  // b d is another chain
    // The chain b d is spliced in after a, giving a b d c, and the returned object is the last one
    // spliced in.
    EXPECT_EQ(a.AppendChain(&b), &d);
    EXPECT_EQ(a.Next(), &b);
    EXPECT_EQ(d.Next(), &c);
    EXPECT_EQ(SCGuard([&] { a.InsertBefore(&c); }), eAssertFailed);  // a is linked
    EXPECT_NE(capture.text.find("Prev() == 0 && Next() == 0"), std::string::npos);
    int32_t counter = 0;
    for (scTBObj* o = &a; o; o = o->Next()) o->Enumerate(counter);
    // c is fourth in a b d c, and numbering from a counter of 0 gives the first object 1.
    EXPECT_EQ(c.GetEnum(), 4);
    c.ZeroEnum();
    EXPECT_EQ(c.GetEnum(), 0);
    a.Mark(scREBREAK);
    a.Mark(scREPAINT);
    EXPECT_EQ(a.GetFlags(), scREBREAK | scREPAINT);
    a.SetField(kAlignFieldShift, 3);
    EXPECT_EQ(a.GetField(kAlignFieldShift), 3u);
    // unlink everything before the objects go
    for (scTBObj* o : {&a, &b, &c, &d}) o->Unlink();
}

TEST(Toolkit, EnumerationTableIsAZeroedMemArray)
{
    scMemArray* table = nullptr;
    EXPECT_EQ(SCEnumTableNew(table, -1), eBadArgument);
    EXPECT_EQ(table, nullptr);
    ASSERT_EQ(SCEnumTableNew(table, 10), eNoError);
    // Ten entries take twelve slots, the same figure as (10 / 4 + 1) * 4 in
    // scAbstractArray::SizeSlots.
    EXPECT_EQ(table->GetNumSlots(), 12);
    EXPECT_TRUE(table->KeepSlots());
    EXPECT_TRUE(table->ZeroNewSlots());
    EXPECT_EQ(&table->GetClassInfo(), &scMemArray::sClassInfo);
    // The refused call leaves the table alive, so the plain delete below is still needed to free
    // it.
    EXPECT_EQ(SCObjectDelete(table), eWrongClass);
    delete table;
}
