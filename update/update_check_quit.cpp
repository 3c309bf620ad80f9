#include "update/update_check_quit.h"

#ifdef _WIN32
#include <windows.h>
#endif

namespace {
bool quit_flag = false;
}

void request_quit() {
    quit_flag = true;
#ifdef _WIN32
    PostQuitMessage(0);
#endif
}

bool quit_requested() {
    return quit_flag;
}

void clear_quit_request() {
    quit_flag = false;
}
