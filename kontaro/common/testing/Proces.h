#pragma once
// A second program started by a test, with its standard input and output on pipes.

#include "platform/testing/ChildProcess.h"

namespace kontaro {

class Proces : public ChildProcess {
public:
    using ChildProcess::ChildProcess;
    // The next line the program writes (without the line break); empty at its end.
    std::string Red() { return ReadLine(); }
    // Closes its standard input (the helper then ends) and waits for the exit code.
    int Zavrsi() { return Finish(); }
};

}  // namespace kontaro
