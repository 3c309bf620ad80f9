/*
 * Hands out the replacement, which stays its owner's, or else the platform's profile.
 */
#include "settings/profile.h"

namespace {

profile_t* replaced = nullptr;

} // namespace

profile_t& profile() {
    return replaced != nullptr ? *replaced : platform_profile();
}

void set_profile(profile_t* replacement) {
    replaced = replacement;
}
