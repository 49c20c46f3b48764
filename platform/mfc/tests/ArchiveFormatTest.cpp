// Objects and values written through CArchive compared with the class
// library's archive format, written out byte by byte here.

#include "platform/mfc/Archive.h"
#include "platform/mfc/Collections.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>

namespace {

// A plain stored class of schema 1.
class CTestShape : public CObject {
    DECLARE_SERIAL(CTestShape)
public:
    // Loading creates the object through its runtime class before Serialize fills it, which needs
    // a constructor without arguments.
    CTestShape() = default;
    CTestShape(LONG v, const char* n) : value(v), name(n) {}
    void Serialize(CArchive& ar) override
    {
        if (ar.IsStoring())
            ar << value << name;
        else
            ar >> value >> name;
    }
    LONG value = 0;
    CString name;
};
IMPLEMENT_SERIAL(CTestShape, CObject, 1)

// A versionable class at schema 2; schema 1 records lack the extra field.
class CTestVersioned : public CObject {
    DECLARE_SERIAL(CTestVersioned)
public:
    void Serialize(CArchive& ar) override
    {
        if (ar.IsStoring()) {
            ar << base << extra;
        } else {
            // The schema is fetched once, before the fields, and kept: it decides whether extra is
            // in the record, and the tests look at it afterwards.
            schemaSeen = ar.GetObjectSchema();
            ar >> base;
            if (schemaSeen >= 2) ar >> extra;
        }
    }
    DWORD base = 0;
    // The default is a visible mark. It is what a freshly made object stores (EF BE), and it must
    // still be there after a schema 1 record, which has no such field, was read.
    WORD extra = 0xBEEF;
    UINT schemaSeen = 0;
};
IMPLEMENT_SERIAL(CTestVersioned, CObject, VERSIONABLE_SCHEMA | 2)

// Holds references to other objects.
class CTestHolder : public CObject {
    DECLARE_SERIAL(CTestHolder)
public:
    void Serialize(CArchive& ar) override
    {
        if (ar.IsStoring())
            ar << first << second;
        else
            ar >> first >> second;
    }
    // Neither reference is owned here, so a test that loads a holder must free what it refers to,
    // and free a shared object once.
    CObject* first = nullptr;
    CObject* second = nullptr;
};
IMPLEMENT_SERIAL(CTestHolder, CObject, 1)

// Owns the object it refers to first, as a page owns its children.
class CTestOwner : public CTestHolder {
    DECLARE_SERIAL(CTestOwner)
public:
    // Frees first but not second. When a half-read owner is dropped, the shape already loaded into
    // first goes with it, which the failed-object test relies on.
    ~CTestOwner() override { delete first; }
};
IMPLEMENT_SERIAL(CTestOwner, CTestHolder, 1)

using Bytes = std::string;

// Takes ints so that values above 0x7F, such as 0xFF, can be listed without a narrowing error;
// each is cut to one byte.
Bytes B(std::initializer_list<int> values)
{
    Bytes out;
    for (int v : values) out.push_back(static_cast<char>(v));
    return out;
}

// Returns the bytes that the callback stores. The archive is closed before the file is read, since
// buffered output would otherwise be absent. An exception from the callback passes through to
// Cause.
Bytes Stored(const std::function<void(CArchive&)>& write)
{
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        write(ar);
        ar.Close();
    }
    return Bytes(reinterpret_cast<const char*>(file.GetData()), file.GetLength());
}

// Loads from bytes; the callback reads what it expects.
void Loaded(const Bytes& bytes, const std::function<void(CArchive&)>& read)
{
    // The archive and file end with this function, but objects the callback loaded live on and are
    // the callback's to free. Exceptions pass through, so Cause can be wrapped around the call.
    CMemFile file(bytes.data(), static_cast<UINT>(bytes.size()));
    CArchive ar(&file, CArchive::load);
    read(ar);
}

// A new-class record: tag 0xFFFF, schema 1 and name length 10 as little-endian WORDs, then the
// name without a terminator.
const Bytes shapeClass = B({0xFF, 0xFF, 0x01, 0x00, 0x0A, 0x00}) + "CTestShape";

// The fields as CTestShape stores them: four bytes of value, then the string. The single length
// byte is right for names of up to 254 characters; a longer one would need the wider prefix.
Bytes ShapeBody(LONG v, const std::string& name)
{
    Bytes out(4, '\0');
    std::memcpy(out.data(), &v, 4);
    return out + static_cast<char>(name.size()) + name;
}

// Returns -1 when no archive exception was raised. Exceptions of other types are not caught and so
// fail the test.
int Cause(const std::function<void()>& f)
{
    try {
        f();
    } catch (const CArchiveException& e) {
        return e.m_cause;
    }
    return -1;
}

TEST(ArchiveScalars, LittleEndianInTheirSizes)
{
    Bytes bytes = Stored([](CArchive& ar) {
        ar << BYTE(0x12) << WORD(0x3456) << LONG(-2) << DWORD(0x89ABCDEF) << 1.5f << -2.0 << int(7) << char('A');
    });
    // The 28 bytes are 1 + 2 + 4 + 4 + 4 + 8 + 4 + 1, with no padding between values. 1.5f is
    // 0x3FC00000, stored as 00 00 C0 3F, and -2.0 is seven zero bytes and then C0.
    EXPECT_EQ(bytes, B({0x12, 0x56, 0x34, 0xFE, 0xFF, 0xFF, 0xFF, 0xEF, 0xCD, 0xAB, 0x89, 0x00, 0x00, 0xC0,
                        0x3F, 0,    0,    0,    0,    0,    0,    0x00, 0xC0, 0x07, 0,    0,    0,    'A'}));
    Loaded(bytes, [](CArchive& ar) {
        BYTE b;
        WORD w;
        LONG l;
        DWORD d;
        float f;
        double g;
        int i;
        char c;
        ar >> b >> w >> l >> d >> f >> g >> i >> c;
        EXPECT_EQ(b, 0x12);
        EXPECT_EQ(w, 0x3456);
        EXPECT_EQ(l, -2);
        EXPECT_EQ(d, 0x89ABCDEFu);
        EXPECT_EQ(f, 1.5f);
        EXPECT_EQ(g, -2.0);
        EXPECT_EQ(i, 7);
        EXPECT_EQ(c, 'A');
    });
}

TEST(ArchiveScalars, ReadingPastTheEndIsEndOfFile)
{
    EXPECT_EQ(Cause([] {
                  Loaded(B({1, 2, 3}), [](CArchive& ar) {
                      DWORD d;
                      ar >> d;
                  });
              }),
              CArchiveException::endOfFile);
    // Using the wrong direction has causes of its own: >> on a storing archive gives writeOnly,
    // and << on a loading one gives readOnly.
    EXPECT_EQ(Cause([] {
                  Stored([](CArchive& ar) {
                      DWORD d;
                      ar >> d;
                  });
              }),
              CArchiveException::writeOnly);
    EXPECT_EQ(Cause([] { Loaded(B({1}), [](CArchive& ar) { ar << BYTE(1); }); }), CArchiveException::readOnly);
}

struct PrefixCase {
    std::size_t length;
    Bytes prefix;
};

TEST(ArchiveStrings, LengthPrefixInAllThreeSizes)
{
    // The lengths sit at the edges of each form. 254 is the last that fits one byte, because 0xFF
    // announces a WORD. 0xFFFD is the last WORD length, because FF FE FF marks Unicode text and
    // 0xFFFF announces a DWORD. So 0xFFFE already takes seven prefix bytes, and 70000, which is
    // 0x11170, ends in 70 11 01 00.
    const PrefixCase cases[] = {
        {0, B({0x00})},
        {3, B({0x03})},
        {254, B({0xFE})},
        {255, B({0xFF, 0xFF, 0x00})},
        {0xFFFD, B({0xFF, 0xFD, 0xFF})},
        {0xFFFE, B({0xFF, 0xFF, 0xFF, 0xFE, 0xFF, 0x00, 0x00})},
        {70000, B({0xFF, 0xFF, 0xFF, 0x70, 0x11, 0x01, 0x00})},
    };
    for (const PrefixCase& c : cases) {
        SCOPED_TRACE(c.length);
        std::string text(c.length, 'x');
        Bytes bytes = Stored([&](CArchive& ar) { ar << CString(text); });
        EXPECT_EQ(bytes, c.prefix + text);
        Loaded(bytes, [&](CArchive& ar) {
            CString back;
            ar >> back;
            EXPECT_EQ(back.str(), text);
        });
    }
}

TEST(ArchiveStrings, TextIsStoredInCodePage1252)
{
    Bytes bytes = Stored([](CArchive& ar) { ar << CString("caf\xC3\xA9 \xE2\x82\xAC"); });  // "café €"
    // The length counts 1252 characters, not UTF-8 bytes: the nine bytes given become six, with E9
    // for the accented letter and 80 for the euro sign.
    EXPECT_EQ(bytes, B({0x06, 'c', 'a', 'f', 0xE9, ' ', 0x80}));
    Loaded(bytes, [](CArchive& ar) {
        CString back;
        ar >> back;
        EXPECT_EQ(back, "caf\xC3\xA9 \xE2\x82\xAC");
    });
}

TEST(ArchiveStrings, TextOutside1252UsesTheUnicodeForm)
{
    // "č" (U+010D) has no place in 1252: marker FF FE FF, length 1, UTF-16LE.
    Bytes bytes = Stored([](CArchive& ar) { ar << CString("\xC4\x8D"); });
    EXPECT_EQ(bytes, B({0xFF, 0xFE, 0xFF, 0x01, 0x0D, 0x01}));
    Loaded(bytes, [](CArchive& ar) {
        CString back;
        ar >> back;
        EXPECT_EQ(back, "\xC4\x8D");
    });
    // A long Unicode string: marker, then 0xFF + WORD length.
    Bytes units;
    // 255 units of 'A' and one 'B' make 256, or 0x0100, stored as 00 01. Finding 'B' at the end
    // shows that the whole WORD length was honoured.
    for (int i = 0; i < 255; ++i) units += B({'A', 0});
    Loaded(B({0xFF, 0xFE, 0xFF, 0xFF, 0x00, 0x01}) + units + B({'B', 0}), [](CArchive& ar) {
        CString back;
        ar >> back;
        ASSERT_EQ(back.GetLength(), 256);
        EXPECT_EQ(back.Right(1), "B");
    });
}

TEST(ArchiveStrings, DamagedLengthIsEndOfFileNotAHugeAllocation)
{
    // The prefix claims 0x7FFFFFFF characters, about 2 GB, but one byte follows. The read has to
    // end with endOfFile.
    EXPECT_EQ(Cause([] {
                  Loaded(B({0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F, 'a'}), [](CArchive& ar) {
                      CString s;
                      ar >> s;
                  });
              }),
              CArchiveException::endOfFile);
}

TEST(ArchiveObjects, NewClassSecondObjectAndBackReference)
{
    CTestShape a(1, "a"), b(2, "bb");
    CTestHolder holder;
    holder.first = &a;
    holder.second = &a;
    Bytes bytes = Stored([&](CArchive& ar) {
        ar << &a;  // new class (index 1), object index 2
        ar << &b;  // class back-reference 0x8001, object index 3
        ar << &a;  // object back-reference 2
        ar << static_cast<CObject*>(nullptr);
        ar << &holder;  // new class index 4, object 5; inside: back-references to a
    });
    // Classes and objects draw on one count of indexes starting at 1, and null takes tag 0 without
    // using an index. The holder's two fields both point to a, so its record ends in the same
    // back-reference twice.
    Bytes expected = shapeClass + ShapeBody(1, "a") + B({0x01, 0x80}) + ShapeBody(2, "bb") + B({0x02, 0x00}) +
                     B({0x00, 0x00}) + B({0xFF, 0xFF, 0x01, 0x00, 0x0B, 0x00}) + "CTestHolder" + B({0x02, 0x00}) +
                     B({0x02, 0x00});
    EXPECT_EQ(bytes, expected);

    Loaded(bytes, [](CArchive& ar) {
        CTestShape* a1 = nullptr;
        CTestShape* b1 = nullptr;
        CTestShape* a2 = nullptr;
        // Starts as a non-null value, so that the check below proves that reading tag 0 wrote a
        // null pointer.
        CObject* none = reinterpret_cast<CObject*>(1);
        CTestHolder* h = nullptr;
        ar >> a1 >> b1 >> a2 >> none >> h;
        // a2 and both fields of h are further pointers to a1. Just the three distinct objects get
        // an owner; owning a2 as well would free a1 twice.
        std::unique_ptr<CTestShape> ownA(a1), ownB(b1);
        std::unique_ptr<CTestHolder> ownH(h);
        EXPECT_EQ(a1->value, 1);
        EXPECT_EQ(a1->name, "a");
        EXPECT_EQ(b1->value, 2);
        EXPECT_EQ(a2, a1);
        EXPECT_EQ(none, nullptr);
        EXPECT_EQ(h->first, a1);
        EXPECT_EQ(h->second, a1);
    });
}

TEST(ArchiveObjects, AnObjectToOwnMustBeNew)
{
    // One new shape, which is object 2, then a back-reference to it and a null. ReadNewObject
    // accepts the first and refuses the others, so a caller can take sole ownership of what it
    // returns.
    Bytes bytes = shapeClass + ShapeBody(1, "a") + B({0x02, 0x00}) + B({0x00, 0x00});
    Loaded(bytes, [](CArchive& ar) {
        std::unique_ptr<CObject> a(ar.ReadNewObject(RUNTIME_CLASS(CTestShape)));
        ASSERT_NE(a, nullptr);
        EXPECT_EQ(Cause([&] { ar.ReadNewObject(nullptr); }), CArchiveException::badIndex);  // a again
        EXPECT_EQ(Cause([&] { ar.ReadNewObject(nullptr); }), CArchiveException::badIndex);  // null
    });
}

TEST(ArchiveObjects, ObjectsReadInsideAFailedObjectAreRefusedLater)
{
    // An owner (object 2) holding a new shape (object 4), then a reference to
    // nothing; after the owner is dropped with its shape, a reference to the
    // shape must not hand out the freed object.
    Bytes bytes = B({0xFF, 0xFF, 0x01, 0x00, 0x0A, 0x00}) + "CTestOwner" + shapeClass + ShapeBody(1, "a") +
                  B({0x09, 0x00}) + B({0x04, 0x00});
    Loaded(bytes, [](CArchive& ar) {
        // Indexes 1 and 3 went to the two classes, so tag 9 names nothing and the owner's second
        // field fails. The next read goes on in the same archive at tag 4 and must be refused too.
        EXPECT_EQ(Cause([&] { ar.ReadObject(nullptr); }), CArchiveException::badIndex);
        EXPECT_EQ(Cause([&] { ar.ReadObject(nullptr); }), CArchiveException::badIndex);
    });
}

TEST(ArchiveObjects, SchemaMismatchIsBadSchema)
{
    // The header claims schema 2 for a class registered with schema 1. Without the versionable
    // flag the two have to be equal, so the body is not reached.
    Bytes bytes = B({0xFF, 0xFF, 0x02, 0x00, 0x0A, 0x00}) + "CTestShape" + ShapeBody(1, "a");
    EXPECT_EQ(Cause([&] { Loaded(bytes, [](CArchive& ar) { delete ar.ReadObject(RUNTIME_CLASS(CTestShape)); }); }),
              CArchiveException::badSchema);
}

TEST(ArchiveObjects, VersionableSchemaReadsOlderRecords)
{
    CTestVersioned v;
    v.base = 7;
    // Stored schema word: the class's schema without the versionable flag.
    Bytes current = Stored([&](CArchive& ar) { ar << &v; });
    EXPECT_EQ(current, B({0xFF, 0xFF, 0x02, 0x00, 0x0E, 0x00}) + "CTestVersioned" + B({7, 0, 0, 0, 0xEF, 0xBE}));

    // Two schema 1 records, each with base alone. If the first read also took extra, it would
    // swallow 01 80, the class tag of the second record.
    Bytes older = B({0xFF, 0xFF, 0x01, 0x00, 0x0E, 0x00}) + "CTestVersioned" + B({9, 0, 0, 0}) + B({0x01, 0x80}) +
                  B({10, 0, 0, 0});
    Loaded(older, [](CArchive& ar) {
        std::unique_ptr<CObject> first(ar.ReadObject(RUNTIME_CLASS(CTestVersioned)));
        std::unique_ptr<CObject> second(ar.ReadObject(RUNTIME_CLASS(CTestVersioned)));
        auto* a = static_cast<CTestVersioned*>(first.get());
        auto* b = static_cast<CTestVersioned*>(second.get());
        EXPECT_EQ(a->schemaSeen, 1u);
        EXPECT_EQ(a->base, 9u);
        EXPECT_EQ(a->extra, 0xBEEF);   // not in schema 1
        EXPECT_EQ(b->schemaSeen, 1u);  // the class back-reference keeps the stored schema
        EXPECT_EQ(b->base, 10u);
    });
}

TEST(ArchiveObjects, SchemaIsUnknownOutsideReadObject)
{
    // Without ReadObject the schema reads as -1, the largest UINT. It passes the "at least 2"
    // check in Serialize, so all six bytes are used: 1 for base and 2 for extra.
    Loaded(B({1, 0, 0, 0, 2, 0}), [](CArchive& ar) {
        CTestVersioned v;
        v.Serialize(ar);  // directly, as a record without class information
        EXPECT_EQ(v.schemaSeen, static_cast<UINT>(-1));
        EXPECT_EQ(v.extra, 2);
    });
}

TEST(ArchiveObjects, DamagedReferencesRaiseTheirCauses)
{
    struct Case {
        const char* what;
        Bytes bytes;
        int cause;
    };
    // In a WORD tag the top bit marks a class, so 0x8005 asks for class 5 and 0x0003 for object 3.
    // In the 32-bit form after 0x7FFF, bit 31 does the same: 0x80000009 asks for class 9. The
    // holder in "wrong base class" is complete, with two null references, so its failure comes
    // from the class and not from missing data.
    const Case cases[] = {
        {"unknown class", B({0xFF, 0xFF, 0x01, 0x00, 0x03, 0x00}) + "CXy", CArchiveException::badClass},
        {"wrong base class",
         B({0xFF, 0xFF, 0x01, 0x00, 0x0B, 0x00}) + "CTestHolder" + B({0, 0, 0, 0}),
         CArchiveException::badClass},
        {"class index never seen", B({0x05, 0x80}), CArchiveException::badIndex},
        {"object index never seen", B({0x03, 0x00}), CArchiveException::badIndex},
        {"object tag naming a class", shapeClass + ShapeBody(1, "a") + B({0x01, 0x00}), CArchiveException::badIndex},
        {"name too long", B({0xFF, 0xFF, 0x01, 0x00, 0x40, 0x00}) + Bytes(64, 'C'), CArchiveException::badClass},
        {"cut inside the object", shapeClass + B({1, 0}), CArchiveException::endOfFile},
        {"big class tag unknown", B({0xFF, 0x7F, 0x09, 0x00, 0x00, 0x80}), CArchiveException::badIndex},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Cause([&] {
                      Loaded(c.bytes, [](CArchive& ar) {
                          // Two reads, because "object tag naming a class" starts with a good
                          // shape and fails at the second tag, where index 1 is the class. The
                          // other cases throw at the first.
                          delete ar.ReadObject(RUNTIME_CLASS(CTestShape));
                          delete ar.ReadObject(RUNTIME_CLASS(CTestShape));
                      });
                  }),
                  c.cause);
    }
}

TEST(ArchiveObjects, LargeMapsUseTheBigTag)
{
    // 0x7FFF entries push indexes to the 32-bit form.
    std::vector<std::unique_ptr<CTestShape>> shapes;
    // The class takes index 1 and the shapes take 2 to 0x8000, so the last shape is the first
    // whose index no longer fits beside the class bit of a WORD.
    for (int i = 0; i < 0x7FFF; ++i) shapes.push_back(std::make_unique<CTestShape>(i, ""));
    Bytes bytes = Stored([&](CArchive& ar) {
        for (auto& s : shapes) ar << s.get();
        ar << shapes.back().get();  // object index 0x8000: 0x7FFF then the DWORD
        ar << shapes.front().get();
    });
    // The last shape in the long form, 0x7FFF and then DWORD 0x8000, followed by the first shape,
    // whose index 2 still uses a plain WORD.
    Bytes tail = B({0xFF, 0x7F, 0x00, 0x80, 0x00, 0x00, 0x02, 0x00});
    ASSERT_GE(bytes.size(), tail.size());
    EXPECT_EQ(bytes.substr(bytes.size() - tail.size()), tail);
    Loaded(bytes, [&](CArchive& ar) {
        std::vector<std::unique_ptr<CObject>> read;
        for (std::size_t i = 0; i < shapes.size(); ++i) read.emplace_back(ar.ReadObject(RUNTIME_CLASS(CTestShape)));
        // Back-references return pointers already owned by the vector, so these results are
        // compared and not freed.
        EXPECT_EQ(ar.ReadObject(RUNTIME_CLASS(CTestShape)), read.back().get());
        EXPECT_EQ(ar.ReadObject(RUNTIME_CLASS(CTestShape)), read.front().get());
        EXPECT_EQ(static_cast<CTestShape*>(read[1234].get())->value, 1234);
    });
    // A class stored with a big class tag is found again.
    Bytes bigClass = shapeClass + ShapeBody(5, "") + B({0xFF, 0x7F, 0x01, 0x00, 0x00, 0x80}) + ShapeBody(6, "");
    Loaded(bigClass, [](CArchive& ar) {
        // The initializers run from left to right, so a takes the first record and b the second.
        std::unique_ptr<CObject> a(ar.ReadObject(nullptr)), b(ar.ReadObject(nullptr));
        EXPECT_EQ(static_cast<CTestShape*>(b.get())->value, 6);
    });
}

TEST(ArchiveObjects, SerializeClassAndRuntimeClasses)
{
    Bytes bytes = Stored([](CArchive& ar) {
        ar.SerializeClass(RUNTIME_CLASS(CTestShape));
        ar.SerializeClass(RUNTIME_CLASS(CTestShape));
    });
    // The first call writes the full class record, the second just the class tag 0x8001. No object
    // index is involved.
    EXPECT_EQ(bytes, shapeClass + B({0x01, 0x80}));
    Loaded(bytes, [](CArchive& ar) {
        EXPECT_EQ(ar.ReadClass(), RUNTIME_CLASS(CTestShape));
        // The requested class may be a base of the stored one: CObject is asked for and CTestShape
        // comes back.
        EXPECT_EQ(ar.ReadClass(RUNTIME_CLASS(CObject)), RUNTIME_CLASS(CTestShape));
    });
    // Classes are found by name through their registration by IMPLEMENT_SERIAL. The caller owns
    // the new object, and an unknown name gives null.
    std::unique_ptr<CObject> made(CRuntimeClass::CreateObject("CTestHolder"));
    ASSERT_NE(made, nullptr);
    EXPECT_TRUE(made->IsKindOf(RUNTIME_CLASS(CTestHolder)));
    EXPECT_TRUE(made->IsKindOf(RUNTIME_CLASS(CObject)));
    EXPECT_FALSE(made->IsKindOf(RUNTIME_CLASS(CTestShape)));
    EXPECT_EQ(CRuntimeClass::CreateObject("CNoSuchClass"), nullptr);
}

TEST(ArchiveFile, LoadingLeavesTheFileJustAfterTheArchive)
{
    CMemFile file;
    file.Write("\x01\x02\x03\x04\x05\x06", 6);
    file.SeekToBegin();
    {
        CArchive ar(&file, CArchive::load);
        WORD w;
        ar >> w;
        // A loading archive reads ahead into its buffer. Close has to move the file back over the
        // bytes not used: six are available, the WORD took two, so the position is 2.
        ar.Close();
    }
    EXPECT_EQ(file.GetPosition(), 2u);
}

}  // namespace

namespace {

TEST(ArchiveObjects, EndlessNestingIsAnErrorNotAStackOverflow)
{
    // Holder inside holder inside holder ...: new class, then 0x8001 for each
    // further level.
    Bytes bytes = B({0xFF, 0xFF, 0x01, 0x00, 0x0B, 0x00}) + "CTestHolder";
    // Each tag is read as the first field of the holder before it, so every one goes a level
    // deeper. The reader has to stop at a limit of its own and report badIndex.
    for (int i = 0; i < 5000; ++i) bytes += B({0x01, 0x80});
    EXPECT_EQ(Cause([&] { Loaded(bytes, [](CArchive& ar) { delete ar.ReadObject(nullptr); }); }),
              CArchiveException::badIndex);
    // Nesting within the limit reads.
    Bytes shallow = B({0xFF, 0xFF, 0x01, 0x00, 0x0B, 0x00}) + "CTestHolder";
    // The first holder and 50 more make 51 levels. One null ends the innermost first field; then
    // 51 nulls fill the second fields as the reader comes back out.
    for (int i = 0; i < 50; ++i) shallow += B({0x01, 0x80});
    shallow += B({0, 0});
    for (int i = 0; i < 51; ++i) shallow += B({0, 0});
    Loaded(shallow, [](CArchive& ar) {
        CObject* top = ar.ReadObject(nullptr);
        int depth = 0;
        for (CObject* p = top; p; p = static_cast<CTestHolder*>(p)->first) ++depth;
        EXPECT_EQ(depth, 51);
        // Holders do not free what they refer to, so the chain is freed one by one, with next
        // fetched before its holder is deleted.
        while (top) {
            CObject* next = static_cast<CTestHolder*>(top)->first;
            delete top;
            top = next;
        }
    });
}

TEST(ArchiveCollections, ObjectListStoresCountThenReferences)
{
    CTestShape a(3, "x");
    CObList list;
    list.AddTail(&a);
    list.AddTail(&a);
    list.AddTail(nullptr);
    Bytes bytes = Stored([&](CArchive& ar) { list.Serialize(ar); });
    EXPECT_EQ(bytes, B({0x03, 0x00}) + shapeClass + ShapeBody(3, "x") + B({0x02, 0x00, 0x00, 0x00}));
    // Takes the pointers out without freeing the objects, which matters because a is a local
    // variable. The list must be empty so that loading gives three entries.
    list.RemoveAll();
    Loaded(bytes, [&](CArchive& ar) { list.Serialize(ar); });
    ASSERT_EQ(list.GetCount(), 3);
    POSITION p = list.GetHeadPosition();
    // GetNext returns the element at p and moves p on. The first two entries are one object, so a
    // single delete at the end frees it.
    CObject* first = list.GetNext(p);
    EXPECT_EQ(list.GetNext(p), first);
    EXPECT_EQ(list.GetNext(p), nullptr);
    delete first;
}

TEST(MfcString, MethodsTheLayoutCodeUses)
{
    CString s("Hello, World");
    EXPECT_EQ(s.Mid(7), "World");
    EXPECT_EQ(s.Mid(7, 100), "World");
    // A negative start counts as 0, and counts past the end, as in Mid(7, 100) and Right(50), are
    // cut to the text.
    EXPECT_EQ(s.Mid(-3, 2), "He");
    EXPECT_EQ(s.Left(5), "Hello");
    EXPECT_EQ(s.Right(50), "Hello, World");
    EXPECT_EQ(s.Find('o'), 4);
    EXPECT_EQ(s.Find('o', 5), 8);
    EXPECT_EQ(s.Find("World"), 7);
    EXPECT_EQ(s.ReverseFind('o'), 8);
    EXPECT_EQ(s.Find('z'), -1);
    EXPECT_EQ(s.CompareNoCase("hello, world"), 0);
    EXPECT_LT(CString("abc").Compare("abd"), 0);
    CString f;
    f.Format("BMP_%08d", 42);
    EXPECT_EQ(f, "BMP_00000042");
    CString t("  padded \t\r\n");
    t.TrimLeft();
    t.TrimRight();
    EXPECT_EQ(t, "padded");
    CString r("a-b-c");
    // Replaced text is not searched again; otherwise replacing "-" with "--" would not end. The
    // result is the number of replacements.
    EXPECT_EQ(r.Replace("-", "--"), 2);
    EXPECT_EQ(r, "a--b--c");
    // The text is written straight into the buffer, so the string's length is out of date until
    // ReleaseBuffer measures it up to the terminator.
    char* buffer = r.GetBuffer(20);
    std::strcpy(buffer, "xy");
    r.ReleaseBuffer();
    EXPECT_EQ(r, "xy");
    EXPECT_EQ(r.GetLength(), 2);
}

}  // namespace
