#pragma once
// Field objects: one per field of an open data set (persistent ones declared
// by code, or made from the field definitions when the table opens), plus
// calculated and lookup fields. A field reads and writes the data set's
// current record buffer; the data set decides which buffer that is (the
// current row, the row being edited, the search key).

#include "platform/db/DbTypes.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class TDataSet;

enum TFieldKind : std::uint8_t { fkData, fkCalculated, fkLookup };

// How grids and edits align a field's text (numbers right, the rest left). The
// values follow the controls' own alignment: left, right, centre.
enum class TFieldAlignment : std::uint8_t { taLeftJustify, taRightJustify, taCenter };

class TField {
public:
    TField(TFieldType type, std::string name, int size = 0);
    virtual ~TField();
    TField(const TField&) = delete;
    TField& operator=(const TField&) = delete;

    TDataSet* DataSet() const { return dataSet_; }
    const std::string& FieldName() const { return name_; }
    TFieldType DataType() const { return type_; }
    int Size() const { return size_; }
    void SetSize(int size) { size_ = size; }
    TFieldKind FieldKind() const { return kind_; }
    void SetFieldKind(TFieldKind kind) { kind_ = kind; }
    int FieldNo() const { return fieldNo_ + 1; }  // 1-based position among stored fields; 0 for others
    int Index() const { return index_; }          // position in the data set's Fields

    // Values. Reading a null gives the empty text, 0 or False.
    bool IsNull() const;
    void Clear();
    std::string AsString() const { return GetAsString(); }
    void SetAsString(const std::string& v) { SetAsStringValue(v); }
    std::int64_t AsInteger() const { return GetAsInteger(); }
    void SetAsInteger(std::int64_t v) { SetAsIntegerValue(v); }
    double AsFloat() const { return GetAsFloat(); }
    void SetAsFloat(double v) { SetAsFloatValue(v); }
    ::Currency AsCurrency() const { return GetAsCurrency(); }
    void SetAsCurrency(::Currency v) { SetAsCurrencyValue(v); }
    TDateTime AsDateTime() const { return GetAsDateTime(); }
    void SetAsDateTime(TDateTime v) { SetAsDateTimeValue(v); }
    bool AsBoolean() const { return GetAsBoolean(); }
    void SetAsBoolean(bool v) { SetAsBooleanValue(v); }
    Variant Value() const { return GetValue(); }
    void SetValue(const Variant& v) { SetVariantValue(v); }
    Variant AsVariant() const { return GetValue(); }
    // The text the controls show (DisplayText) and edit (Text): the OnGetText
    // handler when one is assigned, otherwise the field's own formatting (numbers
    // by DisplayFormat / EditFormat, dates by DisplayFormat; see each class).
    std::string DisplayText() const;
    std::string Text() const;
    void SetText(const std::string& text);
    void Assign(const TField* source);

    // The raw cell of the active buffer, and storing one (with the state checks).
    const DbValue& Cell() const;
    void SetCell(const DbValue& cell);

    // Settings that forms and grids use.
    int Tag = 0;
    bool Required = false;
    bool ReadOnly = false;
    bool Visible = true;
    std::string DisplayLabel;
    int DisplayWidth = 0;
    std::string DisplayFormat;
    std::string EditFormat;
    std::string EditMask;
    TFieldAlignment Alignment = TFieldAlignment::taLeftJustify;  // numeric fields start right-aligned
    // Lookup fields: KeyFields of this data set matched with LookupKeyFields of
    // LookupDataSet give LookupResultField.
    TDataSet* LookupDataSet = nullptr;
    std::string KeyFields;
    std::string LookupKeyFields;
    std::string LookupResultField;

    std::function<void(TField& sender, std::string& text, bool displayText)> OnGetText;
    std::function<void(TField& sender, const std::string& text)> OnSetText;
    std::function<void(TField& sender)> OnValidate;
    std::function<void(TField& sender)> OnChange;

    const std::string& GetDisplayLabel() const { return DisplayLabel.empty() ? name_ : DisplayLabel; }

protected:
    // The text without a handler; displayText tells display from edit. By default AsString.
    virtual std::string GetText(bool displayText) const;
    // Stores a typed text; by default AsString := text.
    virtual void SetTextValue(const std::string& text);
    virtual std::string GetAsString() const;
    virtual void SetAsStringValue(const std::string& v);
    virtual std::int64_t GetAsInteger() const;
    virtual void SetAsIntegerValue(std::int64_t v);
    virtual double GetAsFloat() const;
    virtual void SetAsFloatValue(double v);
    virtual ::Currency GetAsCurrency() const;
    virtual void SetAsCurrencyValue(::Currency v);
    virtual TDateTime GetAsDateTime() const;
    virtual void SetAsDateTimeValue(TDateTime v);
    virtual bool GetAsBoolean() const;
    virtual void SetAsBooleanValue(bool v);
    virtual Variant GetValue() const;
    virtual void SetVariantValue(const Variant& v);
    [[noreturn]] void ConversionError(const char* target) const;
    // Runs before every store into the record buffer (SetCell and every
    // setter); a program's field classes may check their table here.
    virtual void BeforeStore() {}

private:
    friend class TDataSet;
    TDataSet* dataSet_ = nullptr;
    TFieldType type_;
    std::string name_;
    int size_;
    TFieldKind kind_ = fkData;
    int fieldNo_ = -1;  // position in the stored row, -1 for calculated and lookup fields
    int index_ = -1;
    int calcSlot_ = -1;
    // A lookup field's own key fields, found once for the KeyFields they were found for.
    std::string lookupKeysOf_;
    std::vector<TField*> lookupKeys_;
};

class TStringField : public TField {
public:
    explicit TStringField(std::string name, int size = 20) : TField(ftString, std::move(name), size) {}

protected:
    std::string GetAsString() const override;
    void SetAsStringValue(const std::string& v) override;
    std::int64_t GetAsInteger() const override;
    double GetAsFloat() const override;
    bool GetAsBoolean() const override;
    void SetAsBooleanValue(bool v) override;
};

// Integers, floats, money and BCD: formatted with FormatFloat(DisplayFormat) for
// display and FormatFloat(EditFormat, else DisplayFormat) for editing; right-aligned.
// A typed text may carry the regional thousands separators in their places
// ("1.234,56"), so the edit text of a grouped format reads back.
class TIntegerField : public TField {
public:
    explicit TIntegerField(std::string name) : TIntegerField(ftInteger, std::move(name)) {}
    std::int64_t MinValue = 0, MaxValue = 0;  // both 0: the stored type's range

protected:
    TIntegerField(TFieldType type, std::string name) : TField(type, std::move(name))
    {
        Alignment = TFieldAlignment::taRightJustify;
    }
    std::string GetText(bool displayText) const override;
    void SetTextValue(const std::string& text) override;
    std::string GetAsString() const override;
    void SetAsStringValue(const std::string& v) override;
    void SetAsIntegerValue(std::int64_t v) override;
    void SetAsFloatValue(double v) override;
    double GetAsFloat() const override;
    std::int64_t GetAsInteger() const override;
    void CheckRange(std::int64_t v) const;
};

class TSmallintField : public TIntegerField {
public:
    explicit TSmallintField(std::string name) : TIntegerField(ftSmallint, std::move(name)) {}
};

class TWordField : public TIntegerField {
public:
    explicit TWordField(std::string name) : TIntegerField(ftWord, std::move(name)) {}
};

class TAutoIncField : public TIntegerField {
public:
    explicit TAutoIncField(std::string name) : TIntegerField(ftAutoInc, std::move(name)) {}
};

// Without a format a float shows in the general form at Precision digits; with
// Currency set it shows as money (FloatToStrF ffCurrency) and edits with the
// regional money decimals (ffFixed).
class TFloatField : public TField {
public:
    explicit TFloatField(std::string name) : TFloatField(ftFloat, std::move(name)) {}
    double MinValue = 0, MaxValue = 0;  // both 0: no range check
    int Precision = 15;
    bool Currency = false;

protected:
    TFloatField(TFieldType type, std::string name) : TField(type, std::move(name))
    {
        Alignment = TFieldAlignment::taRightJustify;
        Currency = type == ftCurrency;
    }
    std::string GetText(bool displayText) const override;
    void SetTextValue(const std::string& text) override;
    std::string GetAsString() const override;
    void SetAsStringValue(const std::string& v) override;
    void SetAsFloatValue(double v) override;
    std::int64_t GetAsInteger() const override;
    double GetAsFloat() const override;
};

// Money: four decimals kept exactly; Currency is set (shown as money) unless cleared.
class TCurrencyField : public TFloatField {
public:
    explicit TCurrencyField(std::string name) : TFloatField(ftCurrency, std::move(name)) {}

protected:
    std::string GetAsString() const override;
    void SetAsStringValue(const std::string& v) override;
    void SetAsFloatValue(double v) override;
    double GetAsFloat() const override;
};

class TBCDField : public TField {
public:
    explicit TBCDField(std::string name, int size = 4) : TField(ftBCD, std::move(name), size)
    {
        Alignment = TFieldAlignment::taRightJustify;
    }
    bool Currency = false;

protected:
    std::string GetText(bool displayText) const override;
    void SetTextValue(const std::string& text) override;
    std::string GetAsString() const override;
    void SetAsStringValue(const std::string& v) override;
};

class TBooleanField : public TField {
public:
    explicit TBooleanField(std::string name) : TField(ftBoolean, std::move(name)) {}
    std::string DisplayValues;  // "True;False" when empty

protected:
    std::string GetAsString() const override;
    void SetAsStringValue(const std::string& v) override;
};

// Dates and times show with FormatDateTime(DisplayFormat); without one, and
// always when edited, in the short date format (date), the long time format
// (time) or both (date-time, the time left out at midnight).
class TDateTimeField : public TField {
public:
    explicit TDateTimeField(std::string name) : TField(ftDateTime, std::move(name)) {}

protected:
    TDateTimeField(TFieldType type, std::string name) : TField(type, std::move(name)) {}
    std::string GetText(bool displayText) const override;
    std::string GetAsString() const override;
    void SetAsStringValue(const std::string& v) override;
};

class TDateField : public TDateTimeField {
public:
    explicit TDateField(std::string name) : TDateTimeField(ftDate, std::move(name)) {}
};

class TTimeField : public TDateTimeField {
public:
    explicit TTimeField(std::string name) : TDateTimeField(ftTime, std::move(name)) {}
};

class TBlobField : public TField {
public:
    explicit TBlobField(std::string name, int size = 0) : TField(ftBlob, std::move(name), size) {}

protected:
    TBlobField(TFieldType type, std::string name, int size) : TField(type, std::move(name), size) {}
    std::string GetAsString() const override;
    void SetAsStringValue(const std::string& v) override;
};

class TMemoField : public TBlobField {
public:
    explicit TMemoField(std::string name, int size = 0, TFieldType type = ftMemo)
        : TBlobField(type, std::move(name), size)
    {}
};

class TGraphicField : public TBlobField {
public:
    explicit TGraphicField(std::string name, int size = 0) : TBlobField(ftGraphic, std::move(name), size) {}
};

// The field class of each type, as a family: these classes, or a program's
// own derived from them under the same names, for MakeFieldOf.
struct TLayerFieldClasses {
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
    using GraphicField = TGraphicField;
    using BlobField = TBlobField;
};

// A field object of the family's class that fits a type (an unknown type is a blob).
template <class Classes>
std::unique_ptr<TField> MakeFieldOf(TFieldType type, const std::string& name, int size)
{
    switch (type) {
        case ftString: return std::make_unique<typename Classes::StringField>(name, size);
        case ftSmallint: return std::make_unique<typename Classes::SmallintField>(name);
        case ftInteger: return std::make_unique<typename Classes::IntegerField>(name);
        case ftWord: return std::make_unique<typename Classes::WordField>(name);
        case ftAutoInc: return std::make_unique<typename Classes::AutoIncField>(name);
        case ftBoolean: return std::make_unique<typename Classes::BooleanField>(name);
        case ftFloat: return std::make_unique<typename Classes::FloatField>(name);
        case ftCurrency: return std::make_unique<typename Classes::CurrencyField>(name);
        case ftBCD: return std::make_unique<typename Classes::BCDField>(name, size);
        case ftDate: return std::make_unique<typename Classes::DateField>(name);
        case ftTime: return std::make_unique<typename Classes::TimeField>(name);
        case ftDateTime: return std::make_unique<typename Classes::DateTimeField>(name);
        case ftMemo: return std::make_unique<typename Classes::MemoField>(name, size);
        case ftFmtMemo: return std::make_unique<typename Classes::MemoField>(name, size, ftFmtMemo);
        case ftGraphic: return std::make_unique<typename Classes::GraphicField>(name, size);
        case ftBlob:
        case ftUnknown: break;
    }
    return std::make_unique<typename Classes::BlobField>(name, size);
}

// A field object of the class that fits a type (the default fields of an open table).
std::unique_ptr<TField> MakeField(TFieldType type, const std::string& name, int size);
// A program whose fields behave differently installs its own maker of default
// fields (classes derived from the ones above); an empty function restores ours.
using TFieldFactory = std::function<std::unique_ptr<TField>(TFieldType type, const std::string& name, int size)>;
void SetFieldFactory(TFieldFactory factory);
