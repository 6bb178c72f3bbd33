// Watchdog: ends a test process that hangs with SIGALRM instead of letting it stall the suite.
#pragma once

namespace testwatchdog {

// Arms SIGALRM with its default action (ending the process) to fire after
// `seconds`; a disposition inherited from the parent, such as "ignored", is
// replaced. The alarm survives exec, so a child can arm it for the program.
void arm(unsigned seconds);
// Cancels the alarm.
void disarm();

// Long enough for any test under emulation; only a hang reaches it.
constexpr unsigned defaultSeconds = 60;

}  // namespace testwatchdog
