#pragma once
// Field types, the stored cell value and the Variant that the field and key
// interfaces pass around.

#include "platform/base/Currency.h"
#include "platform/base/DateTime.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

enum TFieldType : std::uint8_t {
    ftUnknown,
    ftString,    // alpha n: text of at most Size characters
    ftSmallint,  // 16-bit signed
    ftInteger,   // 32-bit signed
    ftWord,      // 16-bit unsigned
    ftBoolean,
    ftFloat,     // double
    ftCurrency,  // money: fixed point, four decimals
    ftBCD,       // fixed point, four decimals
    ftDate,
    ftTime,
    ftDateTime,
    ftAutoInc,  // 32-bit, numbered by the table, never reused
    ftMemo,
    ftFmtMemo,
    ftBlob,
    ftGraphic,
};

const char* FieldTypeName(TFieldType type);
bool IsTextType(TFieldType type);       // string, memo, formatted memo
bool IsIntegerStored(TFieldType type);  // stored as a 64-bit integer cell
bool IsFloatStored(TFieldType type);    // stored as a double cell
bool IsBlobType(TFieldType type);       // memo, formatted memo, blob, graphic

// One stored cell: null, a 64-bit integer (integers, booleans, money and BCD
// as raw currency), a double (floats, dates and times), text or bytes.
struct DbValue {
    enum class Kind : std::uint8_t { Null, Int, Float, Text, Blob };
    Kind kind = Kind::Null;
    std::int64_t i = 0;
    double d = 0;
    std::string s;

    bool IsNull() const { return kind == Kind::Null; }
    void SetNull() { kind = Kind::Null; }
    void SetInt(std::int64_t v)
    {
        kind = Kind::Int;
        i = v;
    }
    void SetFloat(double v)
    {
        kind = Kind::Float;
        d = v;
    }
    void SetText(std::string_view v)
    {
        kind = Kind::Text;
        s.assign(v.data(), v.size());
    }
    void SetBlob(std::string_view v)
    {
        kind = Kind::Blob;
        s.assign(v.data(), v.size());
    }
    friend bool operator==(const DbValue& a, const DbValue& b);
};

using DbRow = std::vector<DbValue>;

// A value passed to FindKey, Locate, Lookup, Value and the like.
class Variant {
public:
    enum class Kind : std::uint8_t { Null, Boolean, Integer, Float, Currency, DateTime, String, Bytes };

    Variant() = default;
    Variant(bool v) : kind_(Kind::Boolean), i_(v ? 1 : 0) {}
    Variant(int v) : kind_(Kind::Integer), i_(v) {}
    Variant(long v) : kind_(Kind::Integer), i_(v) {}
    Variant(long long v) : kind_(Kind::Integer), i_(v) {}
    Variant(unsigned v) : kind_(Kind::Integer), i_(v) {}
    Variant(double v) : kind_(Kind::Float), d_(v) {}
    Variant(::Currency v) : kind_(Kind::Currency), i_(v.Raw()) {}
    Variant(const char* v) : kind_(Kind::String), s_(v) {}
    Variant(std::string v) : kind_(Kind::String), s_(std::move(v)) {}
    Variant(std::string_view v) : kind_(Kind::String), s_(v) {}

    static Variant Null() { return Variant(); }
    static Variant FromDateTime(TDateTime v)
    {
        Variant r;
        r.kind_ = Kind::DateTime;
        r.d_ = v;
        return r;
    }
    static Variant FromBytes(std::string bytes)
    {
        Variant r;
        r.kind_ = Kind::Bytes;
        r.s_ = std::move(bytes);
        return r;
    }

    Kind VarType() const { return kind_; }
    bool IsNull() const { return kind_ == Kind::Null; }
    // Conversions; a null gives 0, False or the empty text. Text that is no number raises EConvertError.
    bool AsBoolean() const;
    std::int64_t AsInteger() const;
    double AsFloat() const;
    ::Currency AsCurrency() const;
    TDateTime AsDateTime() const { return AsFloat(); }
    std::string AsString() const;
    const std::string& Bytes() const { return s_; }

    friend bool operator==(const Variant& a, const Variant& b);

private:
    Kind kind_ = Kind::Null;
    std::int64_t i_ = 0;
    double d_ = 0;
    std::string s_;
};

// Converts a Variant into the stored cell of a field type (EConvertError when it cannot).
DbValue VariantToCell(const Variant& v, TFieldType type);
Variant CellToVariant(const DbValue& cell, TFieldType type);
