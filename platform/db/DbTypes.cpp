// Field types, the stored cell value and the Variant that the field and key interfaces pass around.
#include "platform/db/DbTypes.h"

#include "platform/base/Errors.h"
#include "platform/base/NumberFormat.h"

#include <cmath>

// Sorts field types by how their values are stored and converts between a Variant and a stored
// cell. VariantToCell lets the field type, not the Variant's kind, pick the As... conversion,
// whose result goes into the cell as an integer, a double or a string. CellToVariant takes the
// same type to read the cell back, so both must agree on the storage of each type. Null passes
// through both directions as null.
const char* FieldTypeName(TFieldType type)
{
    switch (type) {
        case ftString: return "String";
        case ftSmallint: return "Smallint";
        case ftInteger: return "Integer";
        case ftWord: return "Word";
        case ftBoolean: return "Boolean";
        case ftFloat: return "Float";
        case ftCurrency: return "Currency";
        case ftBCD: return "BCD";
        case ftDate: return "Date";
        case ftTime: return "Time";
        case ftDateTime: return "DateTime";
        case ftAutoInc: return "AutoInc";
        case ftMemo: return "Memo";
        case ftFmtMemo: return "FmtMemo";
        case ftBlob: return "Blob";
        case ftGraphic: return "Graphic";
        case ftUnknown: break;
    }
    return "Unknown";
}

bool IsTextType(TFieldType t)
{
    return t == ftString || t == ftMemo || t == ftFmtMemo;
}
// Currency and BCD belong here because their cells hold the raw scaled integer of a Currency, and
// Boolean because it is stored as 0 or 1.
bool IsIntegerStored(TFieldType t)
{
    return t == ftSmallint || t == ftInteger || t == ftWord || t == ftBoolean || t == ftCurrency || t == ftBCD ||
           t == ftAutoInc;
}
bool IsFloatStored(TFieldType t)
{
    return t == ftFloat || t == ftDate || t == ftTime || t == ftDateTime;
}
// The two memo types are also text types, so this test and IsTextType do not exclude each other.
bool IsBlobType(TFieldType t)
{
    return t == ftMemo || t == ftFmtMemo || t == ftBlob || t == ftGraphic;
}

// Two nulls are equal here, and cells of different kinds never are: integer 1 differs from float
// 1.0.
bool operator==(const DbValue& a, const DbValue& b)
{
    if (a.kind != b.kind) return false;
    switch (a.kind) {
        case DbValue::Kind::Null: return true;
        case DbValue::Kind::Int: return a.i == b.i;
        case DbValue::Kind::Float: return a.d == b.d;
        default: return a.s == b.s;
    }
}

bool Variant::AsBoolean() const
{
    switch (kind_) {
        case Kind::Null: return false;
        case Kind::Float:
        case Kind::DateTime: return d_ != 0;
        case Kind::String: {
            if (s_.empty()) return false;
            char c = s_[0];
            // Only the first character decides: "Yes" and "12" are true, "No", "0" and "-1" are
            // false.
            return c == 'T' || c == 't' || c == 'Y' || c == 'y' || c == 'D' || c == 'd' || c == '1';
        }
        case Kind::Bytes: return !s_.empty();
        default: return i_ != 0;
    }
}

std::int64_t Variant::AsInteger() const
{
    switch (kind_) {
        case Kind::Null: return 0;
        case Kind::Float:
        // llround takes halves away from zero: 2.5 gives 3 and -2.5 gives -3.
        case Kind::DateTime: return static_cast<std::int64_t>(std::llround(d_));
        case Kind::Currency: return ::Currency::FromRaw(i_).Round();
        case Kind::String: return s_.empty() ? 0 : StrToInt64(s_);
        case Kind::Bytes: throw EConvertError("Could not convert variant of type (Bytes) into type (Integer)");
        default: return i_;
    }
}

double Variant::AsFloat() const
{
    switch (kind_) {
        case Kind::Null: return 0;
        case Kind::Float:
        case Kind::DateTime: return d_;
        case Kind::Currency: return ::Currency::FromRaw(i_).ToDouble();
        case Kind::String: return s_.empty() ? 0 : StrToFloat(s_);
        case Kind::Bytes: throw EConvertError("Could not convert variant of type (Bytes) into type (Double)");
        default: return static_cast<double>(i_);
    }
}

::Currency Variant::AsCurrency() const
{
    switch (kind_) {
        case Kind::Null: return {};
        case Kind::Currency: return ::Currency::FromRaw(i_);
        case Kind::Float:
        case Kind::DateTime: return ::Currency::FromDouble(d_);
        case Kind::String: return s_.empty() ? ::Currency() : StrToCurr(s_);
        case Kind::Bytes: throw EConvertError("Could not convert variant of type (Bytes) into type (Currency)");
        // Boolean and Integer hold whole units in i_, while the Currency kind holds the raw scaled
        // value there. That is why this case uses the constructor and the other one FromRaw.
        default: return ::Currency(i_);
    }
}

std::string Variant::AsString() const
{
    switch (kind_) {
        case Kind::Null: return {};
        case Kind::Boolean: return i_ ? "True" : "False";
        case Kind::Integer: return IntToStr(i_);
        case Kind::Float:
        // A date comes out as the text of its number, not as a formatted date.
        case Kind::DateTime: return FloatToStr(d_);
        case Kind::Currency: return CurrToStr(::Currency::FromRaw(i_));
        default: return s_;
    }
}

// Kinds are compared before values, with no conversion: Integer 1 and Float 1.0 are unequal, as
// are a Float and a DateTime with the same number.
bool operator==(const Variant& a, const Variant& b)
{
    if (a.kind_ != b.kind_) return false;
    switch (a.kind_) {
        case Variant::Kind::Null: return true;
        case Variant::Kind::Float:
        case Variant::Kind::DateTime: return a.d_ == b.d_;
        case Variant::Kind::String:
        case Variant::Kind::Bytes: return a.s_ == b.s_;
        default: return a.i_ == b.i_;
    }
}

DbValue VariantToCell(const Variant& v, TFieldType type)
{
    DbValue c;
    // Must come before the switch, because the conversions turn null into 0, false or empty text
    // and the cell would no longer be null.
    if (v.IsNull()) return c;
    switch (type) {
        case ftString:
        case ftMemo:
        case ftFmtMemo: c.SetText(v.AsString()); break;
        case ftBlob:
        // Bytes are taken unchanged; other kinds are stored as their text, so Integer 5 becomes
        // "5".
        case ftGraphic: c.SetBlob(v.VarType() == Variant::Kind::Bytes ? v.Bytes() : v.AsString()); break;
        case ftBoolean: c.SetInt(v.AsBoolean() ? 1 : 0); break;
        case ftCurrency:
        // The string "12" bound for a currency field becomes 12 units and is stored as their raw
        // value, whereas an integer field stores 12 itself.
        case ftBCD: c.SetInt(v.AsCurrency().Raw()); break;
        case ftFloat:
        case ftDate:
        case ftTime:
        case ftDateTime: c.SetFloat(v.AsFloat()); break;
        case ftSmallint:
        case ftInteger:
        case ftWord:
        case ftAutoInc: c.SetInt(v.AsInteger()); break;
        // The cell stays null for a field of unknown type, even when the value is not.
        case ftUnknown: break;
    }
    return c;
}

Variant CellToVariant(const DbValue& c, TFieldType type)
{
    if (c.IsNull()) return {};
    switch (type) {
        case ftString:
        case ftMemo:
        case ftFmtMemo: return Variant(c.s);
        case ftBlob:
        case ftGraphic: return Variant::FromBytes(c.s);
        case ftBoolean: return Variant(c.i != 0);
        case ftCurrency:
        // Undoes the Raw() of VariantToCell; reading the integer as whole units would change the
        // amount.
        case ftBCD: return Variant(::Currency::FromRaw(c.i));
        case ftFloat: return Variant(c.d);
        case ftDate:
        case ftTime:
        // Same storage as ftFloat, but the DateTime kind is kept so that the result compares equal
        // to other date values.
        case ftDateTime: return Variant::FromDateTime(c.d);
        default: return Variant(static_cast<long long>(c.i));
    }
}
