// The client against a real server on 127.0.0.1, over real sockets.
#include "http/http_client.h"

#include "tests/support/loopback_server.h"
#include "tests/support/scripted_desktop.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>

namespace {

using namespace std::string_literals;

// Runs the fetch client against scripted servers on loopback and checks what comes back. A test
// hands a loopback_server_t one script per expected connection, calls fetch_httpfile, then
// compares the return value, the bytes in the sink, the requests the server recorded and the
// message boxes the scripted desktop caught. Scripts run beside the test thread, so whatever they
// capture by reference has to be declared before the server. The sockets environment is registered
// here, during static initialisation, because googletest sets such environments up before the
// first test; googletest also owns and deletes the object.
const auto* const sockets_environment =
    ::testing::AddGlobalTestEnvironment(new loopback_sockets_environment_t);

// Short limits, so that the silence and connect cases end quickly.
http_fetch_options_t quick_options() {
    http_fetch_options_t options;
    // Both limits stay well above the pauses a healthy loopback exchange has, yet let a case that
    // must time out end in about half a second.
    options.limits.connect_timeout_ms = 500;
    options.limits.silence_timeout_ms = 500;
    return options;
}

// googletest builds a new fixture for each test, so a change to options_ in one test does not
// reach the next. Within one test the desktop is shared by all its cases, which is why loops over
// cases clear its boxes.
class HttpFetch : public ::testing::Test {
  protected:
    // A fetch with the fixture's options, which a test may change first.
    bool fetch(std::string& sink, const std::string& url) {
        return fetch_httpfile(sink, url, options_);
    }

    http_fetch_options_t options_ = quick_options();
    scripted_desktop_t desktop_;
};

loopback_script_t respond(std::string bytes, std::size_t piece_size = 0) {
    // The bytes are captured by copy, since the script runs after respond() has returned. A piece
    // size of 0 means one single send.
    return [bytes, piece_size](loopback_peer_t& peer) {
        if (piece_size == 0) {
            peer.send(bytes);
        } else {
            peer.send_in_pieces(bytes, piece_size);
        }
    };
}

// Sends `bytes`, then keeps the connection open until the client closes it;
// `client_closed` tells whether it did.
loopback_script_t respond_then_hold(std::string bytes, std::atomic<bool>& client_closed) {
    // The flag is captured by reference and written from the server's side, so the caller's atomic
    // must outlive the server; the tests declare it first for that reason.
    return [bytes, &client_closed](loopback_peer_t& peer) {
        peer.send(bytes);
        client_closed = peer.wait_for_client_close(10000);
    };
}

// The request is compared as one string, so the order, spelling and spacing of the header fields
// all count. The host argument already carries the port.
std::string expected_request(const std::string& path, const std::string& host) {
    return "GET " + path + " HTTP/1.1\r\n" + "Host: " + host + "\r\n" +
           "Accept-Charset: ISO-8859-1\r\n" + "Accept: text/plain, text/html\r\n" +
           "User-Agent: Mozilla/4.0 (compatible; MSIE 7.0; Windows NT 6.0)\r\n" +
           "Accept-Encoding: identity\r\n" + "Connection: close\r\n" + "\r\n";
}

// Only the status line, without the blank line that ends a header: ok + "\r\n" is therefore a
// complete header with no fields. It must stay above network_cases, whose initialiser reads it;
// globals in one file are initialised in order of definition.
const std::string ok = "HTTP/1.1 200 OK\r\n";

// RFC 9112 section 3.2: the Host field is the authority, port included;
// RFC 9112 section 3.2.1: "/" for an empty path; RFC 3986 section 3.5: no
// fragment in the request.
TEST_F(HttpFetch, SendsTheRequestWithTheAuthorityAsHostAndThePathWithoutFragment) {
    struct request_case_t {
        std::string url_host; // how the URL names the server
        loopback_family_t family;
        std::string path;
        std::string host_field; // before the port
        std::string sent_path;
    };
    const auto v4 = loopback_family_t::ipv4;
    const request_case_t cases[] = {
        {"http://127.0.0.1:", v4, "/dir/version.txt", "127.0.0.1", "/dir/version.txt"},
        {"http://localhost:", v4, "/a%20b?x=1&y=http://z/#frag", "localhost",
         "/a%20b?x=1&y=http://z/"},
        {"127.0.0.1:", v4, "/no/prefix", "127.0.0.1", "/no/prefix"},
        {"http://127.0.0.1:", v4, "", "127.0.0.1", "/"},
        {"http://[::1]:", loopback_family_t::ipv6, "/six", "[::1]", "/six"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url_host + c.path);
        loopback_server_t server({respond(ok + "Content-Length: 2\r\n\r\nok")}, 8, true, c.family);
        // The port is known only once the server exists, so the URL and the expected Host field
        // are put together inside the loop.
        const std::string port = std::to_string(server.port());
        std::string sink;
        EXPECT_TRUE(fetch(sink, c.url_host + port + c.path));
        EXPECT_EQ(sink, "ok");
        const auto requests = server.requests();
        // A fatal check, because the next line indexes the first request.
        ASSERT_EQ(requests.size(), 1u);
        EXPECT_EQ(requests[0], expected_request(c.sent_path, c.host_field + ":" + port));
    }
}

// Connecting goes through every address the name has, in turn, so a server
// that listens on one family only is still reached.
TEST_F(HttpFetch, ReachesANameThatHasBothFamiliesOnEitherOne) {
    const std::string name = "localhost";
    // Without both addresses one of the two rounds below would have a server the name cannot lead
    // to, and the failure would say nothing about the client.
    if (!loopback_name_has(name, loopback_family_t::ipv4) ||
        !loopback_name_has(name, loopback_family_t::ipv6)) {
        GTEST_SKIP() << "\"" << name << "\" does not resolve to both 127.0.0.1 and ::1 here";
    }
    // Whichever address the lookup lists first, one of the two rounds has its server on the other
    // one, so moving on after a refused attempt is exercised on any machine.
    for (const auto family : {loopback_family_t::ipv4, loopback_family_t::ipv6}) {
        SCOPED_TRACE(family == loopback_family_t::ipv4 ? "IPv4 only" : "IPv6 only");
        loopback_server_t server({respond(ok + "Content-Length: 2\r\n\r\nok")}, 8, true, family);
        std::string sink;
        EXPECT_TRUE(fetch(sink, "http://" + name + ":" + std::to_string(server.port()) + "/"));
        EXPECT_EQ(sink, "ok");
    }
}

struct response_case_t {
    std::string name;
    std::string response;
    // The expected return value. It is separate from sink_after because a failed fetch can still
    // leave the part of the body that arrived.
    bool fetched;
    std::string sink_after; // the sink starts as "prior|"
    std::string box;        // the length-mismatch text, if one is shown
};

// In "closed early" 10 bytes are declared and 7 arrive: the result is false, the 7 stay in the
// sink and the box names both numbers. "chunked cut off" also keeps its bytes but shows no box, as
// no length was declared. In "chunked" the pieces of 5 and 3 bytes join to "chunked!". The NUL
// case needs the s suffix, since a plain literal would end at its first zero byte.
const std::vector<response_case_t> network_cases = {
    {"declared length", ok + "Content-Length: 5\r\n\r\nhello", true, "prior|hello", ""},
    // RFC 9112 section 6.3: however the bytes are split.
    {"more than declared", ok + "Content-Length: 3\r\n\r\nabcdefghi", true, "prior|abc", ""},
    {"204 with bytes after it", "HTTP/1.1 204 No Content\r\n\r\nstray", true, "prior|", ""},
    // RFC 9110 section 15.2.
    {"interim then final", "HTTP/1.1 100 Continue\r\n\r\n" + ok + "Content-Length: 2\r\n\r\nok",
     true, "prior|ok", ""},
    // RFC 9112 sections 5.1 and 4.
    {"blank before a colon", ok + "Transfer-Encoding : chunked\r\n\r\n2\r\nok\r\n0\r\n\r\n", false,
     "prior|", ""},
    {"version without digits", "HTTP/ 200 OK\r\n\r\nx", false, "prior|", ""},
    {"body up to the close", ok + "\r\nline one\r\n\r\nline two", true,
     "prior|line one\r\n\r\nline two", ""},
    {"empty body up to the close", ok + "\r\n", true, "prior|", ""},
    {"NUL bytes", ok + "Content-Length: 5\r\n\r\n\0a\0b\0"s, true, "prior|\0a\0b\0"s, ""},
    {"chunked", ok + "Transfer-Encoding: chunked\r\n\r\n5\r\nchunk\r\n3\r\ned!\r\n0\r\n\r\n", true,
     "prior|chunked!", ""},
    {"closed early", ok + "Content-Length: 10\r\n\r\n1234567", false, "prior|1234567",
     "CL mismatch, sz: 10 7"},
    {"not found", "HTTP/1.1 404 Not Found\r\nContent-Length: 9\r\n\r\nnot found", false, "prior|",
     ""},
    {"garbage", "\x16\x03\x01 garbage\r\n\r\n\xff\xfe", false, "prior|", ""},
    {"header cut off", ok + "Content-Length: 5\r\n\r", false, "prior|", ""},
    {"chunked cut off", ok + "Transfer-Encoding: chunked\r\n\r\n5\r\nchunk\r\n", false,
     "prior|chunk", ""},
};

void expect_fetch(const response_case_t& c, std::size_t piece_size, scripted_desktop_t& desk) {
    // The desktop outlives a single case, so boxes from the previous one would be counted here.
    desk.boxes.clear();
    loopback_server_t server({respond(c.response, piece_size)});
    std::string sink;
    // A non-empty start shows that the fetch appends to the sink and leaves what was there alone,
    // also when it fails.
    sink = "prior|";
    EXPECT_EQ(fetch_httpfile(sink, server.url("/file"), quick_options()), c.fetched);
    EXPECT_EQ(sink, c.sink_after);
    if (c.box.empty()) {
        EXPECT_TRUE(desk.boxes.empty());
    } else {
        // Guards the indexing below. A fatal failure leaves only this helper, so the caller's loop
        // goes on with the next case.
        ASSERT_EQ(desk.boxes.size(), 1u);
        EXPECT_EQ(desk.boxes[0].text, c.box);
        EXPECT_EQ(desk.boxes[0].caption, "read_httpfile");
        EXPECT_EQ(desk.boxes[0].type, MB_OK);
    }
}

TEST_F(HttpFetch, ReadsResponsesSentInOnePiece) {
    for (const auto& c : network_cases) {
        SCOPED_TRACE(c.name);
        expect_fetch(c, 0, desktop_);
    }
}

TEST_F(HttpFetch, ReadsResponsesSentInPiecesSplitAnywhere) {
    // Pieces of 1 cut every line end and the blank line apart. Pieces of 7 straddle borders: the
    // 17 bytes of the 200 status line go out as "HTTP/1." and "1 200 O", then "K\r\n" together
    // with the first four bytes of what follows.
    for (const std::size_t piece_size : {std::size_t{1}, std::size_t{7}}) {
        for (const auto& c : network_cases) {
            SCOPED_TRACE(c.name + ", pieces of " + std::to_string(piece_size));
            expect_fetch(c, piece_size, desktop_);
        }
    }
}

TEST_F(HttpFetch, TakesTheBodyLimitAndTheBoxFromTheCallersOptions) {
    http_fetch_options_t quiet = quick_options();
    quiet.show_mismatch_box = false;
    // The same short body as "closed early" above: the fetch still fails and keeps its 7 bytes,
    // but with the option off no box appears.
    loopback_server_t early({respond(ok + "Content-Length: 10\r\n\r\n1234567")});
    std::string sink;
    EXPECT_FALSE(fetch_httpfile(sink, early.url("/"), quiet));
    EXPECT_EQ(sink, "1234567");
    EXPECT_TRUE(desktop_.boxes.empty());

    http_fetch_options_t small = quick_options();
    // Bodies of 5 bytes, declared or not, exceed this limit, while one of exactly 4 still fits.
    small.limits.max_body_bytes = 4;
    for (const std::string& response : {ok + "Content-Length: 5\r\n\r\nhello", ok + "\r\nhello",
                                        ok + "Content-Length: 4\r\n\r\nfour"}) {
        SCOPED_TRACE(response);
        loopback_server_t server({respond(response)});
        sink.clear();
        const bool fits = response.find("four") != std::string::npos;
        EXPECT_EQ(fetch_httpfile(sink, server.url("/"), small), fits);
        // For a refused body this holds whenever the sink has at most 4 bytes; how much of it is
        // kept is left open. Only the fitting body is compared with a fixed text.
        EXPECT_EQ(sink, fits ? "four" : sink.substr(0, 4));
        EXPECT_LE(sink.size(), 4u);
    }
}

// A server that sends a byte just inside every silence time-out would hold
// the fetch for ever without the deadline of the whole fetch.
TEST_F(HttpFetch, GivesUpOnAServerThatTricklesBelowTheRateFloor) {
    // Starts from the default limits, so that only the ones set below differ. The 500 ms of
    // silence allowed are longer than the server's 100 ms pauses and do not trigger.
    options_.limits = http_limits_t{};
    options_.limits.silence_timeout_ms = 500;
    options_.limits.rate_grace_ms = 300;
    // One byte per 100 ms is about 10 bytes a second, far below this floor, so the fetch is due to
    // fail soon after the 300 ms of grace, long before the 40 bytes, about 4 s, are through.
    options_.limits.min_average_bytes_per_s = 1000;
    const std::string body(40, 'x');
    loopback_server_t server({[&body](loopback_peer_t& peer) {
        // No length is declared, so the body would end only when the connection closes.
        peer.send(ok + "\r\n");
        for (const char c : body) {
            peer.pause(100);
            peer.send(std::string(1, c));
        }
    }});
    std::string sink;
    EXPECT_FALSE(fetch(sink, server.url("/")));
    EXPECT_LT(sink.size(), body.size());
    server.requests();

    // The same server well above the floor gets its whole body through.
    options_.limits.min_average_bytes_per_s = 1;
    // Eight bytes take about 0.8 s, which is past the 300 ms of grace. The floor is thus in force,
    // and about 10 bytes a second pass it.
    loopback_server_t steady({[&body](loopback_peer_t& peer) {
        peer.send(ok + "\r\n");
        for (const char c : body.substr(0, 8)) {
            peer.pause(100);
            peer.send(std::string(1, c));
        }
    }});
    sink.clear();
    EXPECT_TRUE(fetch(sink, steady.url("/")));
    EXPECT_EQ(sink, body.substr(0, 8));
}

TEST_F(HttpFetch, StopsAtTheDeclaredLengthWithoutWaitingForTheClose) {
    options_.limits = http_limits_t{};
    // Longer than the 10000 given to the script's wait. A client that waited for the server to
    // close would outlast that wait, and client_closed would be false.
    options_.limits.silence_timeout_ms = 20000;
    std::atomic<bool> client_closed{false};
    loopback_server_t server(
        {respond_then_hold(ok + "Content-Length: 5\r\n\r\nhello", client_closed)});
    std::string sink;
    EXPECT_TRUE(fetch(sink, server.url("/")));
    EXPECT_EQ(sink, "hello");
    // The script sets the flag on its own side, possibly after the fetch has returned, so the flag
    // is not read straight after the fetch.
    server.requests();
    EXPECT_TRUE(client_closed);
}

TEST_F(HttpFetch, GivesUpOnAServerThatFallsSilent) {
    struct silent_case_t {
        std::string name;
        std::string sent_before_silence;
        std::string sink_after;
        std::string box;
    };
    // What arrived of a body before the silence stays in the sink, but an unfinished header leaves
    // nothing. Only the declared body has a length to compare, 100 against 10, and so only it
    // shows a box.
    const silent_case_t cases[] = {
        {"silent from the start", "", "", ""},
        {"stalls in the header", ok + "Content-Le", "", ""},
        {"stalls in a declared body", ok + "Content-Length: 100\r\n\r\n0123456789", "0123456789",
         "CL mismatch, sz: 100 10"},
        {"stalls in a body without length", ok + "\r\n0123456789", "0123456789", ""},
        {"stalls between chunks", ok + "Transfer-Encoding: chunked\r\n\r\n3\r\nabc\r\n", "abc", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        desktop_.boxes.clear();
        std::atomic<bool> client_closed{false};
        loopback_server_t server({respond_then_hold(c.sent_before_silence, client_closed)});
        std::string sink;
        EXPECT_FALSE(fetch(sink, server.url("/")));
        EXPECT_EQ(sink, c.sink_after);
        server.requests();
        // Shows that the client closes its socket when it gives up, and does not leave the server
        // holding the connection.
        EXPECT_TRUE(client_closed);
        if (c.box.empty()) {
            EXPECT_TRUE(desktop_.boxes.empty());
        } else {
            ASSERT_EQ(desktop_.boxes.size(), 1u);
            EXPECT_EQ(desktop_.boxes[0].text, c.box);
        }
    }
}

// The target goes into the Location as given, so relative references can be tested. The 12 bytes
// of body are there to be noticed should they end up in the sink.
std::string redirect_to(const std::string& target, const std::string& status = "302 Found") {
    return "HTTP/1.1 " + status + "\r\nLocation: " + target +
           "\r\nContent-Length: 12\r\n\r\nredirect me!";
}

TEST_F(HttpFetch, FollowsRedirectsKeepingTheirBodiesOutOfTheSink) {
    struct redirect_case_t {
        std::string name;
        std::string location;
        std::string status;
        std::string expected_path; // of the second request
    };
    // All start from "/dir/file". "next.txt" replaces the last segment, and "?x=1" keeps the path
    // and sets the query. For "../../ok" the first ".." leads from "/dir/" to "/" and the second
    // cannot go higher, which gives "/ok".
    const redirect_case_t cases[] = {
        {"absolute path", "/new/path?q=1", "301 Moved Permanently", "/new/path?q=1"},
        {"relative to the directory", "next.txt", "302 Found", "/dir/next.txt"},
        {"scheme relative", "//127.0.0.1:PORT/other", "307 Temporary Redirect", "/other"},
        {"absolute URL", "http://127.0.0.1:PORT/final", "308 Permanent Redirect", "/final"},
        // RFC 3986 section 5.2.
        {"query alone", "?x=1", "302 Found", "/dir/file?x=1"},
        {"dot segments", "../../ok", "303 See Other", "/ok"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The target server is another one, so that absolute targets show
        // that host and port come from the Location; relative ones stay on
        // the first server.
        loopback_server_t target({respond(ok + "Content-Length: 6\r\n\r\ntarget")});
        std::string location = c.location;
        // PORT stands in for the target's port, which is not known when the table is built.
        if (const auto at = location.find("PORT"); at != std::string::npos) {
            location.replace(at, 4, std::to_string(target.port()));
        }
        // A "//" means that the Location names a host, so the second request goes to the other
        // server. Without it the first server needs a second script to answer the followed
        // request.
        const bool stays = location.find("//") == std::string::npos;
        loopback_server_t first(
            stays ? std::vector<loopback_script_t>{respond(redirect_to(location, c.status)),
                                                   respond(ok + "Content-Length: 6\r\n\r\ntarget")}
                  : std::vector<loopback_script_t>{respond(redirect_to(location, c.status))});
        std::string sink;
        EXPECT_TRUE(fetch(sink, first.url("/dir/file")));
        EXPECT_EQ(sink, "target");
        const auto second = stays ? first.requests() : target.requests();
        // On the first server the list holds the original request and the followed one, on the
        // target only the followed one. In both cases it is the last, which back() reads.
        ASSERT_EQ(second.size(), stays ? 2u : 1u);
        const int port = stays ? first.port() : target.port();
        EXPECT_EQ(second.back(),
                  expected_request(c.expected_path, "127.0.0.1:" + std::to_string(port)));
    }
}

TEST_F(HttpFetch, TheTargetOfARedirectDecidesTheResult) {
    // Neither the redirect's body nor the 404's may reach the sink, and the two requests show that
    // the redirect was followed before the failure.
    loopback_server_t server({respond(redirect_to("/gone")),
                              respond("HTTP/1.1 404 Not Found\r\nContent-Length: 4\r\n\r\ngone")});
    std::string sink;
    EXPECT_FALSE(fetch(sink, server.url("/start")));
    EXPECT_EQ(sink, "");
    EXPECT_EQ(server.requests().size(), 2u);

    // A redirect to https makes the fetch fail, and the body of the redirect stays out of the sink
    // here too.
    loopback_server_t to_tls({respond(redirect_to("https://127.0.0.1/secure"))});
    EXPECT_FALSE(fetch(sink, to_tls.url("/start")));
    EXPECT_EQ(sink, "");
}

TEST_F(HttpFetch, FollowsFiveRedirectsAndNoMore) {
    // Five redirects and the final answer make 6 requests. With six, the sixth redirect arrives as
    // the answer to the 6th request and is not followed, so the count is again 6 and "done" is not
    // reached.
    for (const int redirects : {5, 6}) {
        SCOPED_TRACE(redirects);
        std::vector<loopback_script_t> scripts;
        for (int i = 0; i < redirects; ++i) {
            scripts.push_back(respond(redirect_to("/hop" + std::to_string(i))));
        }
        scripts.push_back(respond(ok + "Content-Length: 4\r\n\r\ndone"));
        loopback_server_t server(std::move(scripts));
        std::string sink;
        const bool fetched = fetch(sink, server.url("/start"));
        const auto requests = server.requests();
        // The numbers in the loop and the counts below assume that http_max_redirects is 5; they
        // have to change together with it.
        if (redirects == http_max_redirects) {
            EXPECT_TRUE(fetched);
            EXPECT_EQ(sink, "done");
            EXPECT_EQ(requests.size(), 6u);
        } else {
            EXPECT_FALSE(fetched);
            EXPECT_EQ(sink, "");
            EXPECT_EQ(requests.size(), 6u);
        }
    }
}

TEST_F(HttpFetch, ALoopOfRedirectsEnds) {
    // Ten scripts are more than the 6 requests expected, so it is the client that ends the loop
    // and not a server that has run out of answers.
    std::vector<loopback_script_t> scripts(10, respond(redirect_to("/start")));
    loopback_server_t server(std::move(scripts));
    std::string sink;
    EXPECT_FALSE(fetch(sink, server.url("/start")));
    EXPECT_EQ(server.requests().size(), 6u);
}

TEST_F(HttpFetch, FailsWithoutAMessageWhenNoConnectionIsMade) {
    int closed_port = 0;
    {
        // The server lives only for this block. It yields a port number that was just in use and
        // has no listener of its own once the block ends.
        loopback_server_t gone({}, 1, false);
        closed_port = gone.port();
    }
    std::string sink;
    sink = "prior|";
    EXPECT_FALSE(fetch(sink, "http://127.0.0.1:" + std::to_string(closed_port) + "/x"));
    // A URL with an empty host has to fail as quietly as a refused connection does.
    EXPECT_FALSE(fetch(sink, "http://:80/x"));
    EXPECT_EQ(sink, "prior|");
    EXPECT_TRUE(desktop_.boxes.empty());
}

TEST_F(HttpFetch, GivesUpOnAConnectionThatIsNeverAccepted) {
    // A listener with a full queue that never accepts: further connection
    // attempts get no answer at all.
    loopback_server_t never({}, 0, false);
    // Keeps the opened connections alive, so that they hold their places in the queue until the
    // fetch has been tried.
    std::vector<std::unique_ptr<sock_conn_t>> queued;
    bool attempt_timed_out = false;
    // How many connections a system queues for a given backlog differs, so the loop fills the
    // queue until an attempt fails, with 16 as the upper bound.
    for (int i = 0; i < 16 && !attempt_timed_out; ++i) {
        auto conn = std::make_unique<sock_conn_t>();
        if (conn_open(*conn, "127.0.0.1", never.port(), 300)) {
            queued.push_back(std::move(conn));
        } else {
            attempt_timed_out = true;
        }
    }
    EXPECT_TRUE(attempt_timed_out);
    std::string sink;
    // The queue is full now, so this attempt has to end through the 500 ms connect limit of
    // quick_options().
    EXPECT_FALSE(fetch(sink, never.url("/x")));
    for (auto& conn : queued) {
        conn_close(*conn);
    }
}

TEST_F(HttpFetch, RefusesABodyBeyondTheLimit) {
    options_.limits = http_limits_t{};
    options_.limits.max_body_bytes = 1000;
    const std::string big(5000, 'x');
    struct limit_case_t {
        std::string name;
        std::string response;
    };
    // The limit has to hold whether the size is announced, unknown until the close, or given chunk
    // by chunk. 1388 is hexadecimal for 5000.
    const limit_case_t cases[] = {
        {"declared", ok + "Content-Length: 5000\r\n\r\n" + big},
        {"undeclared", ok + "\r\n" + big},
        {"chunked", ok + "Transfer-Encoding: chunked\r\n\r\n1388\r\n" + big + "\r\n0\r\n\r\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        loopback_server_t server({respond(c.response)});
        std::string sink;
        EXPECT_FALSE(fetch(sink, server.url("/big")));
        EXPECT_LE(sink.size(), 1000u);
    }
    // The declared case also ends with fewer bytes than announced, but a refusal because of the
    // limit shows no mismatch box.
    EXPECT_TRUE(desktop_.boxes.empty());
}

TEST_F(HttpFetch, RefusesAUrlTooLongForItsBufferWithoutConnecting) {
    loopback_server_t server({respond(ok + "Content-Length: 2\r\n\r\nok")});
    const std::string base = server.url("/");
    std::string sink;
    const std::size_t after_scheme = base.size() - 7;
    EXPECT_FALSE(fetch(sink, base + std::string(1024 - after_scheme, 'a')));
    EXPECT_TRUE(fetch(sink, base + std::string(1023 - after_scheme, 'a')));
    EXPECT_EQ(sink, "ok");
    // One request for two fetches: the refused URL did not reach the server.
    EXPECT_EQ(server.requests().size(), 1u);
}

} // namespace
