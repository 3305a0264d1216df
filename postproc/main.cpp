#include "run.h"

#include <csignal>

int main()
{
    // Past a file-size limit a write must fail and be reported, not end the run silently.
    std::signal(SIGXFSZ, SIG_IGN);
    vestrin::RunPostProcessor();
}
