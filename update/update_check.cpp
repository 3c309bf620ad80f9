#include "update/update_check.h"

#include "basics/desktop.h"
#include "basics/win_constants.h"
#include "http/http_client.h"
#include "update/background_work.h"
#include "update/release_manifest.h"
#include "update/signature_verify.h"
#include "update/update_check_paths.h"
#include "update/update_check_platform.h"

#include <exception>
#include <memory>

namespace {

const char* const no_version_info = "Couldn't retrieve new version info. Please try again later.";
const char* const latest_version = "You're running the latest version.";
const char* const no_updater = "Couldn't download update program. Please download manually at ";
const char* const unverified_updater =
    "Couldn't verify the downloaded update program, so it was not started. Please download "
    "manually at ";
const char* const unsaved_updater = "Couldn't save the update program in the temporary folder ";
const char* const manual_download = ". Please download manually at ";
const char* const start_question = "New version updater downloaded. Start it?";
const char* const update_cancelled =
    "Update cancelled. Automatic updates can be cancelled in the inifile.";

// The version file and the manifest are a line or three; anything longer is
// not one of them.
constexpr std::int64_t small_file_limit = 4 * 1024;

// What the background part works with: copies, since an abandoned check may
// outlive the call that started it.
struct check_job_t {
    std::string app_name;
    std::string base_url;
    std::int32_t current_version = 0;
    std::string public_key;
    std::string temp_directory;
    bool show_mismatch_box = true;
};

// The background part's outcome: a verified updater on disk, or why not.
struct prepared_t {
    std::string updater_path;
    release_manifest_t manifest;
    std::string message;
};

// Fetches into body, which holds nothing else; a longer body than the limit
// fails as soon as that shows.
bool fetch(std::string& body, const std::string& url, std::int64_t limit, bool show_mismatch_box) {
    body.clear();
    http_fetch_options_t options;
    options.limits.max_body_bytes = limit;
    options.show_mismatch_box = show_mismatch_box;
    return fetch_httpfile(body, url, options);
}

bool updater_matches(const std::string& path, const release_manifest_t& manifest) {
    const auto digest = file_digest(path);
    return digest && digest->size == manifest.size && digest->sha256 == manifest.sha256;
}

// The manifest of a release newer than the running one, signed by the key;
// nothing otherwise.
std::optional<release_manifest_t> verified_manifest(const check_job_t& job) {
    const std::string url = job.base_url + job.app_name + "_release.txt";
    std::string manifest_text;
    std::string signature;
    if (!fetch(manifest_text, url, small_file_limit, job.show_mismatch_box) ||
        !fetch(signature, url + ".sig", small_file_limit, job.show_mismatch_box) ||
        !signature_verifies(manifest_text, signature, job.public_key)) {
        return std::nullopt;
    }
    const auto manifest = parse_release_manifest(manifest_text);
    if (!manifest || manifest->version <= job.current_version) {
        return std::nullopt;
    }
    return manifest;
}

// Writes the updater under the first of its names that can be cleared and
// written; the path, or empty when none could.
std::string save_updater(const check_job_t& job, const std::string& bytes) {
    for (const std::string& path : updater_paths(job.temp_directory, job.app_name)) {
        if (is_directory(path)) {
            // Not ours to clear, and the user should hear of it.
            return {};
        }
        if (delete_file(path) && write_binary_file(path, bytes)) {
            return path;
        }
        delete_file(path);
    }
    return {};
}

// Everything up to a verified updater on disk.
prepared_t prepare_updater(const check_job_t& job) {
    prepared_t result;
    // Every check starts clean: an updater left by an earlier check is never
    // started again.
    for (const std::string& path : updater_paths(job.temp_directory, job.app_name)) {
        delete_file(path);
    }

    std::string body;
    if (!fetch(body, job.base_url + "version.txt", small_file_limit, job.show_mismatch_box) ||
        body.empty()) {
        result.message = no_version_info;
        return result;
    }
    const std::int32_t newest_version = leading_version_number(body);
    if (newest_version == 0) {
        result.message = no_version_info;
        return result;
    }
    if (job.current_version >= newest_version) {
        result.message = latest_version;
        return result;
    }

    // Without a key nothing downloaded could ever be started.
    const auto manifest = job.public_key.empty() ? std::nullopt : verified_manifest(job);
    if (!manifest) {
        result.message = unverified_updater + job.base_url;
        return result;
    }

    // Held once: room for exactly the announced size, and a longer body
    // fails as soon as it shows.
    body.clear();
    body.shrink_to_fit();
    try {
        body.reserve(static_cast<std::size_t>(manifest->size));
    } catch (const std::exception&) {
        // More than this process could ever hold.
        result.message = no_updater + job.base_url;
        return result;
    }
    const std::string updater_url = job.base_url + job.app_name + "_update.exe";
    if (!fetch(body, updater_url, manifest->size, job.show_mismatch_box) || body.empty()) {
        result.message = no_updater + job.base_url;
        return result;
    }
    if (static_cast<std::int64_t>(body.size()) != manifest->size) {
        result.message = unverified_updater + job.base_url;
        return result;
    }
    const std::string path = save_updater(job, body);
    std::string().swap(body);
    if (path.empty()) {
        result.message = unsaved_updater + temp_folder_for_message(job.temp_directory) +
                         manual_download + job.base_url;
        return result;
    }
    // The bytes checked are the ones on disk, so a short write or a file
    // swapped after the download is caught as well.
    if (!updater_matches(path, *manifest)) {
        delete_file(path);
        result.message = unverified_updater + job.base_url;
        return result;
    }
    result.updater_path = path;
    result.manifest = *manifest;
    return result;
}

} // namespace

bool check_for_update(const std::string& app_name, const std::string& base_url,
                      std::int32_t current_version, std::string& message,
                      const std::string& public_key, check_mode_t mode) {
    message.clear();
    const auto job = std::make_shared<const check_job_t>(
        check_job_t{app_name, base_url, current_version, public_key, temp_directory(),
                    mode == check_mode_t::interactive});
    auto prepared = std::make_shared<prepared_t>();
    prepared->message = no_updater + base_url;
    if (!run_in_background([job, prepared] { *prepared = prepare_updater(*job); })) {
        return false; // the program is quitting
    }
    if (prepared->updater_path.empty()) {
        message = prepared->message;
        return false;
    }

    const std::string parameters = quote_if_blank(program_path());
    const int answer = desktop().message_box(start_question, app_name, MB_OKCANCEL | MB_TOPMOST);
    if (quit_pending()) {
        // Exit while the question was open: nothing is started after it.
        return false;
    }
    if (answer == IDCANCEL) {
        message = update_cancelled;
        return false;
    }
    // Checked again: the question may have stayed open for a long time.
    const std::string path = prepared->updater_path;
    const release_manifest_t manifest = prepared->manifest;
    auto still_matches = std::make_shared<bool>(false);
    if (!run_in_background([path, manifest, still_matches] {
            *still_matches = updater_matches(path, manifest);
        })) {
        return false;
    }
    if (!*still_matches) {
        delete_file(path);
        message = unverified_updater + base_url;
        return false;
    }
    desktop().shell_execute(quote_if_blank(path), parameters.c_str(), "", SW_SHOW);
    return true;
}

int show_message(const std::string& text, const std::string& caption, unsigned type) {
    return desktop().message_box(text, caption, type);
}

namespace {

// The running check's mode, while one runs. Only the GUI thread reads or
// writes it.
bool* running_check_silent = nullptr;

} // namespace

void run_update_check(bool silent, const std::string& app_name, const std::string& base_url,
                      std::int32_t current_version, const std::string& public_key) {
    if (running_check_silent != nullptr) {
        if (!silent) {
            *running_check_silent = false;
        }
        return;
    }
    bool quiet = silent;
    running_check_silent = &quiet;
    std::string message;
    const bool started =
        check_for_update(app_name, base_url, current_version, message, public_key,
                         silent ? check_mode_t::silent : check_mode_t::interactive);
    running_check_silent = nullptr;
    if (started) {
        desktop().end_program();
        return;
    }
    if (!quiet && !message.empty() && !quit_pending()) {
        show_message(message, app_name, MB_OK);
    }
}
