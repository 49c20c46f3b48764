#pragma once
// Text between UTF-8 and the encoding a dictionary file names ("UTF-8",
// "ISO8859-2", "microsoft-cp1250", ...), on the C library's iconv.

#include <optional>
#include <string>
#include <string_view>

class DictionaryEncoding {
public:
    // An encoding the converter does not know behaves as UTF-8 that
    // converts nothing outside ASCII (IsKnown() false).
    explicit DictionaryEncoding(std::string_view name);
    ~DictionaryEncoding();
    DictionaryEncoding(const DictionaryEncoding&) = delete;
    DictionaryEncoding& operator=(const DictionaryEncoding&) = delete;

    bool IsKnown() const { return fKnown; }
    bool IsUtf8() const { return fUtf8; }
    // None when a character has no place in the encoding.
    std::optional<std::string> FromUtf8(std::string_view utf8) const;
    // None when the bytes are not text of the encoding.
    std::optional<std::string> ToUtf8(std::string_view bytes) const;

private:
    bool fKnown = false;
    bool fUtf8 = false;
    void* fTo = nullptr;    // iconv_t UTF-8 -> encoding
    void* fFrom = nullptr;  // iconv_t encoding -> UTF-8
};
