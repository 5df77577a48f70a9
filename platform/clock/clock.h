// The time of day by the PC timer, and waits.
#pragma once

namespace platform {

// Time of day in seconds after midnight, in steps of the PC timer (1/18.2 s).
float Timer();
// A real-time wait (headless: the virtual clock moves on), pumping the window.
void Sleep(double seconds);

}  // namespace platform
