// Stand-in for the update check, which is built elsewhere; this file and
// pending/ go when it arrives.
#include "update/update_check.h"

void run_update_check(bool) {}
