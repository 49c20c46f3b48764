#pragma once
// CString: the class library's string with the methods the layout program
// uses, over a std::string holding UTF-8. Positions and lengths are bytes, as
// they were bytes of the 8-bit code page before. In an archive a CString is
// stored in code page 1252 (see Archive.h).

#include <cstdarg>
#include <string>
#include <string_view>

class CString {
public:
    CString() = default;
    CString(const char* text) : s_(text ? text : "") {}
    CString(const char* text, int length) : s_(text ? std::string(text, length > 0 ? length : 0) : std::string()) {}
    CString(std::string text) : s_(std::move(text)) {}
    CString(std::string_view text) : s_(text) {}
    CString(char ch, int repeat = 1) : s_(repeat > 0 ? repeat : 0, ch) {}

    int GetLength() const { return static_cast<int>(s_.size()); }
    bool IsEmpty() const { return s_.empty(); }
    void Empty() { s_.clear(); }
    char GetAt(int index) const { return s_.at(static_cast<std::size_t>(index)); }
    void SetAt(int index, char ch) { s_.at(static_cast<std::size_t>(index)) = ch; }
    char operator[](int index) const { return GetAt(index); }

    operator const char*() const { return s_.c_str(); }
    const std::string& str() const { return s_; }
    std::string& str() { return s_; }

    CString& operator=(const char* text)
    {
        s_ = text ? text : "";
        return *this;
    }
    CString& operator=(char ch)
    {
        s_.assign(1, ch);
        return *this;
    }
    CString& operator+=(const CString& other)
    {
        s_ += other.s_;
        return *this;
    }
    CString& operator+=(const char* text)
    {
        if (text) s_ += text;
        return *this;
    }
    CString& operator+=(char ch)
    {
        s_ += ch;
        return *this;
    }

    int Compare(const char* other) const;
    int CompareNoCase(const char* other) const;  // a..z folded to A..Z

    CString Mid(int first) const;
    CString Mid(int first, int count) const;
    CString Left(int count) const;
    CString Right(int count) const;

    void MakeUpper();  // the letters a..z only
    void MakeLower();
    void MakeReverse();
    void TrimLeft();  // blanks, tabs and line ends
    void TrimRight();

    int Find(char ch, int start = 0) const;
    int Find(const char* sub, int start = 0) const;
    int ReverseFind(char ch) const;
    int Replace(const char* oldText, const char* newText);
    int Replace(char oldCh, char newCh);
    int Remove(char ch);
    int Insert(int index, const char* text);
    int Delete(int index, int count = 1);

    void Format(const char* format, ...) __attribute__((format(printf, 2, 3)));
    void FormatV(const char* format, va_list args);

    // A writable buffer of at least minLength characters; ReleaseBuffer ends it at
    // newLength, or at the first NUL when newLength is -1.
    char* GetBuffer(int minLength);
    char* GetBufferSetLength(int length);
    void ReleaseBuffer(int newLength = -1);

    friend CString operator+(const CString& a, const CString& b) { return CString(a.s_ + b.s_); }
    friend CString operator+(const CString& a, const char* b) { return CString(a.s_ + (b ? b : "")); }
    friend CString operator+(const char* a, const CString& b) { return CString((a ? a : "") + b.s_); }
    friend CString operator+(const CString& a, char b) { return CString(a.s_ + b); }
    friend CString operator+(char a, const CString& b) { return CString(a + b.s_); }

    friend bool operator==(const CString& a, const CString& b) { return a.s_ == b.s_; }
    friend bool operator==(const CString& a, const char* b) { return a.Compare(b) == 0; }
    friend bool operator==(const char* a, const CString& b) { return b.Compare(a) == 0; }
    friend bool operator!=(const CString& a, const CString& b) { return !(a == b); }
    friend bool operator!=(const CString& a, const char* b) { return !(a == b); }
    friend bool operator!=(const char* a, const CString& b) { return !(a == b); }
    friend bool operator<(const CString& a, const CString& b) { return a.s_ < b.s_; }
    friend bool operator>(const CString& a, const CString& b) { return a.s_ > b.s_; }
    friend bool operator<=(const CString& a, const CString& b) { return a.s_ <= b.s_; }
    friend bool operator>=(const CString& a, const CString& b) { return a.s_ >= b.s_; }

private:
    std::string s_;
};
