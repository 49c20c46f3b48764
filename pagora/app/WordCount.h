#pragma once
// Word Count: the words of the text tool's selection, or of the whole
// document (the header stories and the footer stories, which hold one text
// each, counted once each kind), shown in the Word Count dialog; with
// nothing to count the dialog is not shown.

class CBLayoutManager;
class CBPubDoc;
class CBTextTool;

// Every story's words, the first header story and the first footer story only.
int CountDocumentWords(CBLayoutManager& layout);
// The count shown; the tool given only while it edits text.
void CountWordsInDialog(CBPubDoc& document, CBTextTool* tool);
