// The update check end to end in one process: the real HTTP client against a
// real server on 127.0.0.1, real files in a scratch TEMP directory, real
// signature checks with keys and signed releases made by the build. Only the
// desktop (boxes and launching) is scripted.
#include "update/update_check.h"
#include "update/update_check_paths.h"
#include "update/update_check_platform.h"
#include "update_server.h"
#include "update_test_support.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>

#ifdef _WIN32
#include <windows.h>
#else
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace fs = std::filesystem;

namespace {

// The check's messages, compared word for word. Those ending in a blank are the first part of a
// longer text: tests append base_url(), and for the unsaved case the folder comes first, then a
// sentence with the address.
const std::string no_version_info = "Couldn't retrieve new version info. Please try again later.";
const std::string latest = "You're running the latest version.";
const std::string no_updater = "Couldn't download update program. Please download manually at ";
const std::string unverified =
    "Couldn't verify the downloaded update program, so it was not started. Please download "
    "manually at ";
const std::string unsaved = "Couldn't save the update program in the temporary folder ";
const std::string question = "New version updater downloaded. Start it?";
const std::string cancelled =
    "Update cancelled. Automatic updates can be cancelled in the inifile.";

// Paths as the server sees them. They must agree with base_url(), which ends in the same folder,
// or the check would ask for files that nobody serves.
const std::string version_path = "/Clockmonger_win64/version.txt";
const std::string updater_path = "/Clockmonger_win64/Clockmonger_update.exe";
const std::string manifest_path = "/Clockmonger_win64/Clockmonger_release.txt";
const std::string signature_path = "/Clockmonger_win64/Clockmonger_release.txt.sig";

// Each test starts from an update that succeeds: version 116 is offered to a program that calls
// itself 115, with a matching manifest, signature and updater. A test then spoils or swaps single
// parts. The members are public because names_the_folder, a free function, uses them too.
class UpdateCheck : public ::testing::Test {
  public:
    // The old TEMP is noted before it is replaced. A failed ASSERT here skips the test body, but
    // TearDown still runs and puts TEMP back.
    void SetUp() override {
        if (const char* temp = std::getenv("TEMP")) {
            saved_temp = temp;
        }
        set_environment("TEMP", temp_dir.path().string().c_str());
        server.serve(version_path, "116");
        server.serve(updater_path, updater);
        serve_release("good");
        ASSERT_FALSE(updater.empty()) << "fixture not made by the build";
        ASSERT_FALSE(public_key.empty());
    }
    void TearDown() override {
        // Runs before the members are destroyed, so TEMP stops naming the scratch directory before
        // that goes away. A null pointer stands for a TEMP that was not set at all.
        set_environment("TEMP", saved_temp ? saved_temp->c_str() : nullptr);
    }

    // Reports whether the program was asked to end since the last call.
    bool quit_was_requested() {
        // Reading clears the flag, so a test that loops sees the request of its own round and not
        // one left from the round before.
        const bool requested = desktop.quit_requested;
        desktop.quit_requested = false;
        return requested;
    }

    // One of the signed releases the build made (make_release_fixtures.sh).
    void serve_release(const std::string& folder) {
        // Replaces the manifest and signature and leaves the version file and updater alone. With
        // "not_newer", for example, the version file still says 116, so the check gets as far as
        // reading the manifest.
        server.serve(manifest_path, test_data("releases/" + folder + "/Clockmonger_release.txt"));
        server.serve(signature_path,
                     test_data("releases/" + folder + "/Clockmonger_release.txt.sig"));
    }

    std::string base_url() const { return server.origin() + "/Clockmonger_win64/"; }
    fs::path updater_file() const { return temp_dir.path() / "Clockmonger_update.exe"; }

    bool check(std::string& message) { return check(message, public_key); }
    // The 115 is the version the program claims to run, so 116 counts as newer and 115 as current.
    // This form gives back the result and message; run() goes through the layer that also shows
    // the message and asks the program to quit.
    bool check(std::string& message, const std::string& key) {
        return check_for_update("Clockmonger", base_url(), 115, message, key);
    }
    void run(bool silent, const std::string& key) {
        run_update_check(silent, "Clockmonger", base_url(), 115, key);
    }

    // Optional, so that a TEMP that was unset is told apart from one that was set to an empty
    // text.
    std::optional<std::string> saved_temp;
    // A blank in the path, as in many users' temporary folders.
    temp_dir_t temp_dir{"update check"};
    update_server_t server;
    scripted_desktop_t desktop;
    const std::string updater = test_data("updater_fixture.bin");
    const std::string public_key = test_data("test_key.pub.pem");
};

TEST_F(UpdateCheck, VersionFileDecidesWhatHappens) {
    // A number is read from the start of the text, after blanks and with anything behind it, so "
    // 116 released" is 116. -3 is a number below 115 and means up to date, while 0 ends like a
    // text without a number. The last body would also read as 116, but its 5003 bytes are too
    // many.
    const struct {
        std::optional<std::string> body; // nothing: the server has no version file
        bool started;
        std::string message;
    } cases[] = {
        {"116", true, ""},
        {" 116 released", true, ""},
        {"115", false, latest},
        {"100", false, latest},
        {"-3", false, latest},
        {"0", false, no_version_info},
        {"", false, no_version_info},
        {"abc", false, no_version_info},
        {std::nullopt, false, no_version_info},
        // A version file is a line; kilobytes of it are something else.
        {"116" + std::string(5000, ' '), false, no_version_info},
    };
    for (const auto& c : cases) {
        // Cut to 20 characters, so a failure on the 5003-byte body stays readable.
        const std::string label = c.body ? '"' + c.body->substr(0, 20) + '"' : "(no file)";
        if (c.body) {
            server.serve(version_path, *c.body);
        } else {
            server.remove(version_path);
        }
        desktop.launches.clear();
        // Filled beforehand to prove that the check sets the message itself: it must be empty
        // after a success, not merely untouched.
        std::string message = "stale";
        // The request list grows over the whole test, so each case counts from where it stood
        // before its own check.
        const auto fetched_before = server.requests().size();
        EXPECT_EQ(check(message), c.started) << label;
        EXPECT_EQ(message, c.message) << label;
        EXPECT_EQ(desktop.launches.size(), c.started ? 1u : 0u) << label;
        // Nothing beyond the version file is fetched unless the server is
        // newer; then the manifest, its signature and the updater.
        const auto fetched = server.requests().size() - fetched_before;
        EXPECT_EQ(fetched, c.started ? 4u : 1u) << label;
    }
}

TEST_F(UpdateCheck, UnreachableServerGivesTheRetryMessage) {
    std::string closed_origin;
    {
        // This server lives just long enough to give its address. After the inner block nothing
        // answers there, while the fixture's own server is still up and so could not play this
        // part.
        update_server_t gone;
        closed_origin = gone.origin();
    }
    std::string message;
    EXPECT_FALSE(check_for_update("Clockmonger", closed_origin + "/Clockmonger_win64/", 115,
                                  message, public_key));
    EXPECT_EQ(message, no_version_info);
}

TEST_F(UpdateCheck, SignedUpdaterIsWrittenAskedAboutAndStartedWithTheProgramPath) {
    const std::string plain = temp_dir.path().string();
    const std::string separator(1, fs::path::preferred_separator);
    // TEMP may or may not end in a separator. Both forms must lead to the same updater path, with
    // no separator missing or doubled, as the comparison with updater_file() below shows.
    for (const std::string& temp : {plain, plain + separator}) {
        set_environment("TEMP", temp.c_str());
        desktop.boxes.clear();
        desktop.launches.clear();
        std::string message;
        ASSERT_TRUE(check(message)) << temp << ": " << message;
        EXPECT_EQ(read_file(updater_file()), updater);

        // ASSERT rather than EXPECT, because the next lines index into the list; the same holds
        // for the other size checks before an index.
        ASSERT_EQ(desktop.boxes.size(), 1u);
        EXPECT_EQ(desktop.boxes[0].text, question);
        EXPECT_EQ(desktop.boxes[0].caption, "Clockmonger");
        EXPECT_EQ(desktop.boxes[0].type, MB_OKCANCEL | MB_TOPMOST);

        ASSERT_EQ(desktop.launches.size(), 1u);
        const auto& launch = desktop.launches[0];
        // The scratch directory's name has a blank, so the file is quoted.
        EXPECT_EQ(launch.file, '"' + updater_file().string() + '"') << temp;
        EXPECT_EQ(launch.parameters, quote_if_blank(program_path()));
        // Without this, an empty program path would pass the comparison above, since both sides
        // would be equally empty.
        EXPECT_FALSE(program_path().empty());
        EXPECT_EQ(launch.directory, std::string());
        EXPECT_EQ(launch.show, SW_SHOW);
    }
}

TEST_F(UpdateCheck, WithoutTempTheUpdaterGoesToTheCurrentDirectory) {
    const temp_dir_t work("plain");
    const auto previous = fs::current_path();
    // With no TEMP the updater's path is relative, so the test moves into a scratch directory to
    // keep the file out of wherever the tests were started.
    fs::current_path(work.path());
    set_environment("TEMP", nullptr);
    std::string message;
    const bool started = check(message);
    // Goes back before the first ASSERT, which may leave the test early; otherwise later tests
    // would run in a directory that has been removed.
    fs::current_path(previous);
    ASSERT_TRUE(started) << message;
    EXPECT_EQ(read_file(work.path() / "Clockmonger_update.exe"), updater);
    ASSERT_EQ(desktop.launches.size(), 1u);
    EXPECT_EQ(desktop.launches[0].file, "Clockmonger_update.exe");
}

TEST_F(UpdateCheck, EveryCheckDeletesTheOldUpdatersFirst) {
    const fs::path numbered = temp_dir.path() / "Clockmonger_update_2.exe";
    // Neither version leads to a download: 115 is current and "abc" is no number. The files can
    // therefore vanish only through the clean-up, which must not depend on what the server says.
    // The second file has the kind of name used when the first is taken.
    for (const auto& version : {"115", "abc"}) {
        write_file(updater_file(), "old updater");
        write_file(numbered, "old updater");
        server.serve(version_path, version);
        std::string message;
        EXPECT_FALSE(check(message));
        EXPECT_FALSE(fs::exists(updater_file())) << version;
        EXPECT_FALSE(fs::exists(numbered)) << version;
    }
}

TEST_F(UpdateCheck, MissingOrEmptyUpdaterNamesTheManualDownloadAddress) {
    for (const bool present : {true, false}) {
        // An updater of zero bytes is treated like one that is not there, with the same message
        // and before any question is asked.
        if (present) {
            server.serve(updater_path, "");
        } else {
            server.remove(updater_path);
        }
        std::string message;
        EXPECT_FALSE(check(message));
        EXPECT_EQ(message, no_updater + base_url());
        EXPECT_FALSE(fs::exists(updater_file()));
        EXPECT_TRUE(desktop.boxes.empty());
        EXPECT_TRUE(desktop.launches.empty());
    }
}

// Only the updater that the signed manifest describes, for a newer release,
// is ever started; the rest is deleted, and the interactive message names
// the manual download address.
TEST_F(UpdateCheck, OnlyTheUpdaterOfASignedNewerManifestIsStarted) {
    // Flips one bit in the middle and keeps the length, so the size in the manifest still fits and
    // the content check alone can reject it. The updater cut by one byte, in contrast, no longer
    // has the announced size.
    std::string changed = updater;
    changed[changed.size() / 2] ^= 0x01;
    const struct {
        const char* what;
        const char* release; // folder of releases/
        // Nothing: the release's own; empty: none is served.
        std::optional<std::string> served_signature;
        std::optional<std::string> served_updater; // nothing: the fixture
        std::string key;
        std::string message;
    } cases[] = {
        {"manifest signed by another key", "other_key", std::nullopt, std::nullopt, public_key,
         unverified},
        {"missing signature", "good", std::string(), std::nullopt, public_key, unverified},
        {"garbled signature", "good", std::string("\x30\x06 not a signature"), std::nullopt,
         public_key, unverified},
        {"manifest not newer than the running version", "not_newer", std::nullopt, std::nullopt,
         public_key, unverified},
        {"manifest missing a key", "size_missing", std::nullopt, std::nullopt, public_key,
         unverified},
        {"manifest holding a key twice", "version_twice", std::nullopt, std::nullopt, public_key,
         unverified},
        {"updater one byte shorter", "good", std::nullopt, updater.substr(1), public_key,
         unverified},
        {"updater with one byte changed", "good", std::nullopt, changed, public_key, unverified},
        // More bytes than the manifest announces end the download at once.
        {"updater one byte longer", "good", std::nullopt, updater + "x", public_key, no_updater},
        {"build without a key", "good", std::nullopt, std::nullopt, "", unverified},
    };
    for (const auto& c : cases) {
        // Manifest, signature and updater are all set anew for each case, so nothing carries over
        // from the case before. The signature is overridden after this call, which would otherwise
        // put the release's own back.
        serve_release(c.release);
        if (c.served_signature) {
            if (c.served_signature->empty()) {
                server.remove(signature_path);
            } else {
                server.serve(signature_path, *c.served_signature);
            }
        }
        server.serve(updater_path, c.served_updater.value_or(updater));
        for (const bool silent : {false, true}) {
            desktop.boxes.clear();
            run(silent, c.key);
            EXPECT_TRUE(desktop.launches.empty()) << c.what;
            // Looks at the whole directory, not just updater_file(), so a rejected updater left
            // under another name is noticed as well.
            EXPECT_TRUE(fs::is_empty(temp_dir.path())) << c.what;
            EXPECT_FALSE(quit_was_requested()) << c.what;
            if (silent) {
                EXPECT_TRUE(desktop.boxes.empty()) << c.what;
            } else {
                ASSERT_EQ(desktop.boxes.size(), 1u) << c.what;
                // The table holds the first part of the message; the address is added here because
                // the server's origin is known only at run time.
                EXPECT_EQ(desktop.boxes[0].text, c.message + base_url()) << c.what;
                EXPECT_EQ(desktop.boxes[0].caption, "Clockmonger");
                EXPECT_EQ(desktop.boxes[0].type, MB_OK);
            }
        }
    }
}

// A manifest edited by hand elsewhere (CRLF, upper-case digest, a key this
// program does not know, no final line end) is as good as the script's.
TEST_F(UpdateCheck, AHandWrittenManifestInTheAgreedFormHandsOver) {
    serve_release("crlf");
    std::string message;
    EXPECT_TRUE(check(message)) << message;
    EXPECT_EQ(desktop.launches.size(), 1u);
}

// The updater cannot be written: the message says so and names the folder,
// and nothing is started.
::testing::AssertionResult names_the_folder(UpdateCheck& test, const fs::path& folder) {
    // One interactive check with TEMP set to the folder. Returning an AssertionResult lets the
    // caller's EXPECT_TRUE print which part failed. TEMP stays changed until the next call or
    // TearDown.
    set_environment("TEMP", folder.string().c_str());
    test.desktop.boxes.clear();
    test.run(false, test.public_key);
    if (test.quit_was_requested() || !test.desktop.launches.empty()) {
        return ::testing::AssertionFailure() << "an updater was started";
    }
    const std::string expected =
        unsaved + folder.string() + ". Please download manually at " + test.base_url();
    if (test.desktop.boxes.size() != 1 || test.desktop.boxes[0].text != expected) {
        return ::testing::AssertionFailure()
               << "boxes: " << test.desktop.boxes.size() << ", expected: " << expected;
    }
    return ::testing::AssertionSuccess();
}

TEST_F(UpdateCheck, AMissingTemporaryFolderOrAFolderAtTheUpdatersNameIsNamed) {
    const fs::path holds_folder = temp_dir.path() / "taken";
    // A folder takes the updater's name, and the file inside keeps it from being removed as an
    // empty one. Here the check must give up and name the folder, unlike with an undeletable file,
    // where it picks another name. The content must survive.
    fs::create_directories(holds_folder / "Clockmonger_update.exe");
    write_file(holds_folder / "Clockmonger_update.exe" / "inside.txt", "kept");

    EXPECT_TRUE(names_the_folder(*this, temp_dir.path() / "gone"));
    EXPECT_TRUE(names_the_folder(*this, holds_folder));
    EXPECT_EQ(read_file(holds_folder / "Clockmonger_update.exe" / "inside.txt"), "kept");
}

TEST_F(UpdateCheck, AReadOnlyTemporaryFolderIsNamed) {
    const fs::path read_only = temp_dir.path() / "locked";
    fs::create_directories(read_only);
    const auto write = fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write;
    fs::permissions(read_only, write, fs::perm_options::remove);
    // Tries the folder out, because the permission bits do not bind every user or system. If the
    // file can be created, the case cannot be set up, and the test is skipped.
    const bool writable = static_cast<bool>(std::ofstream(read_only / "probe.txt"));
    if (!writable) {
        EXPECT_TRUE(names_the_folder(*this, read_only));
    }
    // Gives the right back before the skip below leaves the test, so that the scratch directory
    // can be emptied and removed.
    fs::permissions(read_only, fs::perms::owner_write, fs::perm_options::add);
    if (writable) {
        GTEST_SKIP() << "this user writes into read-only folders (an administrator)";
    }
}

// A file at the updater's name that cannot be deleted (read-only here; a
// running or locked updater in life) does not keep this or any later check
// from handing over: the updater goes under another name beside it.
TEST_F(UpdateCheck, AnUndeletableOldUpdaterDoesNotBlockLaterChecks) {
    write_file(updater_file(), "old updater");
    fs::permissions(updater_file(),
                    fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
    // The second round also meets what the first one left behind, so a single spare name that
    // stays taken would show up here.
    for (int round = 0; round < 2; ++round) {
        desktop.launches.clear();
        std::string message;
        ASSERT_TRUE(check(message)) << round << ": " << message;
        ASSERT_EQ(desktop.launches.size(), 1u);
        // Whether a read-only file can be deleted differs between systems, so the name is taken
        // from the launch and not assumed. Quotes around a path with a blank are stripped first:
        // "a b" with its quotes has 5 characters, and substr(1, 3) leaves a b.
        std::string started = desktop.launches[0].file;
        if (started.front() == '"') {
            started = started.substr(1, started.size() - 2);
        }
        EXPECT_EQ(read_file(started), updater) << round;
    }
    fs::permissions(updater_file(), fs::perms::owner_write, fs::perm_options::add);
}

// A second "Check for updates" while one runs (here from inside its
// question, as the tray menu can) starts nothing of its own; the running
// silent check then reports to the user who asked.
TEST_F(UpdateCheck, OneCheckAtATimeAndTheAskingUserGetsTheAnswer) {
    desktop.answers = {IDCANCEL};
    std::size_t requests_at_question = 0;
    // Runs inside the first check's question, so the second call is nested in the first. The count
    // is taken before that call; any request the second check made would raise it above the number
    // compared afterwards.
    desktop.while_box_open.push_back([&] {
        requests_at_question = server.requests().size();
        run(false, public_key);
    });
    run(true, public_key);
    EXPECT_EQ(server.requests().size(), requests_at_question) << "a second check ran";
    // A silent check that is cancelled shows one box, the question. The second box is there
    // because the nested call was an interactive one and its user is owed the answer.
    ASSERT_EQ(desktop.boxes.size(), 2u);
    EXPECT_EQ(desktop.boxes[0].text, question);
    EXPECT_EQ(desktop.boxes[1].text, cancelled);
    EXPECT_TRUE(desktop.launches.empty());

    // Once it has ended, the next check runs as usual.
    desktop.boxes.clear();
    server.serve(version_path, "115");
    run(false, public_key);
    ASSERT_EQ(desktop.boxes.size(), 1u);
    EXPECT_EQ(desktop.boxes[0].text, latest);
}

TEST_F(UpdateCheck, UpdaterSwappedWhileTheQuestionIsOpenIsNotStarted) {
    // The download has already passed its check when the question appears. The file is then
    // replaced, so the updater has to be checked again after OK; it fails, is deleted and gives
    // the same message as a bad download.
    desktop.on_box = [this] { write_file(updater_file(), "swapped"); };
    std::string message;
    EXPECT_FALSE(check(message));
    EXPECT_EQ(message, unverified + base_url());
    EXPECT_TRUE(desktop.launches.empty());
    EXPECT_FALSE(fs::exists(updater_file()));
}

TEST_F(UpdateCheck, CancelKeepsTheProgramRunningAndTheUpdaterOnDisk) {
    for (const bool silent : {false, true}) {
        desktop.boxes.clear();
        desktop.answers = {IDCANCEL};
        run(silent, public_key);
        EXPECT_FALSE(quit_was_requested());
        EXPECT_TRUE(desktop.launches.empty());
        // A cancelled updater was verified and stays, while a rejected one is deleted. The next
        // check removes it in its clean-up and downloads it again.
        EXPECT_EQ(read_file(updater_file()), updater);
        // Silent: the question alone. Interactive: the question and then the cancel message.
        ASSERT_EQ(desktop.boxes.size(), silent ? 1u : 2u);
        EXPECT_EQ(desktop.boxes[0].text, question);
        if (!silent) {
            EXPECT_EQ(desktop.boxes[1].text, cancelled);
            EXPECT_EQ(desktop.boxes[1].caption, "Clockmonger");
            EXPECT_EQ(desktop.boxes[1].type, MB_OK);
        }
    }
}

TEST_F(UpdateCheck, HandOverAsksToQuitAndShowsNothingMore) {
    for (const bool silent : {false, true}) {
        desktop.boxes.clear();
        desktop.launches.clear();
        run(silent, public_key);
        EXPECT_TRUE(quit_was_requested());
        // One box even in the interactive round, since a successful hand-over leaves no message to
        // show.
        ASSERT_EQ(desktop.boxes.size(), 1u);
        EXPECT_EQ(desktop.boxes[0].text, question);
        EXPECT_EQ(desktop.launches.size(), 1u);
    }
}

TEST_F(UpdateCheck, OnlyTheInteractiveCheckShowsItsMessage) {
    server.serve(version_path, "115");
    // The silent run comes first and must add no box, so the single box counted after the second
    // run belongs to the interactive one.
    run(true, public_key);
    EXPECT_TRUE(desktop.boxes.empty());
    run(false, public_key);
    ASSERT_EQ(desktop.boxes.size(), 1u);
    EXPECT_EQ(desktop.boxes[0].text, latest);
    EXPECT_EQ(desktop.boxes[0].caption, "Clockmonger");
    EXPECT_EQ(desktop.boxes[0].type, MB_OK);
    EXPECT_FALSE(quit_was_requested());
}

// A body shorter than its declared length is the HTTP client's box in the
// check from the menu; the start-up check shows no box but its question.
TEST_F(UpdateCheck, OnlyTheInteractiveCheckShowsTheLengthMismatchBox) {
    // Announces 10 bytes and sends the 3 of "116", then closes; these are the two figures in the
    // box below. Although 116 would be newer, a cut-off body is not used, and the check ends as if
    // it had no version.
    server.serve_response(version_path,
                          "HTTP/1.1 200 OK\r\nContent-Length: 10\r\nConnection: close\r\n\r\n116");
    run(true, public_key);
    EXPECT_TRUE(desktop.boxes.empty());

    run(false, public_key);
    ASSERT_EQ(desktop.boxes.size(), 2u);
    EXPECT_EQ(desktop.boxes[0].text, "CL mismatch, sz: 10 3");
    EXPECT_EQ(desktop.boxes[0].caption, "read_httpfile");
    EXPECT_EQ(desktop.boxes[1].text, no_version_info);
}

// Runs a program and waits for it; false if it could not be run.
bool run_program(const fs::path& program, const std::vector<std::string>& arguments) {
#ifdef _WIN32
    // Windows passes one command line, so each part gets its own quotes, or a path with a blank
    // would arrive as two arguments. The parts must not contain quotes or end in a backslash,
    // which would upset this quoting.
    std::string command_line = '"' + program.string() + '"';
    for (const auto& argument : arguments) {
        command_line += " \"" + argument + '"';
    }
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    // With no separate program name, Windows takes the program from the first quoted part of the
    // command line.
    if (!CreateProcessA(nullptr, command_line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                        &startup, &process)) {
        return false;
    }
    // Waits at most 60 seconds; a program still running then counts as a failure. Closing the
    // handles afterwards does not end it.
    const bool finished = WaitForSingleObject(process.hProcess, 60000) == WAIT_OBJECT_0;
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return finished;
#else
    // Owns the texts that argv points into, so it must not change once the pointers are taken. The
    // list ends with a null pointer, as execv requires.
    std::vector<std::string> all{program.string()};
    all.insert(all.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (auto& argument : all) {
        argv.push_back(argument.data());
    }
    argv.push_back(nullptr);
    const pid_t child = fork();
    if (child == 0) {
        execv(argv[0], argv.data());
        // Reached only if execv failed. _exit leaves without running the test program's exit
        // handlers or flushing its copied output a second time, and 127 makes the parent report
        // failure.
        _exit(127);
    }
    int status = 0;
    // child > 0 is tested first because a failed fork gives -1, and waitpid(-1) would wait for any
    // child at all.
    return child > 0 && waitpid(child, &status, 0) == child && WIFEXITED(status) &&
           WEXITSTATUS(status) == 0;
#endif
}

TEST_F(UpdateCheck, ProgramPathWithABlankIsPassedBetweenDoubleQuotes) {
    // The updater's parameter is the path of the program that runs the check, and this test
    // program cannot move itself. A small probe is copied into each folder instead; it inherits
    // the TEMP set by SetUp.
    const fs::path probe_source = UPDATE_CHECK_PROBE;
    for (const std::string folder : {"My Tools", "Tools"}) {
        // Beside the scratch directory, not in it: that directory's own name has a blank, so even
        // "Tools" would come out quoted.
        const fs::path folder_path = temp_dir.path().parent_path() / folder;
        fs::create_directories(folder_path);
        const fs::path probe = folder_path / probe_source.filename();
        fs::copy_file(probe_source, probe, fs::copy_options::overwrite_existing);
        const fs::path output = temp_dir.path().parent_path() / "probe.txt";
        const fs::path key = temp_dir.path().parent_path() / "key.pem";
        write_file(key, public_key);

        // The probe exits with 0 whether or not the check started anything, so the outcome is read
        // from its report, whose first line is 1 for a start.
        ASSERT_TRUE(run_program(probe, {base_url(), key.string(), output.string()})) << folder;
        const std::string report = read_file(output);
        const std::string expected_parameter =
            folder == "Tools" ? probe.string() : '"' + probe.string() + '"';
        // The updater is quoted in both rounds because of the blank in TEMP. The last line varies:
        // quoted for "My Tools", bare for "Tools".
        EXPECT_EQ(report, "1\n\"" + updater_file().string() + "\"\n" + expected_parameter + "\n")
            << folder;
    }
}

} // namespace
