#pragma once
// Record-comparing spec attributes: they make a spec keep the values in which
// its current record R differs from a reference record A (none: every value
// differs), by appending the entries of the ordinary members for each group
// of fields: character, leading, paragraph, bullet, drop capitals, tabs. B is
// the record the spec is moving to; it gives the sizes and the leading where
// R has nothing to say. Spacing and leading are always restated.

#include "pagora/text/SpecAttr.h"

class CBSpecRecordAttr : public CBSpecAttr {
public:
    ~CBSpecRecordAttr() override = 0;
    virtual void CollectCharacter(CBSpecValueList& out, TypeSpec current, const scSpecRecord& r, const scSpecRecord* a,
                                  const scSpecRecord& b);
    virtual void CollectLeading(CBSpecValueList& out, TypeSpec current, const scSpecRecord& r, const scSpecRecord* a,
                                const scSpecRecord& b);
    virtual void CollectParagraph(CBSpecValueList& out, TypeSpec current, const scSpecRecord& r, const scSpecRecord* a,
                                  const scSpecRecord& b);
    virtual void CollectBullet(CBSpecValueList& out, TypeSpec current, const scSpecRecord& r, const scSpecRecord* a,
                               const scSpecRecord& b);
    virtual void CollectDropCap(CBSpecValueList& out, TypeSpec current, const scSpecRecord& r, const scSpecRecord* a,
                                const scSpecRecord& b);
    virtual void CollectTabs(CBSpecValueList& out, TypeSpec current, const scSpecRecord& r, const scSpecRecord* a,
                             const scSpecRecord& b);
};

// A style changed from the old record to the new one: the spec keeps what it
// did not take from the old style.
class CBStyleChangeAttr : public CBSpecRecordAttr {
public:
    CBStyleChangeAttr(const scSpecRecord& oldRecord, const scSpecRecord& newRecord) : m_old(oldRecord), m_new(newRecord)
    {}
    void AppendTo(CBSpecValueList& out, TypeSpec current) override;

    scSpecRecord m_old;
    scSpecRecord m_new;
};

// Characters moving onto a new style keep their character settings and
// their leading (each when switched on) where they differed from their old style.
class CBCharCarryOverAttr : public CBSpecRecordAttr {
public:
    CBCharCarryOverAttr(TypeSpec newSpec, DWORD character, DWORD leading)
        : m_newSpec(std::move(newSpec)),
          m_character(character),
          m_leading(leading)
    {}
    void AppendTo(CBSpecValueList& out, TypeSpec current) override;

    TypeSpec m_newSpec;
    DWORD m_character;
    DWORD m_leading;
};

// Paragraphs moving onto a new style keep their indents and alignment,
// bullets, tabs and drop capitals (each group when switched on) where they
// differed from their old style.
class CBStyleGroupsAttr : public CBSpecRecordAttr {
public:
    CBStyleGroupsAttr(TypeSpec newSpec, DWORD paragraph, DWORD bullet, DWORD tabs, DWORD dropCap)
        : m_newSpec(std::move(newSpec)),
          m_paragraph(paragraph),
          m_bullet(bullet),
          m_tabs(tabs),
          m_dropCap(dropCap)
    {}
    void AppendTo(CBSpecValueList& out, TypeSpec current) override;

    TypeSpec m_newSpec;
    DWORD m_paragraph, m_bullet, m_tabs, m_dropCap;
};

// An integer rectangle with inclusive edges (the rulers').
struct CBIntRect {
    int32_t left = 0, top = 0, right = 0, bottom = 0;
    const CBIntRect& AsRect() const { return *this; }
    int32_t Width() const { return right - left + 1; }
    int32_t Height() const { return bottom - top + 1; }
};
