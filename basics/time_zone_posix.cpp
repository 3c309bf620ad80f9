#include "basics/time_zone.h"

bool system_local_parts(std::time_t when, std::tm& parts) {
    // The reentrant form: nothing shared that another caller overwrites.
    return ::localtime_r(&when, &parts) != nullptr;
}
