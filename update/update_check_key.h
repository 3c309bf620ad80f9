// The public key that signs updaters, fixed when the program is built
// (CMake cache variable CLOCKMONGER_UPDATE_PUBKEY). Empty in a build without
// a key: such a build never starts a downloaded updater.
#pragma once

#include <string>

const std::string& update_public_key();
