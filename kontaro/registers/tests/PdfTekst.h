#pragma once
// The tests' PDF reader lives in kontaro/common/testing; this name stays for the tests that include it here.
#include "kontaro/common/testing/PdfTekst.h"
