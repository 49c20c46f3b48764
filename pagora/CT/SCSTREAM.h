// Operations on a whole stream (a chain of paragraphs named by any of
// them): copying, handing its text to the application's text object and
// back, and collecting the specs it uses.
#pragma once

#include "pagora/CT/SCAPI.h"
#include "pagora/CT/SCSPECRN.h"

class scContUnit;
class scAppText;
class scColumnInfoList;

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
// Applying a list collected from this stream (eAssertFailed for another
// stream's list, eBadArgument for an item naming no paragraph, both before
// anything changes). Every item with a spec gives its paragraph that spec:
// character lists from the item's offset up to the next item's offset (the
// paragraph's end when the next item names another paragraph), the lines of
// that range marked for redraw; paragraph lists as its paragraph spec. The
// stream is then composed from the earliest paragraph changed, in the column
// of the first such paragraph's first line (else the flow's), reporting to
// info, and the flow's selection finds its lines again.
void SCApplyCharSpecs(scContUnit& anyPara, const scSpecList& list, scColumnInfoList* info);
void SCApplyParaSpecs(scContUnit& anyPara, const scSpecList& list, scColumnInfoList* info);

class scGlobalHandle;
class scObject;

// How plain text in a memory block is encoded: code page 1252 (the
// clipboard's), or UTF-8, which carries every code the engine holds.
enum class scTextCoding { cp1252, utf8 };

// The plain text of a stream in a movable memory block, code page 1252
// (characters it has no byte for become '?') or UTF-8, paragraphs ended by
// line feeds (the last one only when asked), then one zero byte.
void SCStreamToHandle(const scContUnit& anyPara, scGlobalHandle& block, bool finalLineFeed,
                      scTextCoding coding = scTextCoding::cp1252);
// A new stream of the block's text up to its first zero byte (or its end),
// one paragraph per line, every paragraph in the spec.
scContUnit* SCStreamFromHandle(scGlobalHandle& block, const TypeSpec& spec, scTextCoding coding = scTextCoding::cp1252);

// --- the programming interface
// A column stands for its stream; any other class than a column or a
// paragraph gives eWrongClass; a column without text, eNothingToDo.
status SCObjectToHandle(scObject* object, scGlobalHandle* block, scTextCoding coding = scTextCoding::cp1252);
status SCObjectFromHandle(scContUnit*& stream, scGlobalHandle* block, const TypeSpec& spec,
                          scTextCoding coding = scTextCoding::cp1252);
status SCStreamCopy(const scContUnit* stream, scContUnit*& copy);  // copy is none on failure
status SCStreamExport(const scContUnit* stream, scAppText* text);
status SCStreamGetCharSpecs(const scContUnit* stream, scSpecList& list);
status SCStreamGetParaSpecs(const scContUnit* stream, scSpecList& list);
status SCStreamApplyCharSpecs(scContUnit* stream, const scSpecList& list, scColumnInfoList* redisplay);
status SCStreamApplyParaSpecs(scContUnit* stream, const scSpecList& list, scColumnInfoList* redisplay);
