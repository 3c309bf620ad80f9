// Whether the program was asked to end: the quit message waits for the GUI
// thread's loop. A message box that meets it closes and posts it again, so
// every box shown after it would only flash up and close.
#pragma once

bool program_is_ending();
