#pragma once
// The text of copied text boxes in group data. A text box's clone carries no
// story, so after the object list the group data holds the stories of the
// copied boxes: a mark, their count, and for each the ids of its boxes in the
// list in chain order and its whole text as the text clipboard's private data
// (spec manager, then story). A reader of the list alone stops before it.
//
// Read as untrusted: every count and length is checked against the block and
// the list read, a box belongs to one story at most and must be a text box of
// the list, and text that does not read back whole refuses the whole block.
// Pasted boxes get a new story each (a story runs through one chain of
// boxes, so a copy never shares the copied text): the text moved onto the
// document's styles of the same numbers, flowing through the pasted boxes in
// the copied order. Duplicate gives its copies their text the same way, the
// clipboard left out.

#include "pagora/layout/BObject.h"
#include "pagora/text/DocumentSpecManager.h"
#include "pagora/text/Story.h"

#include <cstddef>
#include <map>
#include <memory>
#include <string>
#include <vector>

class CArchive;
class CBLayoutManager;
class CBLayoutObject;
class CBObList;

// A story as the group data carries it.
struct CBGroupStory {
    std::vector<DWORD> boxes;  // ids in chain order
    std::string text;          // the text clipboard's private data
};

// A story as read back: its text in specs of its own until pasted.
struct CBReadStory {
    std::vector<DWORD> boxes;
    std::unique_ptr<CBSpecManager> specs = std::make_unique<CBSpecManager>();
    std::unique_ptr<CBStory> story = std::make_unique<CBStory>();
};

// The stories of the given text boxes (others are passed over), with the
// boxes' own ids in chain order; a story whose text cannot be stored is left
// out (its boxes paste empty).
std::vector<CBGroupStory> StoriesOfBoxes(CBLayoutManager& layout, const std::vector<CBLayoutObject*>& objects);

// Writes the stories after the list; nothing without any.
void WriteGroupStories(CArchive& ar, const std::vector<CBGroupStory>& stories);
// Reads what follows the list of `objects` in a block of `size` bytes: the
// stories, or none when the mark does not follow the list. Throws an archive error when
// they are damaged or name a box the list does not hold as its own.
void ReadGroupStories(CArchive& ar, std::size_t size, CBObList& objects, std::vector<CBReadStory>& out);

// Gives the pasted boxes their text: for each read story, a new story of the
// document through the boxes pasted from its boxes (`pasted` maps a read id
// to its copy), in order. Answers the new stories' ids and their boxes.
std::vector<std::pair<DWORD, std::vector<DWORD>>> PasteStories(CBLayoutManager& layout,
                                                               std::vector<CBReadStory>& stories,
                                                               const std::map<DWORD, CBLayoutObject*>& pasted);

// Gives the copies of text boxes (`copies` maps a source box's id to its
// copy) the text of the sources' stories as a paste of them would: stored and
// read back, then pasted. Answers the new stories' ids and their boxes.
std::vector<std::pair<DWORD, std::vector<DWORD>>> CopyStories(CBLayoutManager& layout,
                                                              const std::vector<CBLayoutObject*>& sources,
                                                              const std::map<DWORD, CBLayoutObject*>& copies);
