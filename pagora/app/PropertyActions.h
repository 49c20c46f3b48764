#pragma once
// The undo steps of an object's colours, and the colour words they set:
// - CBColorAction: the object colour before and after (a line's colour, an
//   art box's, a rectangle's with its frame, a box's fill word).
// - CBFrameColorAction: the frame colour before and after.
// - CBBehindColorAction: the colour behind the object before and after, -1
//   for none (transparent); the text of the page flows anew around it.
// - CBTextWrapAction: a text box's wrap mode and spacing before and after;
//   the box's text flows anew around the graphics of its page.
// - CBPositionAction: an object's rectangle before and after (Object
//   Position), set through the layout manager on the object's page.
// Each finds its object by id and redraws it (hint 5); an object that is gone
// answers FALSE. The colour steps carry the texts "&Undo Color" / "&Redo
// Color".

#include "pagora/app/TextActions.h"  // the Color texts, which text colouring shares
#include "pagora/layout/UndoAction.h"
#include "platform/gdi/WinDef.h"

class CBLayoutObject;

#include "platform/mfc/Geometry.h"

constexpr UINT IDS_UNDO_FRAME = 2014, IDS_REDO_FRAME = 2015, IDS_UNDO_POSITION = 2016, IDS_REDO_POSITION = 2017,
               IDS_UNDO_TEXT_WRAP = 2097, IDS_REDO_TEXT_WRAP = 2098;
// The Color Palette's captions for the colour commands.
constexpr UINT IDS_COLOR_TEXT = 400, IDS_COLOR_OBJECT = 401, IDS_COLOR_FRAME = 402, IDS_COLOR_BACKGROUND = 403;

// These actions' texts and the colour captions.
void RegisterPropertyActionStrings();

// The object colour by the object's kind: a line's, an art box's, a
// rectangle's (its frame colour with it) or a box's own colour word. Setting
// answers FALSE for any other kind; reading gives -1 for it.
BOOL SetObjectColor(CBLayoutObject& object, COLORREF colour);
COLORREF GetObjectColor(CBLayoutObject& object);
// The frame colour of an object of the box group, else -1.
COLORREF GetObjectFrameColor(CBLayoutObject& object);
// The colour behind the object, -1 while it is transparent.
COLORREF GetObjectBehindColor(CBLayoutObject& object);
// Sets the colour behind (-1: transparent), then the page flows its text anew
// in the object's rectangle and rebuilds its region; the old colour.
COLORREF SetObjectBehindColor(CBActiveDocument* document, CBLayoutObject& object, COLORREF colour);

class CBColorAction : public CBSettingUndoAction<COLORREF> {
public:
    CBColorAction(DWORD objectId, COLORREF before, COLORREF after);

protected:
    BOOL Apply(CBActiveDocument* document, const COLORREF& colour) override;
};

class CBFrameColorAction : public CBSettingUndoAction<COLORREF> {
public:
    CBFrameColorAction(DWORD objectId, COLORREF before, COLORREF after);

protected:
    BOOL Apply(CBActiveDocument* document, const COLORREF& colour) override;
};

class CBBehindColorAction : public CBSettingUndoAction<COLORREF> {
public:
    CBBehindColorAction(DWORD objectId, COLORREF before, COLORREF after);

protected:
    BOOL Apply(CBActiveDocument* document, const COLORREF& colour) override;
};

struct CBWrapSetting {
    int mode = 1;     // 0 around the borders, 1 around the outlines, 2 none
    int spacing = 1;  // the room left, 0 to 2
    bool operator==(const CBWrapSetting&) const = default;
};

class CBTextWrapAction : public CBSettingUndoAction<CBWrapSetting> {
public:
    CBTextWrapAction(DWORD objectId, CBWrapSetting before, CBWrapSetting after);

protected:
    BOOL Apply(CBActiveDocument* document, const CBWrapSetting& wrap) override;
};

class CBPositionAction : public CBSettingUndoAction<CRect> {
public:
    CBPositionAction(DWORD objectId, const CRect& before, const CRect& after);

protected:
    BOOL Apply(CBActiveDocument* document, const CRect& rect) override;
};
