#pragma once
// A chart printed on a page of its own (TeeChart's PrintLandscape): the
// program's printer (Printer(), a printer of the print system or a PDF file)
// turns to landscape for this one document, the chart fills the page inside
// a margin, and the printer's orientation is what it was afterwards, also
// when printing fails (the error is raised on: EPrinter).

#include "platform/chart/Chart.h"

#include <string>

namespace chart {

// `title` names the document in the print queue.
void PrintLandscape(TChart& chart, const std::string& title);

}  // namespace chart
