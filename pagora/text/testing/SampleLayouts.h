// Layout records of real documents, for seed corpora and tests: three Letter
// pages of two linked columns with column rules, running headers and footers
// with the page number, a masthead, a box and a rectangle; one page with a
// story of its own and an empty text box, whole or stored with a damage that
// once crashed the program. The engine must be running, with an application
// that answers spec references (CBTextServices or one derived from it).
#pragma once

#include <string>

namespace text_testing {

enum class SampleDamage {
    none,
    linkedWithoutStory,  // the empty text box stored as linked, without a story
    childTwice,          // the page's child list names the empty box twice
};

std::string ThreePageLayoutRecord();
std::string OnePageLayoutRecord(SampleDamage damage = SampleDamage::none);

}  // namespace text_testing
