// The field classes of the point-of-sale program (installed as the table layer's field factory by
// InstallPosFields).
#include "brissa/components/PosFields.h"

#include "brissa/components/DateEntry.h"
#include "brissa/components/Expression.h"
#include "brissa/components/MyTableX.h"
#include "brissa/components/Pitanje.h"
#include "brissa/components/Rounding.h"
#include "platform/base/DateFormat.h"
#include "platform/base/Format.h"
#include "platform/base/NumberFormat.h"
#include "platform/db/DataSet.h"

#include <cmath>

namespace brissa {

namespace pos {

namespace {

// Runs the notice and takes the table back into use when it is out of use,
// or opens it when one of the program's tables is closed altogether.
void UseGuard(const ::TField& f, const std::string& notice)
{
    // Only a table that is not active gets past here. During dsCalcFields the guard stays silent,
    // so calculating fields never brings up a dialog or reopens the table.
    TDataSet* d = f.DataSet();
    if (!d || d->Active() || d->State() == dsCalcFields) return;
    // A dataset in dsInactive is reopened only if it is a TMyTableX; any other closed dataset is
    // left alone. An inactive dataset in another state is taken back whatever its class.
    if (d->State() == dsInactive && !dynamic_cast<TMyTableX*>(d)) return;
    // The notice is modal, so the table is taken back into use only after the user has closed it.
    Poruka(notice);
    AktivirajTablicuX(d);
}

void ReadGuard(const ::TField& f)
{
    // The null test has to stand here as well as in UseGuard, because the notice text already
    // dereferences the dataset.
    if (f.DataSet()) UseGuard(f, f.DataSet()->Name + ".GetValue:\r\n" + f.FieldName());
}

void DateReadGuard(const ::TField& f)
{
    if (f.DataSet()) UseGuard(f, f.DataSet()->Name + ".GetValue\r\n" + f.FieldName());
}

// Unlike the read notices, this one names only the table and not the field.
void StoreGuard(const ::TField& f)
{
    if (f.DataSet()) UseGuard(f, "Field.SetData:\r\n" + f.DataSet()->Name);
}

// Kinds that share a format differ in rounding, not in text: -1 and -3 both show two decimals, but
// ZaokruziZaVrstu sends them to Zaokruzi1 and Zaokruzi3. Kinds 0 to 10 never get here, as
// TekstVrste handles them first.
const char* FormatVrste(int kind)
{
    switch (kind) {
        case -1:
        case -3: return "%1.2n Kn";
        case -2:
        case -4: return "%1.4n Kn";
        case -11:
        case -13: return "%1.2n";
        case -12:
        case -14: return "%1.4n";
        case 11:
        case 12:
        case 13:
        case 14: return "%n Kn";
        default: return "%n";
    }
}

// Callers pass 1 to 4 only, so the default stands for 4.
ZaokruziRutina RutinaPostavke(int setting)
{
    switch (setting) {
        case 1: return Zaokruzi1;
        case 2: return Zaokruzi2;
        case 3: return Zaokruzi3;
        default: return Zaokruzi4;
    }
}

}  // namespace

std::string TekstVrste(int kind, double value)
{
    // The general kinds must be tested before the zero test below: 0 of kind 5 gives an empty
    // text, while 0 of kind -11 or 15 gives "- ".
    if (kind >= 0 && kind <= 10) return value == 0 ? std::string() : FloatToStr(value);
    if (value == 0) return "- ";
    return Format(FormatVrste(kind), {FmtArg(static_cast<long double>(value))});
}

double ZaokruziZaVrstu(int kind, double value)
{
    // The sign and the tens only affect the text, so they are stripped to find the rounding
    // routine. Kind -12 becomes 12, then 12 - 10 = 2, which is Zaokruzi2; kind -2 becomes 2 and
    // ends at the same routine. Kind 0 keeps nine decimals, and the rest, such as 7 or 15, keep
    // seven.
    int a = kind < 0 ? -kind : kind;
    if (kind == 0) return ZaokruziNaDecimale(value, 9);
    if (a >= 1 && a <= 4) return RutinaPostavke(a)(value);
    if (a >= 11 && a <= 14) return RutinaPostavke(a - 10)(value);
    return ZaokruziNaDecimale(value, 7);
}

// Text fields.
std::string TStringField::GetAsString() const
{
    ReadGuard(*this);
    return ::TStringField::GetAsString();
}

void TStringField::SetAsStringValue(const std::string& v)
{
    // Only the empty text clears. The text "0" is stored as it is, whereas the number 0 given to
    // the setters below clears the field.
    if (v.empty())
        Clear();
    else
        ::TStringField::SetAsStringValue(v);
}

std::int64_t TStringField::GetAsInteger() const
{
    return StrToInt64(GetAsString());
}
double TStringField::GetAsFloat() const
{
    // The text is evaluated as an expression, not just parsed as a number. Reading it through
    // GetAsString also runs the read guard.
    return static_cast<double>(Izracunaj(GetAsString()));
}

bool TStringField::GetAsBoolean() const
{
    std::string s = GetAsString();
    if (s.empty()) return false;
    // Only the first letter decides: "Da", "true" and "Y" are true, while "Ne", "1" and the empty
    // text are false.
    char c = s[0];
    return c == 'D' || c == 'T' || c == 'Y' || c == 'd' || c == 't' || c == 'y';
}

void TStringField::SetAsIntegerValue(std::int64_t v)
{
    if (v == 0)
        Clear();
    else
        SetAsStringValue(std::to_string(v));
}

void TStringField::SetAsFloatValue(double v)
{
    if (v == 0)
        Clear();
    else
        SetAsStringValue(FloatToStr(v));
}

void TStringField::SetAsDateTimeValue(TDateTime v)
{
    if (v == 0)
        Clear();
    else
        SetAsStringValue(DateTimeToStr(v));
}

void TStringField::BeforeStore()
{
    StoreGuard(*this);
}

// Integer fields.
template <class B>
std::string TIntegerFieldOf<B>::GetAsString() const
{
    // The guard comes before the cell is looked at, because it may reopen the table.
    ReadGuard(*this);
    return this->Cell().IsNull() ? std::string() : std::to_string(this->Cell().i);
}

template <class B>
std::int64_t TIntegerFieldOf<B>::GetAsInteger() const
{
    ReadGuard(*this);
    // Null reads as 0, which matches the setter that clears the field on 0; a caller that must
    // tell "no value" apart has to test for null.
    return this->Cell().IsNull() ? 0 : this->Cell().i;
}

template <class B>
double TIntegerFieldOf<B>::GetAsFloat() const
{
    return static_cast<double>(GetAsInteger());
}

template <class B>
Variant TIntegerFieldOf<B>::GetValue() const
{
    ReadGuard(*this);
    return B::GetValue();
}

template <class B>
void TIntegerFieldOf<B>::SetAsStringValue(const std::string& v)
{
    if (v.empty())
        this->Clear();
    else
        SetAsIntegerValue(StrToInt64(v));
}

template <class B>
void TIntegerFieldOf<B>::SetAsIntegerValue(std::int64_t v)
{
    // The range check comes first, so 0 passes through it too before it turns into a clear.
    this->CheckRange(v);
    if (v == 0)
        this->Clear();
    else
        B::SetAsIntegerValue(v);
}

template <class B>
void TIntegerFieldOf<B>::SetAsFloatValue(double v)
{
    if (v == 0)
        this->Clear();
    else
        SetAsIntegerValue(ZaokruziNaCijeli(v));
}

template <class B>
void TIntegerFieldOf<B>::SetVariantValue(const Variant& v)
{
    // The variant's type picks the setter so that each value follows its own rule: an empty string
    // clears, and a float or money value is rounded by ZaokruziNaCijeli instead of going through
    // the variant's own integer conversion.
    if (v.IsNull())
        this->Clear();
    else if (v.VarType() == Variant::Kind::String)
        SetAsStringValue(v.AsString());
    else if (v.VarType() == Variant::Kind::Float || v.VarType() == Variant::Kind::Currency)
        SetAsFloatValue(v.AsFloat());
    else
        SetAsIntegerValue(v.AsInteger());
}

template <class B>
void TIntegerFieldOf<B>::BeforeStore()
{
    StoreGuard(*this);
}

// The template bodies live in this source file, so other units can link only against the bases
// instantiated here. A new integer base needs its own line.
template class TIntegerFieldOf<::TIntegerField>;
template class TIntegerFieldOf<::TSmallintField>;
template class TIntegerFieldOf<::TWordField>;
template class TIntegerFieldOf<::TAutoIncField>;

// Float fields.
template <class B>
std::string TFloatFieldOf<B>::GetAsString() const
{
    // Null is an empty text for every kind. The "- " of the amount kinds therefore appears only
    // when the cell really holds 0, which SetAsFloatValue never stores.
    if (this->Cell().IsNull()) return std::string();
    return TekstVrste(this->Tag, this->AsFloat());
}

template <class B>
std::int64_t TFloatFieldOf<B>::GetAsInteger() const
{
    return ZaokruziNaCijeli(this->AsFloat());
}

template <class B>
void TFloatFieldOf<B>::SetAsStringValue(const std::string& v)
{
    if (v.empty())
        this->Clear();
    else
        SetAsFloatValue(static_cast<double>(Izracunaj(v)));
}

template <class B>
void TFloatFieldOf<B>::SetAsFloatValue(double v)
{
    if (v == 0) {
        this->Clear();
        return;
    }
    // Zero is tested again after rounding, since a tiny value can vanish: 1e-12 in a field of kind
    // 0 becomes 0 at nine decimals and clears the field instead of storing 0.
    double x = ZaokruziZaVrstu(this->Tag, v);
    if (x == 0) {
        this->Clear();
        return;
    }
    B::SetAsFloatValue(x);
}

template <class B>
void TFloatFieldOf<B>::SetAsIntegerValue(std::int64_t v)
{
    if (v == 0)
        this->Clear();
    else
        SetAsFloatValue(static_cast<double>(v));
}

template <class B>
void TFloatFieldOf<B>::SetVariantValue(const Variant& v)
{
    // Money is sorted out before the last branch, because SetAsFloatValue would round it by the
    // field's kind. Zero money clears like any other zero.
    if (v.IsNull() || (v.VarType() == Variant::Kind::Currency && v.AsCurrency() == ::Currency()))
        this->Clear();
    else if (v.VarType() == Variant::Kind::Currency)
        B::SetVariantValue(v);  // money keeps its four decimals
    else if (v.VarType() == Variant::Kind::String)
        SetAsStringValue(v.AsString());
    else
        SetAsFloatValue(v.AsFloat());
}

template <class B>
void TFloatFieldOf<B>::BeforeStore()
{
    StoreGuard(*this);
}

template class TFloatFieldOf<::TFloatField>;
template class TFloatFieldOf<::TCurrencyField>;

// Booleans.
void TBooleanField::SetAsBooleanValue(bool v)
{
    // A stored cell is thus either 1 or null; False is never written as 0.
    if (!v) {
        Clear();
        return;
    }
    DbValue c;
    c.SetInt(1);
    SetCell(c);
}

Variant TBooleanField::GetValue() const
{
    // Null comes back as a real False and not as a null variant, so callers can use the result as
    // a boolean directly.
    return Variant(!Cell().IsNull() && Cell().i != 0);
}

void TBooleanField::SetVariantValue(const Variant& v)
{
    // Null and text are left to the base class; other types are converted to a boolean, and a
    // False among them clears the field.
    if (v.IsNull() || v.VarType() == Variant::Kind::String)
        ::TBooleanField::SetVariantValue(v);
    else
        SetAsBooleanValue(v.AsBoolean());
}

void TBooleanField::BeforeStore()
{
    StoreGuard(*this);
}

// Dates and times.
template <class B>
TDateTime TDateTimeFieldOf<B>::GetAsDateTime() const
{
    DateReadGuard(*this);
    return this->Cell().IsNull() ? 0 : this->Cell().d;
}

template <class B>
double TDateTimeFieldOf<B>::GetAsFloat() const
{
    return GetAsDateTime();
}

template <class B>
Variant TDateTimeFieldOf<B>::GetValue() const
{
    DateReadGuard(*this);
    return B::GetValue();
}

template <class B>
std::string TDateTimeFieldOf<B>::GetAsString() const
{
    // GetAsDateTime runs the guard, so it has to come before the cell is tested. A value of 0 also
    // gives an empty text, so a stored midnight in a time field looks like null here, and only the
    // cell tells them apart.
    TDateTime d = GetAsDateTime();
    if (this->Cell().IsNull() || d == 0) return std::string();
    switch (this->DataType()) {
        case ftDate: return DateToStr(d);
        case ftTime: return TimeToStr(d);
        default: return DateTimeToStr(d);
    }
}

template <class B>
void TDateTimeFieldOf<B>::SetAsStringValue(const std::string& v)
{
    if (v.empty()) {
        this->Clear();
        return;
    }
    TDateTime d;
    // The field's type picks the parser, and only pure dates accept the free form. There is no
    // zero test afterwards, so a time of 0 goes on to be stored.
    switch (this->DataType()) {
        case ftDate: d = ProcitajDatum(v); break;
        case ftTime: d = StrToTime(v); break;
        default: d = StrToDateTime(v); break;
    }
    this->SetAsDateTime(d);
}

template <class B>
void TDateTimeFieldOf<B>::BeforeStore()
{
    StoreGuard(*this);
}

template class TDateTimeFieldOf<::TDateTimeField>;
template class TDateTimeFieldOf<::TDateField>;
template class TDateTimeFieldOf<::TTimeField>;

// Fixed point.
std::string TBCDField::GetAsString() const
{
    ReadGuard(*this);
    // The cell holds the amount as the raw integer of a Currency, so it is rebuilt with FromRaw
    // and not converted as a whole number.
    return Cell().IsNull() ? std::string() : CurrToStr(::Currency::FromRaw(Cell().i));
}

::Currency TBCDField::GetAsCurrency() const
{
    ReadGuard(*this);
    return Cell().IsNull() ? ::Currency() : ::Currency::FromRaw(Cell().i);
}

std::int64_t TBCDField::GetAsInteger() const
{
    // Going through GetAsCurrency brings both the guard and the 0 for null.
    return ZaokruziNaCijeli(GetAsCurrency().ToDouble());
}

Variant TBCDField::GetValue() const
{
    ReadGuard(*this);
    return ::TBCDField::GetValue();
}

void TBCDField::SetAsCurrencyValue(::Currency v)
{
    if (v == ::Currency())
        Clear();
    else
        ::TBCDField::SetAsCurrencyValue(v);
}

void TBCDField::BeforeStore()
{
    StoreGuard(*this);
}

// Blobs: an empty one is the null variant.
Variant TMemoField::GetValue() const
{
    // This read has no guard, so a memo of a table out of use is read without a notice.
    if (Cell().IsNull() || Cell().s.empty()) return Variant();
    return ::TMemoField::GetValue();
}
void TMemoField::BeforeStore()
{
    StoreGuard(*this);
}

Variant TBlobField::GetValue() const
{
    if (Cell().IsNull() || Cell().s.empty()) return Variant();
    return ::TBlobField::GetValue();
}
void TBlobField::BeforeStore()
{
    StoreGuard(*this);
}

// The program's class of each type; a graphic is a plain blob here.
struct PosFieldClasses {
    using StringField = TStringField;
    using SmallintField = TSmallintField;
    using IntegerField = TIntegerField;
    using WordField = TWordField;
    using AutoIncField = TAutoIncField;
    using BooleanField = TBooleanField;
    using FloatField = TFloatField;
    using CurrencyField = TCurrencyField;
    using BCDField = TBCDField;
    using DateField = TDateField;
    using TimeField = TTimeField;
    using DateTimeField = TDateTimeField;
    using MemoField = TMemoField;
    using GraphicField = TBlobField;
    using BlobField = TBlobField;
};

// The caller owns the new field. PosFieldClasses maps each type to its class, so a replacement
// class takes effect only once it is named there.
std::unique_ptr<::TField> MakePosField(TFieldType type, const std::string& name, int size)
{
    return MakeFieldOf<PosFieldClasses>(type, name, size);
}

}  // namespace pos

// Fields that already exist keep their class, so this has to run before the tables create their
// fields.
void InstallPosFields()
{
    SetFieldFactory(&pos::MakePosField);
}

}  // namespace brissa
