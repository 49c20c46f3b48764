// Spec attributes: one formatting change in the user's terms (bold on, left
// indent 360 twips, drop capitals of three lines) that turns itself into the
// engine's spec entries, possibly depending on the spec it is applied to.
//   AppendTo(out, current) appends the member's entries to the value list;
//   Apply(target, current) appends to a fresh list and adds each entry,
//                          in order, to the target (a later entry of one tag
//                          wins); FALSE when there was nothing to add.
// The target is a change list the caller derives a new spec from. Every
// entry is appended with specSet and no handle unless said otherwise.
#pragma once

#include <cstdint>
#include <list>
#include <string>

#include "pagora/CT/SCSPECRC.h"
#include "pagora/Specmgr/SpecEntry.h"
#include "platform/gdi/WinDef.h"

// Entries in the order they were appended; one tag may occur more than once.
// AddTail copies the entry as scSpecEntry's assignment does (the handle
// gains a reference) and gives back the new last entry.
class CBSpecValueList {
public:
    scSpecEntry& AddTail(const scSpecEntry& entry) { return fEntries.emplace_back(entry); }
    scSpecEntry& AddTail(uint32_t tag, int32_t value) { return fEntries.emplace_back(tag, value); }
    bool IsEmpty() const { return fEntries.empty(); }
    size_t GetCount() const { return fEntries.size(); }
    const std::list<scSpecEntry>& Entries() const { return fEntries; }

private:
    std::list<scSpecEntry> fEntries;
};

class CBSpecAttr {
public:
    virtual ~CBSpecAttr() = 0;
    virtual void AppendTo(CBSpecValueList& out, TypeSpec current);
    BOOL Apply(scSpecEntryList& target, TypeSpec current);
};

// The current spec's full record, from "Times New Roman" at the default size
// when there is no spec.
scSpecRecord CurrentSpecRecord(const TypeSpec& current);
// A font name as spec entries carry it: the active document's stored copy, or
// with no document a copy that lives as long as the program.
const char* FindFontByName(const std::string& name);

// One value under one tag: appended only when not negative, always, or as
// 1 exactly when the value is 1 (else 0).
class CBValueAttr : public CBSpecAttr {
public:
    enum Rule { nonNegative, always, onlyOne };
    CBValueAttr(uint32_t tag, Rule rule, int32_t value) : m_value(value), m_tag(tag), m_rule(rule) {}
    void AppendTo(CBSpecValueList& out, TypeSpec current) override;
    int32_t m_value;

private:
    uint32_t m_tag;
    Rule m_rule;
};
struct CBIndentLeftAttr : CBValueAttr {
    explicit CBIndentLeftAttr(int32_t value) : CBValueAttr(SpecTag("llbi"), nonNegative, value) {}
};
struct CBIndentRightAttr : CBValueAttr {
    explicit CBIndentRightAttr(int32_t value) : CBValueAttr(SpecTag("lrbi"), nonNegative, value) {}
};
struct CBIndentFirstAttr : CBValueAttr {
    explicit CBIndentFirstAttr(int32_t value) : CBValueAttr(SpecTag("pind"), nonNegative, value) {}
};
struct CBColourAttr : CBValueAttr {
    explicit CBColourAttr(int32_t value) : CBValueAttr(SpecTag("gcol"), always, value) {}
};
struct CBSmallCapsAttr : CBValueAttr {
    explicit CBSmallCapsAttr(int32_t value) : CBValueAttr(SpecTag("gsca"), onlyOne, value) {}
};
struct CBAllCapsAttr : CBValueAttr {
    explicit CBAllCapsAttr(int32_t value) : CBValueAttr(SpecTag("gaca"), onlyOne, value) {}
};
// 0 left, 1 centred, 2 right, 3 justified; centred and right switch drop capitals off.
struct CBAlignAttr : CBSpecAttr {
    explicit CBAlignAttr(int32_t alignment) : m_alignment(alignment) {}
    void AppendTo(CBSpecValueList& out, TypeSpec current) override;
    int32_t m_alignment;
};
// Word spacing for a letter-spacing mode: 0 tight, 1 normal, 2 loose, -1 as
// the current spec's letter spacing leans.
struct CBWordSpacingAttr : CBSpecAttr {
    CBWordSpacingAttr(int32_t mode, int32_t size) : m_mode(mode), m_size(size) {}
    void AppendTo(CBSpecValueList& out, TypeSpec current) override;
    int32_t m_mode, m_size;
};
// Letter spacing: 0 tight, 1 normal, 2 loose; size 0 or below: the current spec's.
struct CBSpacingAttr : CBSpecAttr {
    CBSpacingAttr(int32_t mode, int32_t size) : m_mode(mode), m_size(size) {}
    void AppendTo(CBSpecValueList& out, TypeSpec current) override;
    int32_t m_mode, m_size;
};
// Raised or lowered text at 60 % of the size, shifted by a third of it.
struct CBScriptAttr : CBSpecAttr {
    CBScriptAttr(int32_t on, int32_t size, int32_t mode, double shift)
        : m_on(on),
          m_size(size),
          m_mode(mode),
          m_shift(shift)
    {}
    void AppendTo(CBSpecValueList& out, TypeSpec current) override;
    int32_t m_on, m_size, m_mode;
    double m_shift;
};
struct CBSubscriptAttr : CBScriptAttr {
    CBSubscriptAttr(int32_t on, int32_t size, int32_t mode) : CBScriptAttr(on, size, mode, -0.33) {}
};
struct CBSuperscriptAttr : CBScriptAttr {
    CBSuperscriptAttr(int32_t on, int32_t size, int32_t mode) : CBScriptAttr(on, size, mode, 0.33) {}
};
// Drop capitals of n lines (0: off) in the current spec's size, leading,
// font, colour and face (bold, italic, underline: 1 on, 0 off, -1 as the
// current face); switching them on switches bullets off.
struct CBDropCapAttr : CBSpecAttr {
    CBDropCapAttr(int32_t lines, const TypeSpec& current);
    void AppendTo(CBSpecValueList& out, TypeSpec current) override;
    int32_t m_lines, m_size, m_leading;
    std::string m_fontName;
    int32_t m_colour, m_bold, m_italic, m_underline;
};
// A bullet (0: none) in a font; a bullet switches drop capitals off.
struct CBBulletAttr : CBSpecAttr {
    CBBulletAttr(uint8_t character, std::string fontName) : m_character(character), m_fontName(std::move(fontName)) {}
    void AppendTo(CBSpecValueList& out, TypeSpec current) override;
    uint8_t m_character;
    std::string m_fontName;
};

// The members of the format dialogs.
struct CBFontFaceAttr : CBSpecAttr {
    explicit CBFontFaceAttr(std::string name) : m_name(std::move(name)) {}
    void AppendTo(CBSpecValueList& out, TypeSpec current) override;
    std::string m_name;
};
// Bold, italic, underline: 1 on, 0 off, -1 keep.
struct CBFontStyleAttr : CBSpecAttr {
    CBFontStyleAttr(int32_t bold, int32_t italic, int32_t underline)
        : m_bold(bold),
          m_italic(italic),
          m_underline(underline)
    {}
    void AppendTo(CBSpecValueList& out, TypeSpec current) override;
    int32_t m_bold, m_italic, m_underline;
};
// Size in twips; superscript, subscript and spacing mode -1: as the current spec has them.
struct CBSizeAttr : CBSpecAttr {
    CBSizeAttr(int32_t size, int32_t superscript, int32_t subscript, int32_t spacing)
        : m_size(size),
          m_superscript(superscript),
          m_subscript(subscript),
          m_spacing(spacing)
    {}
    void AppendTo(CBSpecValueList& out, TypeSpec current) override;
    int32_t m_size, m_superscript, m_subscript, m_spacing;
};
// Leading for a spacing mode: 0 single, 1 one and a half, 2 double, 3 custom
// (the extra leading). A size of 0 or below: the style spec's size, or the
// spec's own when it descends from no style.
struct CBLeadingAttr : CBSpecAttr {
    CBLeadingAttr(int32_t size, int32_t mode, int32_t extra) : m_size(size), m_mode(mode), m_extra(extra) {}
    void AppendTo(CBSpecValueList& out, TypeSpec current) override;
    int32_t m_size, m_mode, m_extra;
};
struct CBTextRotationAttr : CBValueAttr {
    explicit CBTextRotationAttr(int32_t value) : CBValueAttr(SpecTag("grot"), always, value) {}
};
