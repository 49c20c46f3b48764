#pragma once
// The field classes of the point-of-sale program (installed as the table
// layer's field factory by InstallPosFields):
//
// - the display and the edit text of a field are its string value;
// - a float field's text and rounding follow its kind, the field's Tag
//   (0..10 general form, 0 empty; -1..-4 and 11..14 amounts with " Kn";
//   -11..-14 amounts without; others "%n"; a 0 of a non-general kind shows
//   "- ");
// - 0, False and the empty text are not stored: they clear the field;
// - text typed into a float field is an expression (Izracunaj), into a date
//   field a free-form date (ProcitajDatum);
// - reading a text, integer, date or BCD field, or storing into any field, of
//   a table that is not in use first shows a notice naming the table and the
//   field, then takes the table back into use (AktivirajTablicuX).
//
// Midnight is stored as a time, not cleared.

#include "platform/db/Field.h"

#include <memory>
#include <string>

namespace brissa {

namespace pos {

// The text of a float value of a kind, and the value rounded as the kind stores it.
std::string TekstVrste(int kind, double value);
double ZaokruziZaVrstu(int kind, double value);

class TStringField : public ::TStringField {
public:
    using ::TStringField::TStringField;

protected:
    std::string GetText(bool) const override { return GetAsString(); }
    std::string GetAsString() const override;
    void SetAsStringValue(const std::string& v) override;
    std::int64_t GetAsInteger() const override;
    double GetAsFloat() const override;
    bool GetAsBoolean() const override;
    void SetAsIntegerValue(std::int64_t v) override;
    void SetAsFloatValue(double v) override;
    void SetAsDateTimeValue(TDateTime v) override;
    void BeforeStore() override;
};

template <class Base>
class TIntegerFieldOf : public Base {
public:
    using Base::Base;

protected:
    std::string GetText(bool) const override { return GetAsString(); }
    void SetTextValue(const std::string& text) override { SetAsStringValue(text); }
    std::string GetAsString() const override;
    std::int64_t GetAsInteger() const override;
    double GetAsFloat() const override;
    Variant GetValue() const override;
    void SetAsStringValue(const std::string& v) override;
    void SetAsIntegerValue(std::int64_t v) override;
    void SetAsFloatValue(double v) override;
    void SetVariantValue(const Variant& v) override;
    void BeforeStore() override;
};
using TIntegerField = TIntegerFieldOf<::TIntegerField>;
using TSmallintField = TIntegerFieldOf<::TSmallintField>;
using TWordField = TIntegerFieldOf<::TWordField>;
using TAutoIncField = TIntegerFieldOf<::TAutoIncField>;

template <class Base>
class TFloatFieldOf : public Base {
public:
    using Base::Base;

protected:
    std::string GetText(bool) const override { return GetAsString(); }
    void SetTextValue(const std::string& text) override { SetAsStringValue(text); }
    std::string GetAsString() const override;
    std::int64_t GetAsInteger() const override;
    void SetAsStringValue(const std::string& v) override;
    void SetAsFloatValue(double v) override;
    void SetAsIntegerValue(std::int64_t v) override;
    void SetVariantValue(const Variant& v) override;
    void BeforeStore() override;
};
using TFloatField = TFloatFieldOf<::TFloatField>;
using TCurrencyField = TFloatFieldOf<::TCurrencyField>;

class TBooleanField : public ::TBooleanField {
public:
    using ::TBooleanField::TBooleanField;

protected:
    void SetAsBooleanValue(bool v) override;
    Variant GetValue() const override;
    void SetVariantValue(const Variant& v) override;
    void BeforeStore() override;
};

template <class Base>
class TDateTimeFieldOf : public Base {
public:
    using Base::Base;

protected:
    std::string GetText(bool) const override { return GetAsString(); }
    void SetTextValue(const std::string& text) override { SetAsStringValue(text); }
    std::string GetAsString() const override;
    void SetAsStringValue(const std::string& v) override;
    TDateTime GetAsDateTime() const override;
    double GetAsFloat() const override;
    Variant GetValue() const override;
    void BeforeStore() override;
};
using TDateTimeField = TDateTimeFieldOf<::TDateTimeField>;
using TDateField = TDateTimeFieldOf<::TDateField>;
using TTimeField = TDateTimeFieldOf<::TTimeField>;

class TBCDField : public ::TBCDField {
public:
    using ::TBCDField::TBCDField;

protected:
    std::string GetText(bool) const override { return GetAsString(); }
    void SetTextValue(const std::string& text) override { SetAsStringValue(text); }
    std::string GetAsString() const override;
    std::int64_t GetAsInteger() const override;
    ::Currency GetAsCurrency() const override;
    Variant GetValue() const override;
    void SetAsCurrencyValue(::Currency v) override;
    void BeforeStore() override;
};

class TMemoField : public ::TMemoField {
public:
    using ::TMemoField::TMemoField;

protected:
    Variant GetValue() const override;
    void BeforeStore() override;
};

class TBlobField : public ::TBlobField {
public:
    using ::TBlobField::TBlobField;

protected:
    Variant GetValue() const override;
    void BeforeStore() override;
};

// The field of a type, of the classes above.
std::unique_ptr<::TField> MakePosField(TFieldType type, const std::string& name, int size);

}  // namespace pos

// Installs the classes above as the table layer's default fields.
void InstallPosFields();

}  // namespace brissa
