#pragma once
// The setup records a new document starts from, by kind, paper and
// orientation, and what the Document Setup dialog reads back out of a page
// size: the paper, the orientation and the printer's codes for them.
//
// Kinds: 0 Newsletters, 1 Brochures, 2 Reports, 3 Booklets, 4 Letters &
// Resumes, 5 Flyers, 6 Custom. Papers: 0 U.S. Letter, 1 U.S. Legal, 2 A4;
// orientations: 0 portrait, 1 landscape (width and height exchanged).
// Every entry has one margin on all four sides; header and footer start on
// page 1 where the kind has them (height above 0), else on none (0); the
// header, footer and rule switches start off.

#include "pagora/text/LayoutManager.h"

constexpr int kSetupKinds = 7, kCustomKind = 6;
constexpr int kLetterPaperIndex = 0, kLegalPaperIndex = 1, kA4PaperIndex = 2;
constexpr int kPortrait = 0, kLandscape = 1;
constexpr SIZE kA4Paper{11906, 16838};
// What the dialog accepts.
constexpr int kLeastPages = 1, kMostPages = 100, kLeastColumns = 1, kMostColumns = 4;

// The entry of a kind for a paper and orientation; a kind outside 0..6 takes
// the Newsletters entry with its kind reading 0.
CBSetupRecord DefaultSetupRecord(int kind, int paper, int orientation);
// What Document Setup opens on for a kind: U.S. Letter, portrait, except
// Brochures and Booklets, which start in landscape.
CBSetupRecord InitialSetupRecord(int kind);

// The size of a paper in an orientation, in twips.
SIZE PaperSize(int paper, int orientation);
// The paper a page size shows: 12240 wide (or high) is Letter with 15840 on
// the other side, else Legal; any other size is A4.
int PaperOfSize(LONG width, LONG height);
int OrientationOfSize(LONG width, LONG height);
// The printer's codes: paper 1 Letter, 5 Legal, 9 A4; orientation 1 portrait, 2 landscape.
short PrinterPaperCode(int paper);
short PrinterOrientationCode(int orientation);
