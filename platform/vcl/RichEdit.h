#pragma once
// The rich edit: formatted text of paragraphs (alignment, indents) and
// characters (font name, size, style, colour), read and written as RTF.
//
// Positions (SelStart, SelLength) count characters, a paragraph break as one,
// as the rich edit control counts them; Text joins the paragraphs with CR LF.
// Lines are the paragraphs. Lines().LoadFromFile/SaveToFile read and write
// RTF unless PlainText is set (a file that is not RTF is read as plain text).

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/base/CodePage.h"
#include "platform/vcl/Graphics.h"
#include "platform/vcl/StdCtrls.h"

namespace vcl::rtf {
struct Document;
struct CharFormat;
struct ParaFormat;
}  // namespace vcl::rtf

class TRichEdit;

// The character format of the selection (SelAttributes) or of text typed
// into an empty edit (DefAttributes). Setting a value formats the selection;
// with nothing selected it formats what is typed next.
class TTextAttributes {
public:
    std::string Name() const;
    void SetName(const std::string& name);
    int Size() const;  // points
    void SetSize(int points);
    unsigned Style() const;  // TFontStyle bits
    void SetStyle(unsigned style);
    TColor Color() const;
    void SetColor(TColor color);
    void Assign(const TFont& font);

private:
    friend class TRichEdit;
    TTextAttributes(TRichEdit& edit, bool selection) : edit_(edit), selection_(selection) {}
    TRichEdit& edit_;
    bool selection_;
};

// The paragraph format of the paragraphs the selection touches. Indents in
// pixels: FirstIndent from the left margin to the first line, LeftIndent
// from the first line to the other lines, RightIndent from the right margin.
class TParaAttributes {
public:
    TAlignment Alignment() const;
    void SetAlignment(TAlignment alignment);
    bool Justified() const;  // read from RTF (\qj) and kept
    int FirstIndent() const;
    void SetFirstIndent(int pixels);
    int LeftIndent() const;
    void SetLeftIndent(int pixels);
    int RightIndent() const;
    void SetRightIndent(int pixels);

private:
    friend class TRichEdit;
    explicit TParaAttributes(TRichEdit& edit) : edit_(edit) {}
    TRichEdit& edit_;
};

// The paragraphs as lines of text.
class TRichEditStrings {
public:
    int Count() const;
    std::string Strings(int index) const;
    std::string operator[](int index) const { return Strings(index); }
    void SetString(int index, const std::string& text);
    int Add(const std::string& text);
    void Insert(int index, const std::string& text);
    void Delete(int index);
    void Clear();
    // Each line followed by CR LF; SetText splits at CR LF, LF or CR.
    std::string Text() const;
    void SetText(std::string_view text);
    // RTF, or plain text when the edit's PlainText is set. Raise EInOutError
    // when the file cannot be read or written.
    void LoadFromFile(const std::string& path);
    void SaveToFile(const std::string& path) const;

private:
    friend class TRichEdit;
    explicit TRichEditStrings(TRichEdit& edit) : edit_(edit) {}
    TRichEdit& edit_;
};

class TRichEdit : public TCustomControl {
public:
    explicit TRichEdit(TComponent* AOwner);
    ~TRichEdit() override;

    TRichEditStrings& Lines() { return lines_; }
    const TRichEditStrings& Lines() const { return lines_; }
    std::string GetText() const override;
    void SetText(const std::string& text) override;
    void Clear();

    // The whole content as RTF, and replacing it from RTF (text that is not
    // RTF is taken as plain text).
    std::string Rtf() const;
    void SetRtf(std::string_view rtf);
    // The code page RTF is written in (\ansicpg) and plain text files are
    // read and written in.
    CodePage RtfCodePage = CodePage::Cp1250;
    bool PlainText = false;

    int SelStart() const { return selStart_; }
    void SetSelStart(int start);
    int SelLength() const { return selLength_; }
    void SetSelLength(int length);
    std::string SelText() const;
    // Replaces the selection (typed in the format of the text before it).
    void SetSelText(const std::string& text);
    void SelectAll();
    int TextLength() const;  // in positions

    TTextAttributes& SelAttributes() { return selAttributes_; }
    TTextAttributes& DefAttributes() { return defAttributes_; }
    TParaAttributes& Paragraph() { return paragraph_; }

    bool ReadOnly = false;
    bool WantReturns = true;
    bool WantTabs = false;
    bool WordWrap = true;
    bool Modified = false;
    TNotifyEvent OnChange;
    TNotifyEvent OnSelectionChange;

    bool PaintsItself() const override { return true; }
    void Paint(TCanvas& canvas) override;

    // The content itself, for the layout and the data-aware rich edit.
    const vcl::rtf::Document& Content() const { return *doc_; }
    void SetContent(const vcl::rtf::Document& document);

protected:
    bool WantsKey(WORD key, TShiftState shift) const override;
    // Every letter typed belongs to the text, as in any edit: none presses
    // the button whose caption underlines it.
    bool WantsCharacter(TChar) const override { return true; }
    void DefaultKeyDown(WORD key, TShiftState shift) override;
    void DefaultChar(TChar key) override;
    virtual void Change();

private:
    friend class TTextAttributes;
    friend class TParaAttributes;
    friend class TRichEditStrings;
    struct Place {
        std::size_t paragraph = 0, offset = 0;
    };
    Place Locate(int position) const;
    int PositionOf(std::size_t paragraph) const;
    vcl::rtf::CharFormat FormatAt(int position) const;
    vcl::rtf::CharFormat TypingFormat() const;
    vcl::rtf::CharFormat SelFormat() const;
    void Replace(int start, int length, std::u32string_view text, const vcl::rtf::CharFormat& format);
    void FormatSelection(const std::function<void(vcl::rtf::CharFormat&)>& change);
    void FormatParagraphs(const std::function<void(vcl::rtf::ParaFormat&)>& change);
    void ContentChanged();
    void Select(int start, int length);

    std::unique_ptr<vcl::rtf::Document> doc_;
    std::unique_ptr<vcl::rtf::CharFormat> defaultFormat_;
    std::unique_ptr<vcl::rtf::CharFormat> insertFormat_;  // set by SelAttributes with nothing selected
    int selStart_ = 0, selLength_ = 0;
    TRichEditStrings lines_{*this};
    TTextAttributes selAttributes_{*this, true};
    TTextAttributes defAttributes_{*this, false};
    TParaAttributes paragraph_{*this};
};

// Drawing rich text, for report bands and the control itself. The content is
// laid out in lines within `width` logical units of the DC (in its mapping
// mode; device pixels in MM_TEXT), words wrapped at spaces, fonts sized for
// the DC's resolution. Measure returns the height the content takes (in
// logical units, positive); Draw draws it with its top-left at (x, y), lines
// going down the page in any mapping mode, and returns the same height.
int MeasureRichText(HDC dc, const TRichEdit& edit, int width);
int DrawRichText(HDC dc, const TRichEdit& edit, int x, int y, int width);
int MeasureRichText(HDC dc, const vcl::rtf::Document& content, int width);
int DrawRichText(HDC dc, const vcl::rtf::Document& content, int x, int y, int width);
