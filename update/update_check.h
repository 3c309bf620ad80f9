// The update check: asks the update server for the newest version number,
// downloads a newer updater into the temporary directory, checks its
// signature, asks the user, starts it with this program's path and asks the
// program to quit.
//
// The update directory at base_url serves three files:
//   version.txt                    text beginning with the newest version number
//   <app_name>_update.exe          the updater
//   <app_name>_update.exe.sig      DER ECDSA P-256 signature over the SHA-256
//                                  of the updater (see signature_encoding.h)
// A downloaded updater is started only when its signature verifies with the
// public key the program was built with.
#pragma once

#include "update/version_number.h"

#include <cstdint>
#include <string>

// Runs one check. True: an updater was downloaded, verified and started, and
// the program should quit. False: nothing was started, and message says why
// (to be shown in interactive mode). public_key is the PEM (or its base64
// body) of the P-256 key that signs updaters; when it is empty nothing is
// downloaded or started and message names base_url for a manual download.
bool check_for_update(const std::string& app_name, const std::string& base_url,
                      std::int32_t current_version, std::string& message,
                      const std::string& public_key);

// MessageBoxA with no owner window, through the desktop seam.
int show_message(const std::string& text, const std::string& caption, unsigned type);

// The check with the program's own identity, key and quit: a true result asks
// the program to quit (through the desktop); otherwise the message is shown unless
// silent.
void run_update_check(bool silent, const std::string& app_name, const std::string& base_url,
                      std::int32_t current_version, const std::string& public_key);

// The trigger the application calls: silently at start-up when
// CheckForUpdatesAtStartup is set, interactively from "Check for updates".
// Uses AppName, UpdateBaseUrl, version_number(AppVersion) and the key the
// build was configured with (CLOCKMONGER_UPDATE_PUBKEY).
void run_update_check(bool silent);
