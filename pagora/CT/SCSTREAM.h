// Operations on a whole stream (a chain of paragraphs named by any of
// them): copying, handing its text to the application's text object and
// back, and collecting the specs it uses.
#pragma once

#include "pagora/CT/SCAPI.h"
#include "pagora/CT/SCSPECRN.h"

class scContUnit;
class scAppText;

// A copy of the whole stream (characters, spec runs, paragraph specs,
// indices); the copy's first paragraph. A failure deletes the partial copy.
scContUnit* SCCopyStream(const scContUnit& anyPara);
// Resets the text object, then hands it every paragraph: its spec, then
// each character with the spec it is set in.
void SCExportStream(const scContUnit& anyPara, scAppText& text);
// A new stream of the text object's paragraphs (numbered from 0, marked for
// measuring); none when it yields no paragraph.
scContUnit* SCImportStream(scAppText& text);
// Per paragraph from the first: its spec runs over the whole paragraph
// (character specs), or one item (index, -1, paragraph spec).
void SCCollectCharSpecs(const scContUnit& anyPara, scSpecList& list);
void SCCollectParaSpecs(const scContUnit& anyPara, scSpecList& list);

class scGlobalHandle;
class scObject;

// The plain text of a stream in a movable memory block, code page 1252
// (characters it has no byte for become '?'), paragraphs ended by line
// feeds (the last one only when asked), then one zero byte.
void SCStreamToHandle(const scContUnit& anyPara, scGlobalHandle& block, bool finalLineFeed);
// A new stream of the block's text up to its first zero byte (or its end),
// one paragraph per line, every paragraph in the spec.
scContUnit* SCStreamFromHandle(scGlobalHandle& block, const TypeSpec& spec);

// --- the programming interface
// A column stands for its stream; any other class than a column or a
// paragraph gives eWrongClass; a column without text, eNothingToDo.
status SCObjectToHandle(scObject* object, scGlobalHandle* block);
status SCObjectFromHandle(scContUnit*& stream, scGlobalHandle* block, const TypeSpec& spec);
status SCStreamCopy(const scContUnit* stream, scContUnit*& copy);   // copy is none on failure
status SCStreamExport(const scContUnit* stream, scAppText* text);
status SCStreamGetCharSpecs(const scContUnit* stream, scSpecList& list);
status SCStreamGetParaSpecs(const scContUnit* stream, scSpecList& list);
