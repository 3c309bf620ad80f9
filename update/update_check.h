// The update check: asks the update server for the newest version number,
// fetches the signed release manifest, downloads the updater it describes
// into the temporary directory, asks the user, starts it with this program's
// path and asks the program to quit.
//
// The update directory at base_url serves four files:
//   version.txt                      text beginning with the newest version number
//   <app_name>_release.txt           the release manifest (release_manifest.h):
//                                    version, size and SHA-256 of the updater
//   <app_name>_release.txt.sig       DER ECDSA P-256 signature over the SHA-256
//                                    of the manifest (signature_encoding.h)
//   <app_name>_update.exe            the updater
// An updater is started only when the manifest's signature verifies with the
// public key the program was built with, the manifest names a version newer
// than the running one, and the file on disk has the manifest's size and
// SHA-256, both before the question and after it.
//
// The transfers and the hashing run off the GUI thread (background_work.h);
// the question and the messages are shown on it.
#pragma once

#include "update/version_number.h"

#include <cstdint>
#include <string>

enum class check_mode_t {
    interactive,
    // At start-up: the only box is the question about a verified updater.
    silent,
};

// Runs one check. True: an updater was downloaded, verified and started, and
// the program should quit. False: nothing was started, and message says why
// (to be shown in interactive mode), or is empty when the program was asked
// to quit during the check. public_key is the PEM (or its base64 body) of the
// P-256 key that signs releases; when it is empty nothing is downloaded or
// started and message names base_url for a manual download.
bool check_for_update(const std::string& app_name, const std::string& base_url,
                      std::int32_t current_version, std::string& message,
                      const std::string& public_key, check_mode_t mode = check_mode_t::interactive);

// MessageBoxA with no owner window, through the desktop seam.
int show_message(const std::string& text, const std::string& caption, unsigned type);

// The check with the program's own identity, key and quit: a true result asks
// the program to quit (through the desktop); otherwise the message is shown unless
// silent. One check at a time: a call while one runs starts nothing, and an
// interactive call makes a running silent check show its message when it
// ends, so the user who asked gets the answer.
void run_update_check(bool silent, const std::string& app_name, const std::string& base_url,
                      std::int32_t current_version, const std::string& public_key);

// The trigger the application calls: silently at start-up when
// CheckForUpdatesAtStartup is set, interactively from "Check for updates".
// Uses AppName, UpdateBaseUrl, version_number(AppVersion) and the key the
// build was configured with (CLOCKMONGER_UPDATE_PUBKEY).
void run_update_check(bool silent);
