#pragma once
// The road from a chosen kind to a fresh layout: Document Setup for the kind,
// and on OK the document laid out from its setup record in the default style
// set, untitled and unmodified, as New leaves every new document.
//
// The default style set is the file named by the "StyleSet" preference ("Daily
// News" when empty) with ".ss", in the style-set folder; when it does not load
// and the preference names another set, "Daily News.ss" is tried; when that
// fails too the layout keeps the built-in styles.

#include "platform/win/WinTypes.h"

#include <memory>
#include <string>

class CBPubDoc;
class CBStyleSet;

// Kinds 0-6 as Document Setup names them; another kind opens on Newsletters.
// FALSE when the user cancelled (the document is left as it was).
BOOL RunDocumentSetupRoad(CBPubDoc& document, int kind);

// The style set a fresh layout gets for the preference; null when none loads.
std::unique_ptr<CBStyleSet> LoadDefaultStyleSet(const std::string& preference);
