#pragma once
// What every format sample of the run shares (the font sample and the
// paragraph preview): a default style set, a spec manager with it applied,
// and the spec of predefined style 2, made at the first use and freed at exit.

#include "pagora/dialogs/FormatRecords.h"
#include "pagora/text/DocumentSpecManager.h"
#include "pagora/text/StyleSet.h"

struct CBSampleStyles {
    CBStyleSet styles;
    CBSpecManager specs;
    TypeSpec spec;
    CBSampleStyles();
};

CBSampleStyles& SharedSampleStyles();

// A sample's starting format: the face, size and colour given, tight
// spacing, and every switch mixed until the dialog sets it.
CBCharFormat SampleStartFormat(const char* face, int32_t size, int32_t colour);
