// A second cashier for the tests of the real print server: prints jobs
// through the receipt-print link, each job its own print run.
//   brissa_print_client PORT LABEL JOBS LINES
// Job j (1..JOBS) is LINES lines "LABEL j k" (k = 1..LINES). Exit code 0 when
// every routine answered true.

#include <cstdio>
#include <cstdlib>
#include <string>

#include "brissa/components/ReceiptLink.h"

using namespace brissa;

int main(int argc, char** argv)
{
    if (argc != 5) return 2;
    const std::string port = argv[1], label = argv[2];
    const int jobs = std::atoi(argv[3]), lines = std::atoi(argv[4]);
    PopuniPortove();
    bool good = true;
    for (int j = 1; j <= jobs && good; ++j) {
        good = OtvoriIspis(port, true, false);
        for (int k = 1; k <= lines && good; ++k)
            good = IspisiRed(label + " " + std::to_string(j) + " " + std::to_string(k));
        good = ZatvoriIspis() && good;
    }
    if (!good) std::fprintf(stderr, "brissa_print_client %s: a print failed\n", label.c_str());
    return good ? 0 : 1;
}
