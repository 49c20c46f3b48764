// Word iterators: scWordIterator walks the paragraphs of a stream or of a
// selection's range; scParaWordIterator walks the space-delimited words of
// one paragraph and reads or replaces the current word. Both keep their
// place as selections and never recompose: the application reformats after
// it has changed words. SCReplaceText is the paragraph operation they and
// the stream search replace text with.
#pragma once

#include <cstdint>
#include <string>

#include "pagora/CT/SCSELECT.h"

class scContUnit;
class scParaWordIterator;

// Replaces [start, end) of a paragraph by text; end becomes the end of the
// new text. Same length: only the codes and the advances near them change.
int SCReplaceText(scContUnit& para, const std::u16string& text, int32_t start, int32_t& end);

class scWordIterator {
public:
    explicit scWordIterator(scContUnit* stream);        // a stream: no range
    explicit scWordIterator(const scSelection& range);  // the range of a selection
    virtual ~scWordIterator() = default;
    scWordIterator(const scWordIterator&) = delete;
    scWordIterator& operator=(const scWordIterator&) = delete;

    virtual void Reset();
    // A word iterator over the current paragraph (the caller owns it); false without one.
    virtual bool NewParaIterator(scParaWordIterator*& out);
    // The next paragraph's number, -1 when the walk is over.
    virtual int32_t NextPara();
    virtual void GetRange(scTextLocation& mark, scTextLocation& point) const;

    scContUnit* Current() const { return fCurrent; }

private:
    scContUnit* fStream = nullptr;
    scContUnit* fCurrent = nullptr;
    scSelection fRange;
};

class scParaWordIterator {
public:
    // range: the word iterator's range (not owned; none for a stream walk)
    scParaWordIterator(scSelection* range, scContUnit* para, int32_t startBound, int32_t endBound);
    virtual ~scParaWordIterator() = default;
    scParaWordIterator(const scParaWordIterator&) = delete;
    scParaWordIterator& operator=(const scParaWordIterator&) = delete;

    virtual void First();
    virtual bool SelectPara(scSelection& out) const;
    virtual void GetSelection(scSelection& out) const { out = fWord; }
    // The word's length when it fits in capacity codes (copied into buffer),
    // -(its length) when it does not, 0 for no word.
    virtual int32_t GetWord(char16_t* buffer, int32_t capacity) const;
    virtual int ReplaceWord(const std::u16string& text);
    virtual bool Next();

    int32_t EndBound() const { return fEndBound; }

private:
    scSelection* fRange;
    scContUnit* fPara;
    scSelection fWord;
    int32_t fStartBound;
    int32_t fEndBound;
};

status NewStreamWordIterator(scContUnit* para, scWordIterator*& out);
status NewSelectionWordIterator(const scSelection* sel, scWordIterator*& out);
