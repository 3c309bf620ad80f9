/*
 * Supplies the program's own identity and key to the five-argument overload.
 */
#include "identity/identity.h"
#include "update/update_check.h"
#include "update/update_check_key.h"

void run_update_check(bool silent) {
    run_update_check(silent, AppName, UpdateBaseUrl, version_number(AppVersion),
                     update_public_key());
}
