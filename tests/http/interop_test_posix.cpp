// The client against real web servers that nobody here wrote: Python's
// http.server and lighttpd, each started on loopback for the test as a child
// process with files, a configuration and a CGI script written by the test,
// and stopped after it.
#include "http/http_client.h"

#include "tests/support/scripted_desktop.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

// Fetches files, redirects and CGI output from real web servers run as child processes. The
// fixture fills a new temporary folder, a test picks a free port and starts a child_server_t on
// it, and the constructor returns once the port answers or the wait runs out, so a test asks
// running() before it fetches. The server is a local of the test body and is therefore stopped
// before TearDown removes the folder it serves. environ is declared for posix_spawnp, which hands
// the test's environment to the child.
extern char** environ;

namespace {

namespace fs = std::filesystem;

// A port nothing listens on right now, on both loopback addresses.
int free_port() {
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // The zeroed port makes the kernel choose a free one, which getsockname then reads back.
    bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
    socklen_t length = sizeof address;
    getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    // Closed before returning, so that the server can bind the port itself.
    close(fd);
    return ntohs(address.sin_port);
}

// Whether 127.0.0.1 (or ::1) takes connections on `port`.
bool accepts_connections(int port, bool ipv6) {
    const int fd = socket(ipv6 ? AF_INET6 : AF_INET, SOCK_STREAM, 0);
    bool connected = false;
    if (ipv6) {
        sockaddr_in6 address{};
        address.sin6_family = AF_INET6;
        address.sin6_addr = in6addr_loopback;
        address.sin6_port = htons(static_cast<std::uint16_t>(port));
        connected = connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    } else {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = htons(static_cast<std::uint16_t>(port));
        connected = connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    }
    // The probe sends nothing; the server just sees a client that connects and leaves.
    close(fd);
    return connected;
}

// One server program, run until the object goes; it is ready once it takes
// connections on its port over the given family.
class child_server_t {
  public:
    // Takes argv by value because posix_spawnp wants pointers to mutable characters. They point
    // into these strings, which live until the constructor ends.
    child_server_t(std::vector<std::string> argv, int port, bool ipv6 = false)
        : port_(port), ipv6_(ipv6) {
        std::vector<char*> args;
        for (auto& arg : argv) {
            args.push_back(arg.data());
        }
        // The argument list has to end with a null pointer.
        args.push_back(nullptr);
        if (posix_spawnp(&pid_, args[0], nullptr, nullptr, args.data(), environ) != 0) {
            pid_ = -1;
            return;
        }
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        // Probes every 50 ms for up to 20 s. Running out of time is not reported here; running()
        // tells.
        while (!accepts_connections(port_, ipv6_) && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
    }
    ~child_server_t() {
        // The check matters: kill with -1 would signal every process the user may signal. waitpid
        // then blocks until the server is gone, which also reaps it.
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            int status = 0;
            waitpid(pid_, &status, 0);
        }
    }
    // A copy would signal and wait for the same process a second time.
    child_server_t(const child_server_t&) = delete;
    child_server_t& operator=(const child_server_t&) = delete;

    bool running() const { return pid_ > 0 && accepts_connections(port_, ipv6_); }
    std::string url(const std::string& host, const std::string& path) const {
        return "http://" + host + ":" + std::to_string(port_) + path;
    }

  private:
    pid_t pid_ = -1;
    int port_;
    bool ipv6_;
};

// Bytes of every value, NUL included, in an order that shows any slip.
std::string file_content(std::size_t size) {
    std::string content(size, '\0');
    // The size seeds the sequence, so the expected content can be computed again for the
    // comparison instead of being kept. The unsigned arithmetic wraps by definition.
    std::uint32_t state = static_cast<std::uint32_t>(size) * 2654435761u + 1;
    for (auto& c : content) {
        state = state * 1103515245u + 12345u;
        // Takes the top byte, because the low bits of such a generator repeat after short periods.
        c = static_cast<char>(state >> 24);
    }
    return content;
}

void write_file(const fs::path& path, const std::string& content) {
    fs::create_directories(path.parent_path());
    // Binary mode and the string's own length keep NUL bytes and line ends intact. The temporary
    // stream closes at the end of the statement, so the file is complete on return.
    std::ofstream(path, std::ios::binary) << content;
}

// Includes the empty file, one byte more than 64 KiB, and 3145735 bytes, which take many reads.
const std::size_t file_sizes[] = {0, 1, 1000, 65537, 3 * 1024 * 1024 + 7};

class HttpInterop : public ::testing::Test {
  protected:
    void SetUp() override {
        // An array and not a pointer to a literal, since mkdtemp writes the chosen name over the
        // X's.
        char pattern[] = "/tmp/clockmonger-interop-XXXXXX";
        // A fatal failure here returns before any file is written under an empty root_, and
        // googletest then skips the test body.
        ASSERT_NE(mkdtemp(pattern), nullptr);
        root_ = pattern;
        for (const std::size_t size : file_sizes) {
            write_file(root_ / "files" / ("f" + std::to_string(size) + ".bin"), file_content(size));
        }
        write_file(root_ / "dir" / "index.html", "<p>index</p>\n");
    }
    void TearDown() override { fs::remove_all(root_); }

    // Fetches every file and expects each whole, and a 404 for a missing one.
    void expect_files_and_a_missing_one(const child_server_t& server, const std::string& host) {
        for (const std::size_t size : file_sizes) {
            SCOPED_TRACE("file of " + std::to_string(size) + " bytes from " + host);
            std::string sink;
            EXPECT_TRUE(
                fetch_httpfile(sink, server.url(host, "/files/f" + std::to_string(size) + ".bin")));
            EXPECT_EQ(sink.size(), size);
            // Compared inside EXPECT_TRUE so that a failure does not print megabytes of binary
            // data.
            EXPECT_TRUE(sink == file_content(size));
        }
        std::string sink;
        EXPECT_FALSE(fetch_httpfile(sink, server.url(host, "/files/missing.bin")));
        // The server's error page must not end up in the sink.
        EXPECT_EQ(sink, "");
        EXPECT_TRUE(desktop_.boxes.empty());
    }

    fs::path root_;
    scripted_desktop_t desktop_;
};

TEST_F(HttpInterop, FetchesFromPythonsHttpServer) {
    for (const std::string host : {"127.0.0.1", "[::1]"}) {
        SCOPED_TRACE(host);
        const int port = free_port();
        // The --bind option takes the bare address, while the URL needs it in brackets.
        const std::string bind = host == "[::1]" ? "::1" : host;
        child_server_t server({"python3", "-m", "http.server", "--bind", bind, "--directory",
                               root_.string(), std::to_string(port)},
                              port, host == "[::1]");
        ASSERT_TRUE(server.running()) << "python3 -m http.server did not start";
        expect_files_and_a_missing_one(server, host);
        // "/dir" is answered with a 301 to "/dir/", which serves the index.
        std::string sink;
        EXPECT_TRUE(fetch_httpfile(sink, server.url(host, "/dir")));
        EXPECT_EQ(sink, "<p>index</p>\n");
    }
}

TEST_F(HttpInterop, FetchesFromLighttpd) {
    const int port = free_port();
    // The CGI output has no length, and with the response streamed lighttpd
    // sends it chunked.
    write_file(root_ / "stream.cgi", "printf 'Content-Type: text/plain\\r\\n\\r\\n'\n"
                                     "printf 'part one,'\nsleep 0.3\nprintf 'part two'\n");
    const fs::path config = root_ / "lighttpd.conf";
    // The empty block for the [::1] socket opens a second listener on the same port, so one
    // process serves both families. Running the CGI through /bin/sh spares the script an
    // executable bit.
    std::ofstream(config) << "server.document-root = \"" << root_.string() << "\"\n"
                          << "server.bind = \"127.0.0.1\"\n"
                          << "server.port = " << port << "\n"
                          << "$SERVER[\"socket\"] == \"[::1]:" << port << "\" { }\n"
                          << "server.modules = (\"mod_redirect\", \"mod_cgi\")\n"
                          << "url.redirect = (\"^/moved$\" => \"/files/f1000.bin\")\n"
                          << "cgi.assign = (\".cgi\" => \"/bin/sh\")\n"
                          << "server.stream-response-body = 2\n"
                          << "server.errorlog = \"" << (root_ / "error.log").string() << "\"\n";
    // The PATH of ordinary users often lacks /usr/sbin, so that place is tried first.
    const std::string program =
        fs::exists("/usr/sbin/lighttpd") ? std::string("/usr/sbin/lighttpd") : "lighttpd";
    // -D keeps lighttpd in the foreground, so the spawned process stays the server that the
    // destructor signals. Readiness is probed over IPv4 only.
    child_server_t server({program, "-D", "-f", config.string()}, port);
    ASSERT_TRUE(server.running()) << "lighttpd did not start (tools/ensure-deps installs it)";

    for (const std::string host : {"127.0.0.1", "[::1]"}) {
        SCOPED_TRACE(host);
        expect_files_and_a_missing_one(server, host);
        std::string sink;
        EXPECT_TRUE(fetch_httpfile(sink, server.url(host, "/moved")));
        EXPECT_TRUE(sink == file_content(1000));
        // The fetch appends, so the redirected file has to go first.
        sink.clear();
        EXPECT_TRUE(fetch_httpfile(sink, server.url(host, "/stream.cgi")));
        // The two parts are sent 0.3 s apart and have to arrive joined, without any chunk framing.
        EXPECT_EQ(sink, "part one,part two");
    }
}

} // namespace
