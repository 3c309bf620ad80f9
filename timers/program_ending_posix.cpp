#include "timers/program_ending.h"

// Native builds run no message loop that could be asked to end.
bool program_is_ending() {
    return false;
}
