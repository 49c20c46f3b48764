// Field objects: one per field of an open data set (persistent ones declared by code.
#include "platform/db/Field.h"

#include "platform/base/Currency.h"
#include "platform/base/DateFormat.h"
#include "platform/base/FormatSettings.h"
#include "platform/base/NumberFormat.h"
#include "platform/base/Text.h"
#include "platform/db/DataSet.h"
#include "platform/db/DbErrors.h"

#include <climits>
#include <cmath>

// Converts between the typed values and texts that callers use and the stored cell that the data
// set keeps for a field. Getters read the cell through Cell(); setters convert, check where the
// class has limits, and end in SetCell, which runs BeforeStore and hands the cell to the data set.
// The base class converts by way of a Variant, while the derived classes override the conversions
// whose cell layout or text form differs. Texts for controls pass through the event handlers when
// assigned, else through GetText and SetTextValue. MakeField asks an installed factory before it
// uses the standard classes.
TField::TField(TFieldType type, std::string name, int size) : type_(type), name_(std::move(name)), size_(size) {}
TField::~TField() = default;

const DbValue& TField::Cell() const
{
    // A field without a data set reads as null; the static cell gives the returned reference
    // something lasting to point to.
    static const DbValue null;
    return dataSet_ ? dataSet_->FieldCell(*this) : null;
}

void TField::SetCell(const DbValue& cell)
{
    if (!dataSet_) DatabaseError("Field '" + name_ + "' has no dataset");
    // Runs before the data set is touched, so an override that throws leaves the stored cell as it
    // was.
    BeforeStore();
    dataSet_->SetFieldCell(*this, cell);
}

bool TField::IsNull() const
{
    return Cell().IsNull();
}
void TField::Clear()
{
    // A default DbValue is null. Clearing is a store like the others, with the same BeforeStore
    // call and data set checks.
    SetCell(DbValue{});
}

void TField::ConversionError(const char* target) const
{
    throw EConvertError("Field '" + GetDisplayLabel() + "' cannot be accessed as type " + target);
}

std::string TField::DisplayText() const
{
    if (OnGetText) {
        std::string t;
        // The handler takes a non-const field, hence the cast. The text starts empty, so a handler
        // that does not set it shows nothing instead of the field's own formatting.
        OnGetText(const_cast<TField&>(*this), t, true);
        return t;
    }
    return GetText(true);
}

std::string TField::Text() const
{
    if (OnGetText) {
        std::string t;
        OnGetText(const_cast<TField&>(*this), t, false);
        return t;
    }
    return GetText(false);
}

void TField::SetText(const std::string& text)
{
    // The handler replaces the default store: with one assigned, nothing is written unless the
    // handler does it.
    if (OnSetText)
        OnSetText(*this, text);
    else
        SetTextValue(text);
}

std::string TField::GetText(bool) const
{
    return AsString();
}
void TField::SetTextValue(const std::string& text)
{
    SetAsString(text);
}

namespace {
// The format a numeric field's text takes: DisplayFormat for display, EditFormat
// (DisplayFormat when empty) for editing.
const std::string& NumericFormat(const TField& f, bool displayText)
{
    // The condition is the whole "displayText or no EditFormat", since || binds tighter than the
    // conditional operator.
    return displayText || f.EditFormat.empty() ? f.DisplayFormat : f.EditFormat;
}

// A number typed with the regional thousands separators in their places
// ("-1.234.567,5") loses them; any other text is returned as it is, so that
// the parser judges it.
std::string WithoutGrouping(const std::string& text)
{
    const char sep = FormatSettings.ThousandSeparator;
    // When both separators are the same character, grouping cannot be told from the decimal point,
    // so the text is left alone.
    if (sep == FormatSettings.DecimalSeparator || text.find(sep) == std::string::npos) return text;
    std::string t = Trim(text);
    std::size_t i = (!t.empty() && (t[0] == '-' || t[0] == '+')) ? 1 : 0;
    std::size_t end = t.find(FormatSettings.DecimalSeparator, i);
    if (end == std::string::npos) end = t.size();
    std::string out = t.substr(0, i);
    // run counts the digits since the last separator. The first group may have one to three digits
    // and later ones exactly three: "1.234.567,5" has groups of 1, 3 and 3 and becomes
    // "1234567,5".
    int run = 0;
    bool grouped = false;
    for (std::size_t k = i; k < end; ++k) {
        char c = t[k];
        if (c >= '0' && c <= '9') {
            ++run;
            if (grouped && run > 3) return text;
            out += c;
        } else if (c == sep) {
            // Refuses a separator with no digits before it, or after a group of the wrong length:
            // "1234.567" has a run of 4 and comes back unchanged.
            if (run == 0 || (grouped ? run != 3 : run > 3)) return text;
            grouped = true;
            run = 0;
        } else {
            return text;
        }
    }
    // The last group has no separator after it to check it, so "1.23" is caught here with a run of
    // 2. Without this it would turn into 123.
    if (grouped && run != 3) return text;
    // A thousands separator among the decimals, as in "1.234,5.6", also leaves the text unchanged.
    if (t.find(sep, end) != std::string::npos) return text;
    return out + t.substr(end);
}

// Writing back the text a numeric field shows for editing leaves its value as
// it is (the text may have fewer decimals than the value, or be a zero
// section such as "-"); the write still goes through the state checks.
bool KeepsValue(TField& f, const std::string& text, const std::string& editText)
{
    // With a two-decimal format 1.2345 is edited as "1.23"; storing that text unchanged must not
    // cut the value to 1.23.
    if (text != editText) return false;
    // Cell() returns a reference, possibly into the very buffer that SetCell writes, so the cell
    // is copied first.
    DbValue same = f.Cell();
    f.SetCell(same);
    return true;
}
}  // namespace

void TField::Assign(const TField* source)
{
    // A missing source clears the field. Otherwise the value travels as a Variant and is converted
    // to this field's own type, so the two types may differ.
    if (!source)
        Clear();
    else
        SetValue(source->Value());
}

// Generic conversions through the stored cell.
Variant TField::GetValue() const
{
    // The cell alone does not tell an integer from a boolean or raw money, as they share the
    // integer kind; the field type decides.
    return CellToVariant(Cell(), type_);
}
void TField::SetVariantValue(const Variant& v)
{
    SetCell(VariantToCell(v, type_));
}

std::string TField::GetAsString() const
{
    return GetValue().AsString();
}
void TField::SetAsStringValue(const std::string& v)
{
    // In classes that keep this version, an empty text stores null.
    SetVariantValue(v.empty() ? Variant() : Variant(v));
}
std::int64_t TField::GetAsInteger() const
{
    return GetValue().AsInteger();
}
void TField::SetAsIntegerValue(std::int64_t v)
{
    SetVariantValue(Variant(static_cast<long long>(v)));
}
double TField::GetAsFloat() const
{
    return GetValue().AsFloat();
}
void TField::SetAsFloatValue(double v)
{
    SetVariantValue(Variant(v));
}
Currency TField::GetAsCurrency() const
{
    return GetValue().AsCurrency();
}
void TField::SetAsCurrencyValue(Currency v)
{
    SetVariantValue(Variant(v));
}
TDateTime TField::GetAsDateTime() const
{
    // Text cells hold no date number, so their text is parsed. A null skips the parser and gives 0
    // below.
    if (IsTextType(type_) && !IsNull()) return StrToDateTime(Cell().s);
    return GetValue().AsFloat();
}
void TField::SetAsDateTimeValue(TDateTime v)
{
    SetVariantValue(Variant::FromDateTime(v));
}
bool TField::GetAsBoolean() const
{
    return GetValue().AsBoolean();
}
void TField::SetAsBooleanValue(bool v)
{
    SetVariantValue(Variant(v));
}

// ---- strings: at most Size characters.
std::string TStringField::GetAsString() const
{
    const DbValue& c = Cell();
    return c.IsNull() ? std::string() : c.s;
}

void TStringField::SetAsStringValue(const std::string& v)
{
    DbValue c;
    // Size limits characters and not bytes; a Size of 0 or less means no limit.
    if (Size() > 0 && CharCount(v) > static_cast<std::size_t>(Size())) {
        std::size_t pos = 0;
        char32_t cp;
        // Steps over Size whole characters and leaves pos at the byte after the last one, so the
        // cut never splits a UTF-8 sequence. With Size 3, "añob" is cut at byte 4 and gives "año".
        for (int i = 0; i < Size() && NextUtf8(v, pos, cp); ++i) {}
        c.SetText(std::string_view(v).substr(0, pos));
    } else {
        // An empty text is stored as an empty text here and not as null, unlike in the number,
        // date and blob fields.
        c.SetText(v);
    }
    SetCell(c);
}

std::int64_t TStringField::GetAsInteger() const
{
    std::string s = Trim(GetAsString());
    // Blank text counts as 0 and does not reach the parser.
    return s.empty() ? 0 : StrToInt64(s);
}

double TStringField::GetAsFloat() const
{
    std::string s = Trim(GetAsString());
    return s.empty() ? 0 : StrToFloat(s);
}

bool TStringField::GetAsBoolean() const
{
    std::string s = GetAsString();
    if (s.empty()) return false;
    char c = s[0];
    // Only the first character decides, in either case. Other texts, including one with a leading
    // blank, read as False.
    return c == 'T' || c == 't' || c == 'Y' || c == 'y' || c == 'D' || c == 'd';
}

void TStringField::SetAsBooleanValue(bool v)
{
    SetAsStringValue(v ? "T" : "F");
}

// ---- integers
void TIntegerField::CheckRange(std::int64_t v) const
{
    std::int64_t lo, hi;
    // As soon as one limit is set, a 0 in the other is a real limit: MinValue -10 with MaxValue
    // left at 0 allows -10 to 0.
    if (MinValue != 0 || MaxValue != 0) {
        lo = MinValue;
        hi = MaxValue;
    } else if (DataType() == ftSmallint) {
        lo = SHRT_MIN;
        hi = SHRT_MAX;
    } else if (DataType() == ftWord) {
        lo = 0;
        hi = USHRT_MAX;
    } else {
        // ftInteger and ftAutoInc both take the 32-bit range.
        lo = INT_MIN;
        hi = INT_MAX;
    }
    if (v < lo || v > hi)
        throw ERangeError(std::to_string(v) + " is not a valid value for field '" + GetDisplayLabel() +
                          "'. The allowed range is " + std::to_string(lo) + " to " + std::to_string(hi));
}

std::string TIntegerField::GetAsString() const
{
    const DbValue& c = Cell();
    return c.IsNull() ? std::string() : IntToStr(c.i);
}

void TIntegerField::SetAsStringValue(const std::string& v)
{
    std::string s = Trim(v);
    if (s.empty()) {
        // Blank text means null, not 0, and so skips the range check.
        Clear();
        return;
    }
    std::int64_t n;
    if (!TryStrToInt64(s, n)) throw EConvertError("'" + v + "' is not a valid integer value");
    SetAsIntegerValue(n);
}

void TIntegerField::SetAsIntegerValue(std::int64_t v)
{
    // Checked before the store, so a refused number leaves the old value in place.
    CheckRange(v);
    DbValue c;
    c.SetInt(v);
    SetCell(c);
}

void TIntegerField::SetAsFloatValue(double v)
{
    // llround has no defined result for NaN or infinity, so these are refused first. Halves round
    // away from zero: 2.5 gives 3 and -2.5 gives -3.
    if (!std::isfinite(v)) throw ERangeError("Invalid value for field '" + GetDisplayLabel() + "'");
    SetAsIntegerValue(static_cast<std::int64_t>(std::llround(v)));
}

std::int64_t TIntegerField::GetAsInteger() const
{
    const DbValue& c = Cell();
    return c.IsNull() ? 0 : c.i;
}

double TIntegerField::GetAsFloat() const
{
    return static_cast<double>(Cell().IsNull() ? 0 : Cell().i);
}

std::string TIntegerField::GetText(bool displayText) const
{
    const DbValue& c = Cell();
    if (c.IsNull()) return {};
    const std::string& format = NumericFormat(*this, displayText);
    return format.empty() ? IntToStr(c.i) : FormatFloat(format, static_cast<double>(c.i));
}

void TIntegerField::SetTextValue(const std::string& text)
{
    // The comparison uses GetText(false), the field's own edit text, so an OnGetText handler plays
    // no part in it. Grouping is removed only from a text that has changed.
    if (!KeepsValue(*this, text, GetText(false))) SetAsString(WithoutGrouping(text));
}

// ---- floats
std::string TFloatField::GetAsString() const
{
    const DbValue& c = Cell();
    return c.IsNull() ? std::string() : FloatToStr(c.d);
}

void TFloatField::SetAsStringValue(const std::string& v)
{
    std::string s = Trim(v);
    if (s.empty()) {
        Clear();
        return;
    }
    double d;
    if (!TryStrToFloat(s, d)) throw EConvertError("'" + v + "' is not a valid floating point value");
    SetAsFloatValue(d);
}

void TFloatField::SetAsFloatValue(double v)
{
    // The error is thrown before the store, so the old value stays.
    if ((MinValue != 0 || MaxValue != 0) && (v < MinValue || v > MaxValue))
        throw ERangeError(FloatToStr(v) + " is not a valid value for field '" + GetDisplayLabel() + "'");
    DbValue c;
    c.SetFloat(v);
    SetCell(c);
}

double TFloatField::GetAsFloat() const
{
    const DbValue& c = Cell();
    return c.IsNull() ? 0 : c.d;
}

double TCurrencyField::GetAsFloat() const
{
    const DbValue& c = Cell();
    // Money lies in the cell's integer as a count of ten-thousandths: 12.5 is held as 125000. The
    // inherited version would read the cell's double, which money does not use.
    return c.IsNull() ? 0 : ::Currency::FromRaw(c.i).ToDouble();
}

std::string TFloatField::GetText(bool displayText) const
{
    const DbValue& c = Cell();
    if (c.IsNull()) return {};
    const std::string& format = NumericFormat(*this, displayText);
    // This method also serves TCurrencyField, whose value is in c.i, so money must branch off
    // before c.d is read below.
    if (DataType() == ftCurrency) {
        ::Currency v = ::Currency::FromRaw(c.i);
        if (!format.empty()) return FormatCurr(format, v);
        // An explicit format wins over the Currency flag. Editing takes the fixed form, which
        // carries no currency sign.
        if (Currency) return CurrToStrF(v, displayText ? ffCurrency : ffFixed, FormatSettings.CurrencyDecimals);
        return FloatToStrF(v.ToDouble(), ffGeneral, Precision, 0);
    }
    if (!format.empty()) return FormatFloat(format, c.d);
    if (Currency)
        return FloatToStrF(c.d, displayText ? ffCurrency : ffFixed, Precision, FormatSettings.CurrencyDecimals);
    return FloatToStrF(c.d, ffGeneral, Precision, 0);
}

void TFloatField::SetTextValue(const std::string& text)
{
    if (!KeepsValue(*this, text, GetText(false))) SetAsString(WithoutGrouping(text));
}

std::int64_t TFloatField::GetAsInteger() const
{
    // AsFloat is dispatched virtually, so money is scaled correctly before rounding: a raw 125000
    // reads as 12.5 and gives 13.
    return static_cast<std::int64_t>(std::llround(AsFloat()));
}

// ---- money: the cell holds the raw fixed-point value.
std::string TCurrencyField::GetAsString() const
{
    const DbValue& c = Cell();
    // Goes straight from the raw value to text, not through a double, so the four decimals stay
    // exact.
    return c.IsNull() ? std::string() : CurrToStr(::Currency::FromRaw(c.i));
}

void TCurrencyField::SetAsStringValue(const std::string& v)
{
    std::string s = Trim(v);
    if (s.empty()) {
        Clear();
        return;
    }
    SetAsCurrency(StrToCurr(s));
}

void TCurrencyField::SetAsFloatValue(double v)
{
    // Overridden because the inherited version stores a double cell, while the money getters read
    // the raw integer.
    SetAsCurrency(::Currency::FromDouble(v));
}

std::string TBCDField::GetText(bool displayText) const
{
    const DbValue& c = Cell();
    if (c.IsNull()) return {};
    ::Currency v = ::Currency::FromRaw(c.i);
    // The order is the same as for floats: a format first, then the Currency flag, then the plain
    // text. There is no Precision here.
    const std::string& format = NumericFormat(*this, displayText);
    if (!format.empty()) return FormatCurr(format, v);
    if (Currency) return CurrToStrF(v, displayText ? ffCurrency : ffFixed, FormatSettings.CurrencyDecimals);
    return CurrToStr(v);
}

void TBCDField::SetTextValue(const std::string& text)
{
    if (!KeepsValue(*this, text, GetText(false))) SetAsString(WithoutGrouping(text));
}

std::string TBCDField::GetAsString() const
{
    const DbValue& c = Cell();
    return c.IsNull() ? std::string() : CurrToStr(::Currency::FromRaw(c.i));
}

void TBCDField::SetAsStringValue(const std::string& v)
{
    std::string s = Trim(v);
    if (s.empty()) {
        Clear();
        return;
    }
    SetAsCurrency(StrToCurr(s));
}

// ---- booleans
std::string TBooleanField::GetAsString() const
{
    const DbValue& c = Cell();
    if (c.IsNull()) return {};
    std::string values = DisplayValues.empty() ? "True;False" : DisplayValues;
    auto semi = values.find(';');
    // "Yes;No" splits into "Yes" and "No". Without a semicolon the whole text stands for True and
    // False shows as empty.
    std::string t = values.substr(0, semi), f = semi == std::string::npos ? std::string() : values.substr(semi + 1);
    return c.i ? t : f;
}

void TBooleanField::SetAsStringValue(const std::string& v)
{
    if (v.empty()) {
        Clear();
        return;
    }
    std::string values = DisplayValues.empty() ? "True;False" : DisplayValues;
    auto semi = values.find(';');
    std::string t = values.substr(0, semi), f = semi == std::string::npos ? std::string() : values.substr(semi + 1);
    // The beginning of a word is enough, in either case: with "Yes;No", "y" stores True and "n"
    // False. True is tried first, so it wins when both words begin with the typed text.
    if (SameName(v, t) || (!t.empty() && SameName(v, t.substr(0, v.size()))))
        SetAsBoolean(true);
    else if (SameName(v, f) || (!f.empty() && SameName(v, f.substr(0, v.size()))))
        SetAsBoolean(false);
    else
        throw EConvertError("'" + v + "' is not a valid boolean value for field '" + GetDisplayLabel() + "'");
}

// ---- dates and times
std::string TDateTimeField::GetAsString() const
{
    const DbValue& c = Cell();
    if (c.IsNull()) return {};
    // The cell is a double for all three types; the field type decides which part of it is shown.
    switch (DataType()) {
        case ftDate: return DateToStr(c.d);
        case ftTime: return TimeToStr(c.d);
        default: return DateTimeToStr(c.d);
    }
}

std::string TDateTimeField::GetText(bool displayText) const
{
    const DbValue& c = Cell();
    if (c.IsNull()) return {};
    // Editing ignores DisplayFormat and uses the form of GetAsString, whose counterpart in
    // SetAsStringValue parses by the same field type.
    if (displayText && !DisplayFormat.empty()) return FormatDateTime(DisplayFormat, c.d);
    return GetAsString();
}

void TDateTimeField::SetAsStringValue(const std::string& v)
{
    std::string s = Trim(v);
    if (s.empty()) {
        Clear();
        return;
    }
    // Mirrors the switch in GetAsString; change the two together, or an edited text may no longer
    // read back.
    switch (DataType()) {
        case ftDate: SetAsDateTime(StrToDate(s)); break;
        case ftTime: SetAsDateTime(StrToTime(s)); break;
        default: SetAsDateTime(StrToDateTime(s)); break;
    }
}

// ---- memos and blobs
std::string TBlobField::GetAsString() const
{
    const DbValue& c = Cell();
    return c.IsNull() ? std::string() : c.s;
}

void TBlobField::SetAsStringValue(const std::string& v)
{
    DbValue c;
    // For an empty text the cell stays null, so memos and blobs do not keep an empty value apart
    // from null.
    if (!v.empty()) {
        // Memos are stored as text cells, blobs and graphics as byte cells.
        if (IsTextType(DataType()))
            c.SetText(v);
        else
            c.SetBlob(v);
    }
    SetCell(c);
}

namespace {
TFieldFactory& Factory()
{
    // Built on first use, so a factory can be installed even while other files' static objects are
    // still being initialised.
    static TFieldFactory factory;
    return factory;
}
}  // namespace

void SetFieldFactory(TFieldFactory factory)
{
    // Affects only later calls of MakeField; existing field objects keep their class.
    Factory() = std::move(factory);
}

std::unique_ptr<TField> MakeField(TFieldType type, const std::string& name, int size)
{
    // Calling an empty std::function would throw, hence the test. A factory may return null for
    // types it does not handle, and these get the standard class.
    if (Factory())
        if (auto f = Factory()(type, name, size)) return f;
    return MakeFieldOf<TLayerFieldClasses>(type, name, size);
}
