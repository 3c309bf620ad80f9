/*
 * Replays a table of raw HTTP responses through http_response_reader_t and checks the outcome, the
 * bytes that reached the sink and whether the reader stopped by itself. read_in_pieces feeds a
 * row's bytes cut at given offsets and then calls finish, and expect_case compares the result with
 * the row. Three tests use the table with different cuts: none, one after each byte, and a single
 * one tried at each offset. A row therefore fails if its result depends on how the bytes arrive.
 * Two further tests drive the reader directly, for its getters and for a sink that already holds
 * text.
 */
#include "http/http_response.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace std::string_literals;

// One row: the bytes on the wire, how the connection ends, and what the reader must make of them.
// Rows are filled by position, so a new field belongs at the end with a default, or the values of
// existing rows shift into the wrong fields.
struct response_case_t {
    // Goes into the trace message, so a failure names its row.
    std::string name;
    // May contain NUL bytes. Such rows need the s suffix on their literal, because a plain literal
    // would end at the first NUL when it is turned into a string.
    std::string bytes;
    http_outcome_t outcome;
    // Compared on failures too: bytes passed on before the fault was met stay in the sink. A chunk
    // of declared size 2 holding "Wiki" expects failed together with "Wi".
    std::string body;            // what reaches the sink
    // Holds for refused responses as well as complete ones: a bad status line also makes the
    // reader turn down further bytes.
    bool ends_by_itself = false; // wants no more bytes before the peer closes
    // Decides the verdict for a body without a declared length. With "abc" after the header, a
    // close by the peer is a success, while a lost connection is a failure with the same three
    // bytes in the sink.
    bool closed_by_peer = true;  // how the connection ended otherwise
    // Limit on the body, 1048576 bytes unless a row sets it. With a limit of 4, a declared length
    // of 5 fails before any byte is passed on, and "hello" without a length leaves "hell". Chunks
    // of 3 and 3 leave only "abc", since the second chunk would bring the total to 6.
    std::int64_t max_body = 1 << 20;
};

// Only the status line, without the blank line that ends a header, so rows add their fields and
// the blank line themselves. It must stay above chunked and cases, which are built from it:
// objects in one source file are initialized in the order they are defined.
const std::string ok = "HTTP/1.1 200 OK\r\n";
// Already includes the blank line, so whatever a row appends starts with the first chunk size.
const std::string chunked = ok + "Transfer-Encoding: chunked\r\n\r\n";
const auto success = http_outcome_t::success;
const auto failed = http_outcome_t::failed;
const auto redirect = http_outcome_t::redirect;

// Where a row checks a rule of RFC 9110, 9112 or 3986, its name says which
// section (tests/http/README.md lists them).
const std::vector<response_case_t> cases = {
    {"declared length read to its end", ok + "Content-Length: 5\r\n\r\nhello", success, "hello",
     true},
    {"9112 8: server closes before the declared length", ok + "Content-Length: 10\r\n\r\n1234567",
     http_outcome_t::length_mismatch, "1234567"},
    {"9112 6.3: the declared length alone ends the body", ok + "Content-Length: 3\r\n\r\nabcdef",
     success, "abc", true},
    {"9112 6.3: no length: body up to the close", ok + "Server: x\r\n\r\nabc", success, "abc"},
    {"no length and an empty body", ok + "\r\n", success, ""},
    {"9112 8: no length, connection lost", ok + "\r\nabc", failed, "abc", false, false},
    {"zero length", ok + "Content-Length: 0\r\n\r\n", success, "", true},
    {"9110 5.1: field names in any case", ok + "content-LENGTH:3\r\n\r\nabc", success, "abc", true},
    {"body with NUL bytes", ok + "Content-Length: 4\r\n\r\na\0b\0"s, success, "a\0b\0"s, true},
    {"9112 6.3: 204 ends with its header",
     "HTTP/1.1 204 No Content\r\nContent-Length: 5\r\n\r\nhello", success, "", true},
    {"9112 6.3: HTTP/1.0 and a status line without reason", "HTTP/1.0 204\r\n\r\n", success, "",
     true},
    {"9112 6.3: 304 ends with its header and leads nowhere",
     "HTTP/1.1 304 Not Modified\r\nLocation: /x\r\nTransfer-Encoding: chunked\r\n\r\n", failed, "",
     true},
    // Status lines.
    {"9112 4: a reason with blanks and tabs", "HTTP/1.1 200 All\tgood here\r\n\r\nx", success, "x"},
    {"9110 6.2: a higher minor version reads as 1.1", "HTTP/1.9 200 OK\r\n\r\nx", success, "x"},
    {"9110 15: an unknown 2xx is a 200", "HTTP/1.1 299 Odd\r\nContent-Length: 1\r\n\r\nx", success,
     "x", true},
    {"9112 4: version without digits", "HTTP/ 200 OK\r\n\r\nx", failed, "", true},
    {"9112 4: a major version other than 1", "HTTP/9.9 200 OK\r\n\r\nx", failed, "", true},
    {"9112 4: HTTP/2.0 on the wire", "HTTP/2.0 200 OK\r\n\r\nx", failed, "", true},
    {"9112 2.3: version in lower case", "http/1.1 200 OK\r\n\r\nx", failed, "", true},
    {"9112 4: two blanks before the code", "HTTP/1.1  200 OK\r\n\r\nx", failed, "", true},
    {"9112 4: no blank after the code", "HTTP/1.1 200OK\r\n\r\nx", failed, "", true},
    {"9110 15: code below 100", "HTTP/1.1 099 Low\r\n\r\nx", failed, "", true},
    {"9110 15: code above 599", "HTTP/1.1 600 High\r\n\r\nx", failed, "", true},
    {"9112 4: control byte in the reason", "HTTP/1.1 200 O\x01K\r\n\r\nx", failed, "", true},
    {"garbage instead of a status line", "SSH-2.0-OpenSSH\r\n\r\nxyz", failed, "", true},
    {"status line with a bad code", "HTTP/1.1 2x0 OK\r\n\r\n", failed, "", true},
    // Interim responses.
    {"9110 15.2: interim responses are passed over",
     "HTTP/1.1 100 Continue\r\n\r\nHTTP/1.1 103 Early Hints\r\nLink: </s>\r\n\r\n" + ok +
         "Content-Length: 2\r\n\r\nok",
     success, "ok", true},
    {"9110 15.2: an interim response's fields do not carry over",
     "HTTP/1.1 100 Continue\r\nContent-Length: 9\r\nLocation: /x\r\n\r\n" + ok + "\r\nabc", success,
     "abc"},
    {"9110 15.2.2: a switch of protocols never asked for",
     "HTTP/1.1 101 Switching Protocols\r\nUpgrade: x\r\n\r\n" + ok + "\r\nabc", failed, "", true},
    {"only interim responses", "HTTP/1.1 100 Continue\r\n\r\n", failed, ""},
    // Line endings and field syntax.
    {"9112 2.2: LF alone ends a line", "HTTP/1.1 200 OK\nContent-Length: 2\n\nok", success, "ok",
     true},
    {"9112 2.2: mixed line ends", ok + "Content-Length: 2\n\r\nok", success, "ok", true},
    {"9112 2.2: bare CR in a field", ok + "X: a\rb\r\nContent-Length: 2\r\n\r\nok", failed, "",
     true},
    {"9112 2.2: bare CR in the status line", "HTTP/1.1 200 O\rK\r\n\r\nok", failed, "", true},
    {"9112 2.2: blank before the first field", ok + " X: y\r\nContent-Length: 2\r\n\r\nok", failed,
     "", true},
    {"9112 5.2: a folded field", ok + "Content-Length:\r\n \t2\r\n\r\nok", success, "ok", true},
    {"9112 5.1: blank before the colon",
     ok + "Transfer-Encoding : chunked\r\n\r\n2\r\nok\r\n0\r\n\r\n", failed, "", true},
    {"9112 5.1: blank before the colon of another field", ok + "X-Any\t: 1\r\n\r\nok", failed, "",
     true},
    {"9112 5: a line without a colon", ok + "garbage\r\n\r\nok", failed, "", true},
    {"9112 5: an empty field name", ok + ": value\r\n\r\nok", failed, "", true},
    {"9110 5.5: NUL in a value", ok + "X: a\0b\r\n\r\nok"s, failed, "", true},
    // Content-Length.
    {"9110 8.6: the same length repeated",
     ok + "Content-Length: 2, 2\r\nContent-Length: 2\r\n\r\nok", success, "ok", true},
    {"9112 6.3: lengths that disagree", ok + "Content-Length: 2\r\nContent-Length: 3\r\n\r\nok",
     failed, "", true},
    {"9112 6.3: a list of lengths that disagree", ok + "Content-Length: 2, 3\r\n\r\nok", failed, "",
     true},
    {"9110 8.6: leading zeros in the length",
     ok + "Content-Length: 0000000000000000000002\r\n\r\nok", success, "ok", true},
    {"9112 6.3: length that is no number", ok + "Content-Length: 12abc\r\n\r\n12", failed, "",
     true},
    {"9112 6.3: negative length", ok + "Content-Length: -5\r\n\r\n", failed, "", true},
    {"9112 6.3: empty length", ok + "Content-Length:\r\n\r\n", failed, "", true},
    {"9112 6.3: length too large for any count",
     ok + "Content-Length: 99999999999999999999\r\n\r\n", failed, "", true},
    // Transfer codings.
    {"9112 7.1: chunked body, extensions and trailer",
     chunked + "4\r\nWiki\r\n5;ext=1\r\npedia\r\n0\r\nX-T: 1\r\n\r\n", success, "Wikipedia", true},
    {"9112 6.3: chunked overrides a length beside it",
     ok + "Content-Length: 3\r\ntransfer-encoding: Chunked\r\n\r\nA\r\n0123456789\r\n"
          "1a\r\nabcdefghijklmnopqrstuvwxyz\r\n0\r\n\r\n",
     success, "0123456789abcdefghijklmnopqrstuvwxyz", true},
    {"9110 5.6.1: empty list elements around chunked",
     ok + "Transfer-Encoding: , chunked ,\r\n\r\n2\r\nok\r\n0\r\n\r\n", success, "ok", true},
    {"9112 7.1: leading zeros in a chunk size",
     chunked + "0000000000000000000002\r\nok\r\n00\r\n\r\n", success, "ok", true},
    {"9112 7.1.1: blanks before an extension", chunked + "2 \t;a=\"b;c\"\r\nok\r\n0\r\n\r\n",
     success, "ok", true},
    {"9112 7.1: chunk size too large for any count", chunked + "10000000000000000\r\nok\r\n",
     failed, "", true},
    {"9112 7.1: junk after a chunk size", chunked + "2 x\r\nok\r\n0\r\n\r\n", failed, "", true},
    {"9112 8: chunked cut off before the last chunk", chunked + "4\r\nWiki\r\n", failed, "Wiki"},
    {"9112 7.1: chunk size that is not hex", chunked + "zz\r\nWiki\r\n0\r\n\r\n", failed, "", true},
    {"9112 7.1: chunk longer than its size", chunked + "2\r\nWiki\r\n0\r\n\r\n", failed, "Wi",
     true},
    {"9112 7.1: chunk size line without CR", chunked + "4\nWiki\r\n0\r\n\r\n", failed, "", true},
    {"9112 7.1: bare CR in a chunk extension", chunked + "2;a\rb\r\nok\r\n0\r\n\r\n", failed, "",
     true},
    {"9112 6.1: chunked in an HTTP/1.0 response",
     "HTTP/1.0 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n2\r\nok\r\n0\r\n\r\n", failed, "", true},
    {"9112 6.1: a coding that cannot be undone", ok + "Transfer-Encoding: gzip\r\n\r\n\x1f\x8b",
     failed, "", true},
    {"9112 6.1: chunked applied twice",
     ok + "Transfer-Encoding: chunked\r\nTransfer-Encoding: chunked\r\n\r\n2\r\nok\r\n0\r\n\r\n",
     failed, "", true},
    {"9112 6.3: chunked not last", ok + "Transfer-Encoding: chunked, gzip\r\n\r\nx", failed, "",
     true},
    {"9112 6.1: an empty coding field", ok + "Transfer-Encoding:\r\n\r\nx", failed, "", true},
    {"9112 7.1.2: trailer lines ended by LF alone", chunked + "2\r\nok\r\n0\r\nX: 1\n\n", success,
     "ok", true},
    {"9110 6.5: a Location in the trailer is no redirect",
     "HTTP/1.1 302 Found\r\nTransfer-Encoding: chunked\r\n\r\n0\r\nLocation: /x\r\n\r\n", failed,
     "", true},
    // Status codes and redirects.
    {"error page stays out of the sink",
     "HTTP/1.1 404 Not Found\r\nContent-Length: 9\r\n\r\nnot found", failed, "", true},
    {"server error without length", "HTTP/1.1 500 Oops\r\n\r\nbroken", failed, ""},
    {"redirect body stays out of the sink",
     "HTTP/1.1 301 Moved\r\nLocation: /new/path\r\nContent-Length: 5\r\n\r\nmoved", redirect, "",
     true},
    {"9110 15.4.4: 303 redirects", "HTTP/1.1 303 See Other\r\nLocation: /a\r\n\r\n", redirect, ""},
    {"9110 15.4.9: 308 redirects", "HTTP/1.1 308 Permanent\r\nLocation: /a\r\n\r\n", redirect, ""},
    {"9110 15: an unknown 3xx is a 300", "HTTP/1.1 399 Odd\r\nLocation: /a\r\n\r\n", redirect, ""},
    {"9110 15.4.6: Use Proxy is not followed", "HTTP/1.1 305 Use Proxy\r\nLocation: /a\r\n\r\n",
     failed, ""},
    {"redirect without a target", "HTTP/1.1 302 Found\r\nLocation:\r\nLocation: \r\n\r\n", failed,
     ""},
    {"9110 10.2.2: two different targets",
     "HTTP/1.1 302 Found\r\nLocation: /a\r\nLocation: /b\r\n\r\n", failed, "", true},
    {"location on a success is no redirect", ok + "Location: /x\r\nContent-Length: 2\r\n\r\nok",
     success, "ok", true},
    // Limits.
    {"header that never ends", ok + "Content-Length: 5\r\n", failed, ""},
    {"nothing at all", "", failed, ""},
    {"header beyond its limit", ok + "X: " + std::string(70000, 'x'), failed, "", true},
    {"declared length beyond the body limit", ok + "Content-Length: 5\r\n\r\nhello", failed, "",
     true, true, 4},
    {"body without length beyond the limit", ok + "\r\nhello", failed, "hell", true, true, 4},
    {"chunked body beyond the limit", chunked + "3\r\nabc\r\n3\r\ndef\r\n0\r\n\r\n", failed, "abc",
     true, true, 4},
    {"body at exactly the limit", ok + "Content-Length: 4\r\n\r\nabcd", success, "abcd", true, true,
     4},
};

// What one reading gave. The values are copied out because the reader and its sink end with
// read_in_pieces.
struct read_result_t {
    http_outcome_t outcome;
    std::string body;
    // The reverse of the last answer from feed: true when the reader turned down more bytes before
    // finish was called.
    bool ended_by_itself;
    std::int64_t declared;
    std::int64_t count;
};

// Feeds the pieces in order, stopping as soon as the reader wants no more,
// the way the client does.
read_result_t read_in_pieces(const response_case_t& c, const std::vector<std::size_t>& cuts) {
    // The reader writes into this string, so it is declared first and outlives the reader.
    std::string sink;
    http_response_reader_t reader(sink, c.max_body);
    // Starts as true so that an empty response is still fed once, as an empty piece.
    bool wants_more = true;
    std::size_t from = 0;
    // Runs once more than there are cuts: a cut at 3 in 10 bytes gives the pieces 0 to 3 and 3 to
    // 10, and no cuts give one piece with everything.
    for (std::size_t i = 0; i <= cuts.size() && wants_more; ++i) {
        // Cuts must rise and stay within the size. After a falling cut, to - from would wrap round
        // to a huge count and the piece would run to the end of the bytes.
        const std::size_t to = i < cuts.size() ? cuts[i] : c.bytes.size();
        // A cut at 0 or at the very end makes an empty piece, which the reader must take without
        // any change to the result.
        wants_more = reader.feed(std::string_view(c.bytes).substr(from, to - from));
        from = to;
    }
    // Called once after the last feed, even if the reader stopped early, because only finish gives
    // the verdict. A body that runs up to the close cannot be judged before it.
    const auto outcome = reader.finish(c.closed_by_peer);
    return {outcome, sink, !wants_more, reader.declared_length(), reader.body_count()};
}

// Uses EXPECT throughout, so one bad row reports all its differences and the loops go on to the
// next. The caller sets the trace that names the row.
void expect_case(const response_case_t& c, const read_result_t& result) {
    EXPECT_EQ(result.outcome, c.outcome);
    EXPECT_EQ(result.body, c.body);
    EXPECT_EQ(result.ended_by_itself, c.ends_by_itself);
}

// The empty list of cuts makes read_in_pieces feed the whole response in one call.
TEST(HttpResponseReader, ReadsEachResponseFedWhole) {
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        expect_case(c, read_in_pieces(c, {}));
    }
}

TEST(HttpResponseReader, ReadsEachResponseFedOneByteAtATime) {
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::size_t> cuts;
        // Starts at 1 because a cut at 0 would only add an empty piece. Four bytes give the cuts
        // 1, 2 and 3, so four pieces of one byte; an empty response gives no cuts.
        for (std::size_t at = 1; at < c.bytes.size(); ++at) {
            cuts.push_back(at);
        }
        expect_case(c, read_in_pieces(c, cuts));
    }
}

TEST(HttpResponseReader, ReadsEachResponseSplitInTwoAtAnyByte) {
    for (const auto& c : cases) {
        // Leaves out the row with the 70000-byte field, which would otherwise be read some 70000
        // times over. The other two tests still cover it.
        if (c.bytes.size() > 1000) {
            continue;
        }
        // Both ends are included, so the first or the second piece is empty once per row.
        for (std::size_t at = 0; at <= c.bytes.size(); ++at) {
            SCOPED_TRACE(c.name + ", split at " + std::to_string(at));
            // The braces make a list holding the single cut at, not a list of at elements.
            expect_case(c, read_in_pieces(c, {at}));
        }
    }
}

// The three readers share one sink, whose text is not checked here. Each reader counts its own
// body only: the second reports 3 although the first has already added 7 bytes.
TEST(HttpResponseReader, TellsTheDeclaredLengthTheCountAndTheTarget) {
    std::string sink;
    http_response_reader_t short_body(sink, 100);
    short_body.feed(ok + "Content-Length: 10\r\n\r\n1234567");
    // Ten bytes were declared and seven came before the close, which has an outcome of its own,
    // apart from failed.
    EXPECT_EQ(short_body.finish(true), http_outcome_t::length_mismatch);
    EXPECT_EQ(short_body.declared_length(), 10);
    EXPECT_EQ(short_body.body_count(), 7);
    EXPECT_EQ(short_body.status(), 200);

    http_response_reader_t extra_later(sink, 100);
    // The third body byte completes the declared length, so feed already answers false here,
    // without waiting for the close.
    EXPECT_FALSE(extra_later.feed(ok + "Content-Length: 3\r\n\r\nabc"));
    // Bytes offered after the end are turned down, and neither the outcome nor the count of 3
    // changes.
    EXPECT_FALSE(extra_later.feed("def"));
    EXPECT_EQ(extra_later.finish(true), http_outcome_t::success);
    EXPECT_EQ(extra_later.body_count(), 3);

    http_response_reader_t moved(sink, 100);
    // Both fields give "/second" once the blanks around the value are gone, so they count as one
    // target. In the table, "/a" beside "/b" is refused.
    moved.feed("HTTP/1.1 307 Temporary\r\nLocation: /second\r\nLOCATION:  /second \r\n\r\n");
    EXPECT_EQ(moved.finish(true), http_outcome_t::redirect);
    EXPECT_EQ(moved.location(), "/second");
    // -1 tells that no length was declared, which keeps it apart from a declared length of 0.
    EXPECT_EQ(moved.declared_length(), -1);
}

// The reader must add to the sink and never clear it, so earlier contents stay in front of the
// body.
TEST(HttpResponseReader, AppendsToWhatTheSinkAlreadyHolds) {
    std::string sink = "kept|";
    http_response_reader_t reader(sink, 100);
    reader.feed(ok + "Content-Length: 3\r\n\r\nnew");
    EXPECT_EQ(reader.finish(true), http_outcome_t::success);
    EXPECT_EQ(sink, "kept|new");
}

} // namespace
