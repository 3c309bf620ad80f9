// The client against real web servers that nobody here wrote: Python's
// http.server and lighttpd, each started on loopback for the test with
// files, a configuration and a CGI script written by the test, and stopped
// after it. The servers are programs of the machine the tests run on; the
// Windows build starts them through Wine.
#include "http/http_client.h"

#include "tests/support/loopback_server.h"
#include "tests/support/native_program.h"
#include "tests/support/poll_until.h"
#include "tests/support/scripted_desktop.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

const auto* const sockets_environment =
    ::testing::AddGlobalTestEnvironment(new loopback_sockets_environment_t);

// A port that nothing listens on right now.
int free_port() {
    const loopback_server_t probe({}, 1, false);
    return probe.port();
}

bool accepts_connections(const std::string& host, int port) {
    sock_conn_t conn;
    if (!conn_open(conn, host, port, 200)) {
        return false;
    }
    conn_close(conn);
    return true;
}

// Bytes of every value, NUL included, in an order that shows any slip.
std::string file_content(std::size_t size) {
    std::string content(size, '\0');
    std::uint32_t state = static_cast<std::uint32_t>(size) * 2654435761u + 1;
    for (auto& c : content) {
        state = state * 1103515245u + 12345u;
        c = static_cast<char>(state >> 24);
    }
    return content;
}

void write_file(const fs::path& path, const std::string& content) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << content;
}

const std::size_t file_sizes[] = {0, 1, 1000, 65537, 3 * 1024 * 1024 + 7};

std::string file_name(std::size_t size) {
    std::string name = "f";
    name.append(std::to_string(size)).append(".bin");
    return name;
}

// One folder per test, seen by the test at `local` and by the server
// programs at `host` (the same folder; under Wine the paths differ).
class HttpInterop : public ::testing::Test {
  protected:
    void SetUp() override {
        const std::string name =
            std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "-" +
            std::to_string(std::random_device{}());
        local_ = fs::path(INTEROP_LOCAL_DIR) / name;
        host_ = std::string(INTEROP_HOST_DIR) + "/" + name;
        fs::remove_all(local_);
        for (const std::size_t size : file_sizes) {
            write_file(local_ / "files" / file_name(size), file_content(size));
        }
        write_file(local_ / "dir" / "index.html", "<p>index</p>\n");
    }

    void TearDown() override {
        for (const auto& stop_file : stop_files_) {
            write_file(stop_file, "");
        }
        for (const auto& stop_file : stop_files_) {
            EXPECT_TRUE(poll_until([&] { return !fs::exists(stop_file); }, std::chrono::seconds(20),
                                   std::chrono::milliseconds(50)))
                << "a server did not stop";
        }
        std::error_code ignored;
        fs::remove_all(local_, ignored);
    }

    // Runs the program until the test ends; true once it takes connections
    // on `host`:`port`.
    bool serve(const std::string& name, std::vector<std::string> program, const std::string& host,
               int port) {
        const std::string stop_file = host_ + "/" + name + ".stop";
        program.insert(program.begin(), {"/bin/sh", INTEROP_WRAPPER, stop_file});
        if (!start_native_program(program)) {
            return false;
        }
        stop_files_.push_back(local_ / (name + ".stop"));
        return poll_until([&] { return accepts_connections(host, port); }, std::chrono::seconds(20),
                          std::chrono::milliseconds(100));
    }

    // Fetches every file and expects each whole, and a 404 for a missing one.
    void expect_files_and_a_missing_one(const std::string& origin) {
        for (const std::size_t size : file_sizes) {
            SCOPED_TRACE("file of " + std::to_string(size) + " bytes from " + origin);
            std::string sink;
            EXPECT_TRUE(fetch_httpfile(sink, origin + "/files/" + file_name(size)));
            EXPECT_EQ(sink.size(), size);
            EXPECT_TRUE(sink == file_content(size));
        }
        std::string sink;
        EXPECT_FALSE(fetch_httpfile(sink, origin + "/files/missing.bin"));
        EXPECT_EQ(sink, "");
        EXPECT_TRUE(desktop_.boxes.empty());
    }

    fs::path local_;
    std::string host_;
    std::vector<fs::path> stop_files_;
    scripted_desktop_t desktop_;
};

TEST_F(HttpInterop, FetchesFromPythonsHttpServer) {
    const struct {
        const char* bind;
        const char* url_host;
    } addresses[] = {{"127.0.0.1", "127.0.0.1"}, {"::1", "[::1]"}};
    for (const auto& address : addresses) {
        SCOPED_TRACE(address.url_host);
        const int port = free_port();
        ASSERT_TRUE(serve(std::string("python-") + (address.bind[0] == ':' ? "6" : "4"),
                          {"python3", "-m", "http.server", "--bind", address.bind, "--directory",
                           host_, std::to_string(port)},
                          address.bind, port))
            << "python3 -m http.server did not start";
        const std::string origin =
            "http://" + std::string(address.url_host) + ":" + std::to_string(port);
        expect_files_and_a_missing_one(origin);
        // A folder asked for without its "/" is answered with a 301 to the
        // folder, which serves its index.
        std::string sink;
        EXPECT_TRUE(fetch_httpfile(sink, origin + "/dir"));
        EXPECT_EQ(sink, "<p>index</p>\n");
    }
}

TEST_F(HttpInterop, FetchesFromLighttpd) {
    const int port = free_port();
    // The CGI output has no length, and with the response streamed lighttpd
    // sends it chunked.
    write_file(local_ / "stream.cgi", "printf 'Content-Type: text/plain\\r\\n\\r\\n'\n"
                                      "printf 'part one,'\nsleep 0.3\nprintf 'part two'\n");
    std::ofstream(local_ / "lighttpd.conf")
        << "server.document-root = \"" << host_ << "\"\n"
        << "server.bind = \"127.0.0.1\"\n"
        << "server.port = " << port << "\n"
        << "$SERVER[\"socket\"] == \"[::1]:" << port << "\" { }\n"
        << "server.modules = (\"mod_redirect\", \"mod_cgi\")\n"
        << "url.redirect = (\"^/moved$\" => \"/files/f1000.bin\")\n"
        << "cgi.assign = (\".cgi\" => \"/bin/sh\")\n"
        << "server.stream-response-body = 2\n"
        << "server.errorlog = \"" << host_ << "/lighttpd-error.log\"\n";
    ASSERT_TRUE(
        serve("lighttpd", {"lighttpd", "-D", "-f", host_ + "/lighttpd.conf"}, "127.0.0.1", port))
        << "lighttpd did not start (tools/ensure-deps installs it)";

    for (const std::string host : {"127.0.0.1", "[::1]"}) {
        SCOPED_TRACE(host);
        const std::string origin = "http://" + host + ":" + std::to_string(port);
        expect_files_and_a_missing_one(origin);
        std::string sink;
        EXPECT_TRUE(fetch_httpfile(sink, origin + "/moved"));
        EXPECT_TRUE(sink == file_content(1000));
        sink.clear();
        EXPECT_TRUE(fetch_httpfile(sink, origin + "/stream.cgi"));
        EXPECT_EQ(sink, "part one,part two");
    }
}

} // namespace
