#include "app/quick_timer.h"

// The new-timer dialog does not exist yet; a left click does nothing.
void run_quick_timer() {}
