// The program's user messages by number (its string table), and the texts of the messages that do
// not come from the table.
#include "ritmex/Texts.h"

namespace ritmex {

// Holds the user messages in one table of number and text pairs, and looks a message up by its
// number. Other code refers to the messages by bare number: the status help tables use numbers
// from 20 to 66, and StepBack reports 52, so renumbering an entry means changing those places too.
// The numbers have gaps, such as 3, 8 and 22, and therefore are not positions in the table. Texts
// containing %s are templates, returned with the marker still in them, so the caller has to fill
// in the file or path.
const std::vector<std::pair<int, const char*>>& StringTable()
{
    // Built on the first call and kept until the program ends, so the table is ready even when
    // another file's static initialisation asks for it. The texts are string literals, which
    // nobody has to free.
    static const std::vector<std::pair<int, const char*>> table = {
        {1, "Sorry, incorrect input. (format ex: MAY 8 1969)"},
        {2, "There's no such date !"},
        {4, "WARNING !  Zero day vicinity "},
        {5, "WARNING ! Critical day vicinity"},
        {6, "Very high level !"},
        {7, "WARNING ! Very low level !"},
        {9, "Date of birth must be earlier \nor equal than the report date"},
        {10, "Report date must be later \nor equal than the date of birth"},
        {11, "Date of birth must be earlier or equal the actual date"},
        {12, "Active phase (increasing)"},
        {13, "Active phase (decreasing)"},
        {14, "Passive phase (decreasing)"},
        {15, "Passive phase (increasing)"},
        {16, "You must enter name"},
        {17, "To many persons in base !"},
        {18, "This name already exists in base"},
        {19, "Database is empty"},
        {20, "Creating, removing, editing users database"},
        {21, "Ritmex configuration setup"},
        {23, "Prints the current cycles"},
        {24, "Quits Ritmex"},
        {25, "Allows user to enter his date of birth"},
        {26, "Allows to pick the date of birth from a database"},
        {27, "Date of birth for the first person (Compatibility)"},
        {28, "Date of birth for the first person from a database (Compatibility)"},
        {29, "Date of birth for the second person (Compatibility)"},
        {30, "Date of birth for the second person from a database (Compatibility)"},
        {31, "Sets the report date for today"},
        {32, "Allows to enter the report date"},
        {33, "Report about biorhythms"},
        {34, "Toggles drawing of the Physical cycle"},
        {35, "Toggles drawing of the Emotional cycle"},
        {36, "Toggles drawing of the Intellectual cycle"},
        {37, "Toggles drawing of the Intuitional cycle"},
        {38, "Draws all cycles"},
        {39, "Displays cycles for the previous month"},
        {40, "Displays cycles for the next month"},
        {41, "Report showing compatibility between biorythms  for two persons"},
        {42, "Displays compatibility bar chart"},
        {43, "Displays the Pysical cycles for two people"},
        {44, "Displays the Emotional cycles for two people"},
        {45, "Displays the Intuitional cycles for two people"},
        {46, "Displays the Intellectual cycles for two people"},
        {47, "Displays Help contents"},
        {48, "Displays function keys assignments"},
        {49, "Search for a keyword in the helpfile"},
        {50, "Displays the program information"},
        {51, "Date must be later than: DEC 31 1599"},
        {52, "Cannot display months before the date of birth !"},
        {54, "Very low"},
        {55, "Low"},
        {56, "Medium"},
        {57, "High"},
        {58, "Very high"},
        {59, "Allows to enter copmatibility month to display two cycles"},
        {60, "Incorrect month!"},
        {61, "Date must be later than DEC 1599 !"},
        {62, "Compatibility month must be later than the dates\n of birth of both person 1 and 2 !"},
        {64, "Copies the current plots to Clipboard"},
        {65, "The list of 'Bad days' within 5 years from the report date"},
        {66, "The list fo 'Good days' within 5 years from the report date"},
        {kTextSaveFailed, "Could not save the persons base (%s).\nThe file ritmex.dat was left as it was."},
        {kTextReservedName, "This name is reserved, please choose another"},
        {kTextBadStoredDate, "The date of birth of this person is not valid; correct it with File, Edit Base"},
        {kTextSettingsNotSaved, "Could not save the configuration to %s."},
        {kTextNameNotStorable, "A name has at most 20 letters of Western European alphabets"},
    };
    // Returned by reference, so repeated lookups do not copy the table, and callers may hold on to
    // the reference.
    return table;
}

// Returns a copy as a std::string, so the caller can change it or fill it in without touching the
// table.
std::string Text(int id)
{
    // A plain search from the start: it needs no sorted order, and if a number were entered twice
    // the first entry would win. The ids from 200 up are found the same way as the small ones.
    for (const auto& [number, text] : StringTable())
        if (number == id) return text;
    // Reached for a number in one of the gaps: Text(3) gives an empty string, not an error, so a
    // mistyped number shows up only as a blank message.
    return {};
}

}  // namespace ritmex
