// Watchdog: a SIGALRM that ends a hung test process.
#include "support/Watchdog.h"

#include <signal.h>
#include <unistd.h>

namespace testwatchdog {

void arm(unsigned seconds)
{
    signal(SIGALRM, SIG_DFL);
    alarm(seconds);
}

void disarm()
{
    alarm(0);
}

}  // namespace testwatchdog
