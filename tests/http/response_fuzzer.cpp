// Feeds arbitrary bytes to the response reader, whole and in pieces cut
// where the input says, and checks that the pieces make no difference.
#include "http/http_response.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

struct reading_t {
    http_outcome_t outcome;
    std::string body;
    bool wants_more;
    bool overran_declared_length;
};

reading_t read(std::string_view bytes, std::size_t piece_size, bool closed_by_peer,
               std::int64_t max_body) {
    std::string sink;
    http_response_reader_t reader(sink, max_body);
    bool wants_more = true;
    if (piece_size == 0) {
        wants_more = reader.feed(bytes);
    } else {
        for (std::size_t at = 0; at < bytes.size() && wants_more; at += piece_size) {
            wants_more = reader.feed(bytes.substr(at, piece_size));
        }
    }
    const auto outcome = reader.finish(closed_by_peer);
    if (reader.body_count() > max_body ||
        static_cast<std::int64_t>(sink.size()) > reader.body_count()) {
        std::abort();
    }
    const bool overran =
        reader.declared_length() >= 0 && reader.body_count() > reader.declared_length();
    return {outcome, sink, wants_more, overran};
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) {
        return 0;
    }
    // The first byte chooses the piece size, the second the limit and how
    // the connection ends.
    const std::size_t piece_size = data[0] % 17 + 1;
    const bool closed_by_peer = (data[1] & 1) != 0;
    const std::int64_t max_body = (data[1] & 2) != 0 ? 64 : 1 << 20;
    const std::string_view bytes(reinterpret_cast<const char*>(data) + 2, size - 2);

    const reading_t whole = read(bytes, 0, closed_by_peer, max_body);
    const reading_t pieces = read(bytes, piece_size, closed_by_peer, max_body);
    // A declared length alone ends the body, however the bytes come.
    if (whole.overran_declared_length || pieces.overran_declared_length) {
        std::abort();
    }
    if (whole.outcome != pieces.outcome || whole.body != pieces.body ||
        whole.wants_more != pieces.wants_more) {
        std::abort();
    }
    return 0;
}
