/*
 * Keeps a quit request in a flag that stays set until cleared.
 */
#include "update/update_check_quit.h"

#include "update/update_check_platform.h"

namespace {
bool quit_flag = false;
}

void request_quit() {
    quit_flag = true;
    post_quit_message();
}

bool quit_requested() {
    return quit_flag;
}

void clear_quit_request() {
    quit_flag = false;
}
