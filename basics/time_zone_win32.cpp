#include "basics/time_zone.h"

bool system_local_parts(std::time_t when, std::tm& parts) {
    // The C runtime's secure form: it fills the caller's struct and returns
    // an error for a moment it cannot convert.
    return ::localtime_s(&parts, &when) == 0;
}
