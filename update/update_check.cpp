#include "update/update_check.h"

#include "basics/desktop.h"
#include "basics/win_constants.h"
#include "http/http_client.h"
#include "update/signature_verify.h"
#include "update/update_check_paths.h"
#include "update/update_check_platform.h"
#include "update/update_check_quit.h"

#include <string>

namespace {

const char* const no_version_info = "Couldn't retrieve new version info. Please try again later.";
const char* const latest_version = "You're running the latest version.";
const char* const no_updater = "Couldn't download update program. Please download manually at ";
const char* const unverified_updater =
    "Couldn't verify the downloaded update program, so it was not started. Please download "
    "manually at ";
const char* const start_question = "New version updater downloaded. Start it?";
const char* const update_cancelled =
    "Update cancelled. Automatic updates can be cancelled in the inifile.";

} // namespace

bool check_for_update(const std::string& app_name, const std::string& base_url,
                      std::int32_t current_version, std::string& message,
                      const std::string& public_key) {
    message.clear();
    std::string sink;

    const std::string own_path = program_path();
    const std::string updater_name = app_name + "_update.exe";
    const std::string updater_path = temp_directory() + updater_name;
    // Every check starts clean: an updater left by an earlier check is never
    // started again.
    delete_file(updater_path);

    if (!fetch_httpfile(sink, base_url + "version.txt") || sink.empty()) {
        message = no_version_info;
        return false;
    }
    const std::int32_t newest_version = leading_version_number(sink);
    if (newest_version == 0) {
        message = no_version_info;
        return false;
    }
    if (current_version >= newest_version) {
        message = latest_version;
        return false;
    }

    // Without a key nothing downloaded could ever be started.
    if (public_key.empty()) {
        message = unverified_updater + base_url;
        return false;
    }

    sink.clear();
    if (!fetch_httpfile(sink, base_url + updater_name) || sink.empty()) {
        message = no_updater + base_url;
        return false;
    }
    std::string signature;
    const bool have_signature = fetch_httpfile(signature, base_url + updater_name + ".sig");

    write_binary_file(updater_path, sink);
    sink = std::string();
    // The bytes checked are the ones on disk, so a short write or a file
    // swapped after the download is caught as well; checked again after the
    // question, which may stay open for a long time.
    const auto updater_verifies = [&] {
        const auto written = read_binary_file(updater_path);
        return have_signature && written && signature_verifies(*written, signature, public_key);
    };
    const auto reject_unverified = [&] {
        delete_file(updater_path);
        message = unverified_updater + base_url;
        return false;
    };
    if (!updater_verifies()) {
        return reject_unverified();
    }

    const std::string parameters = quote_if_blank(own_path);
    if (desktop().message_box(start_question, app_name, MB_OKCANCEL | MB_TOPMOST) == IDCANCEL) {
        message = update_cancelled;
        return false;
    }
    if (!updater_verifies()) {
        return reject_unverified();
    }
    desktop().shell_execute(quote_if_blank(updater_path), parameters.c_str(), "", SW_SHOW);
    return true;
}

int show_message(const std::string& text, const std::string& caption, unsigned type) {
    return desktop().message_box(text, caption, type);
}

void run_update_check(bool silent, const std::string& app_name, const std::string& base_url,
                      std::int32_t current_version, const std::string& public_key) {
    std::string message;
    if (check_for_update(app_name, base_url, current_version, message, public_key)) {
        request_quit();
        return;
    }
    if (!silent) {
        show_message(message, app_name, MB_OK);
    }
}
