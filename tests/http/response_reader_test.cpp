#include "http/http_response.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace std::string_literals;

struct response_case_t {
    std::string name;
    std::string bytes;
    http_outcome_t outcome;
    std::string body;            // what reaches the sink
    bool ends_by_itself = false; // wants no more bytes before the peer closes
    bool closed_by_peer = true;  // how the connection ended otherwise
    std::int64_t max_body = 1 << 20;
    // Bytes past the declared length are seen only when they come with the
    // body's last bytes; once the body is whole the reader takes no more.
    bool needs_one_piece = false;
};

const std::string ok = "HTTP/1.1 200 OK\r\n";

const std::vector<response_case_t> cases = {
    {"declared length read to its end", ok + "Content-Length: 5\r\n\r\nhello",
     http_outcome_t::success, "hello", true},
    {"server closes before the declared length", ok + "Content-Length: 10\r\n\r\n1234567",
     http_outcome_t::length_mismatch, "1234567"},
    {"more than the declared length", ok + "Content-Length: 3\r\n\r\nabcdef",
     http_outcome_t::length_mismatch, "abcdef", false, true, 1 << 20, true},
    {"no length: body up to the close", ok + "Server: x\r\n\r\nabc", http_outcome_t::success,
     "abc"},
    {"no length and an empty body", ok + "\r\n", http_outcome_t::success, ""},
    {"no length, connection lost", ok + "\r\nabc", http_outcome_t::failed, "abc", false, false},
    {"zero length", ok + "Content-Length: 0\r\n\r\n", http_outcome_t::success, "", true},
    {"field names in any case", ok + "content-LENGTH:3\r\n\r\nabc", http_outcome_t::success, "abc",
     true},
    {"body with NUL bytes", ok + "Content-Length: 4\r\n\r\na\0b\0"s, http_outcome_t::success,
     "a\0b\0"s, true},
    {"HTTP/1.0 and a status line without reason", "HTTP/1.0 204\r\n\r\n", http_outcome_t::success,
     ""},
    {"error page stays out of the sink",
     "HTTP/1.1 404 Not Found\r\nContent-Length: 9\r\n\r\nnot found", http_outcome_t::failed, "",
     true},
    {"server error without length", "HTTP/1.1 500 Oops\r\n\r\nbroken", http_outcome_t::failed, ""},
    {"redirect body stays out of the sink",
     "HTTP/1.1 301 Moved\r\nLocation: /new/path\r\nContent-Length: 5\r\n\r\nmoved",
     http_outcome_t::redirect, "", true},
    {"redirect without a target", "HTTP/1.1 302 Found\r\nLocation:\r\nLocation: \r\n\r\n",
     http_outcome_t::failed, ""},
    {"location on a success is no redirect", ok + "Location: /x\r\nContent-Length: 2\r\n\r\nok",
     http_outcome_t::success, "ok", true},
    {"chunked body, extensions and trailer",
     ok + "Transfer-Encoding: chunked\r\n\r\n4\r\nWiki\r\n5;ext=1\r\npedia\r\n0\r\nX-T: 1\r\n\r\n",
     http_outcome_t::success, "Wikipedia", true},
    {"chunked with hex sizes and a length beside it",
     ok + "Content-Length: 3\r\ntransfer-encoding: Chunked\r\n\r\nA\r\n0123456789\r\n"
          "1a\r\nabcdefghijklmnopqrstuvwxyz\r\n0\r\n\r\n",
     http_outcome_t::success, "0123456789abcdefghijklmnopqrstuvwxyz", true},
    {"chunked cut off before the last chunk",
     ok + "Transfer-Encoding: chunked\r\n\r\n4\r\nWiki\r\n", http_outcome_t::failed, "Wiki"},
    {"chunk size that is not hex", ok + "Transfer-Encoding: chunked\r\n\r\nzz\r\nWiki\r\n0\r\n\r\n",
     http_outcome_t::failed, "", true},
    {"chunk longer than its size", ok + "Transfer-Encoding: chunked\r\n\r\n2\r\nWiki\r\n0\r\n\r\n",
     http_outcome_t::failed, "Wi", true},
    {"chunk size line without CR", ok + "Transfer-Encoding: chunked\r\n\r\n4\nWiki\r\n0\r\n\r\n",
     http_outcome_t::failed, "", true},
    {"a coding that cannot be undone", ok + "Transfer-Encoding: gzip\r\n\r\n\x1f\x8b",
     http_outcome_t::failed, "", true},
    {"length that is no number", ok + "Content-Length: 12abc\r\n\r\n12", http_outcome_t::failed, "",
     true},
    {"negative length", ok + "Content-Length: -5\r\n\r\n", http_outcome_t::failed, "", true},
    {"garbage instead of a status line", "SSH-2.0-OpenSSH\r\n\r\nxyz", http_outcome_t::failed, "",
     true},
    {"status line with a bad code", "HTTP/1.1 2x0 OK\r\n\r\n", http_outcome_t::failed, "", true},
    {"header that never ends", ok + "Content-Length: 5\r\n", http_outcome_t::failed, ""},
    {"nothing at all", "", http_outcome_t::failed, ""},
    {"header beyond its limit", ok + "X: " + std::string(70000, 'x'), http_outcome_t::failed, "",
     true},
    {"declared length beyond the body limit", ok + "Content-Length: 5\r\n\r\nhello",
     http_outcome_t::failed, "", true, true, 4},
    {"body without length beyond the limit", ok + "\r\nhello", http_outcome_t::failed, "hell", true,
     true, 4},
    {"chunked body beyond the limit",
     ok + "Transfer-Encoding: chunked\r\n\r\n3\r\nabc\r\n3\r\ndef\r\n0\r\n\r\n",
     http_outcome_t::failed, "abc", true, true, 4},
    {"body at exactly the limit", ok + "Content-Length: 4\r\n\r\nabcd", http_outcome_t::success,
     "abcd", true, true, 4},
};

struct read_result_t {
    http_outcome_t outcome;
    std::string body;
    bool ended_by_itself;
    std::int64_t declared;
    std::int64_t count;
};

// Feeds the pieces in order, stopping as soon as the reader wants no more,
// the way the client does.
read_result_t read_in_pieces(const response_case_t& c, const std::vector<std::size_t>& cuts) {
    std::string sink;
    http_response_reader_t reader(sink, c.max_body);
    bool wants_more = true;
    std::size_t from = 0;
    for (std::size_t i = 0; i <= cuts.size() && wants_more; ++i) {
        const std::size_t to = i < cuts.size() ? cuts[i] : c.bytes.size();
        wants_more = reader.feed(std::string_view(c.bytes).substr(from, to - from));
        from = to;
    }
    const auto outcome = reader.finish(c.closed_by_peer);
    return {outcome, sink, !wants_more, reader.declared_length(), reader.body_count()};
}

void expect_case(const response_case_t& c, const read_result_t& result) {
    EXPECT_EQ(result.outcome, c.outcome);
    EXPECT_EQ(result.body, c.body);
    EXPECT_EQ(result.ended_by_itself, c.ends_by_itself);
}

TEST(HttpResponseReader, ReadsEachResponseFedWhole) {
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        expect_case(c, read_in_pieces(c, {}));
    }
}

TEST(HttpResponseReader, ReadsEachResponseFedOneByteAtATime) {
    for (const auto& c : cases) {
        if (c.needs_one_piece) {
            continue;
        }
        SCOPED_TRACE(c.name);
        std::vector<std::size_t> cuts;
        for (std::size_t at = 1; at < c.bytes.size(); ++at) {
            cuts.push_back(at);
        }
        expect_case(c, read_in_pieces(c, cuts));
    }
}

TEST(HttpResponseReader, ReadsEachResponseSplitInTwoAtAnyByte) {
    for (const auto& c : cases) {
        if (c.bytes.size() > 1000 || c.needs_one_piece) {
            continue;
        }
        for (std::size_t at = 0; at <= c.bytes.size(); ++at) {
            SCOPED_TRACE(c.name + ", split at " + std::to_string(at));
            expect_case(c, read_in_pieces(c, {at}));
        }
    }
}

TEST(HttpResponseReader, TellsTheDeclaredLengthTheCountAndTheTarget) {
    std::string sink;
    http_response_reader_t short_body(sink, 100);
    short_body.feed(ok + "Content-Length: 10\r\n\r\n1234567");
    EXPECT_EQ(short_body.finish(true), http_outcome_t::length_mismatch);
    EXPECT_EQ(short_body.declared_length(), 10);
    EXPECT_EQ(short_body.body_count(), 7);
    EXPECT_EQ(short_body.status(), 200);

    http_response_reader_t extra_later(sink, 100);
    EXPECT_FALSE(extra_later.feed(ok + "Content-Length: 3\r\n\r\nabc"));
    EXPECT_FALSE(extra_later.feed("def"));
    EXPECT_EQ(extra_later.finish(true), http_outcome_t::success);
    EXPECT_EQ(extra_later.body_count(), 3);

    http_response_reader_t moved(sink, 100);
    moved.feed("HTTP/1.1 307 Temporary\r\nLocation: http://b/first\r\nLOCATION:  /second \r\n\r\n");
    EXPECT_EQ(moved.finish(true), http_outcome_t::redirect);
    EXPECT_EQ(moved.location(), "/second");
    EXPECT_EQ(moved.declared_length(), -1);
}

TEST(HttpResponseReader, AppendsToWhatTheSinkAlreadyHolds) {
    std::string sink = "kept|";
    http_response_reader_t reader(sink, 100);
    reader.feed(ok + "Content-Length: 3\r\n\r\nnew");
    EXPECT_EQ(reader.finish(true), http_outcome_t::success);
    EXPECT_EQ(sink, "kept|new");
}

} // namespace
