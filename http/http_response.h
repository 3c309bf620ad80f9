// Reads one HTTP/1.1 response from bytes in whatever pieces they come, from
// a socket or from memory. The header is gathered until it is whole, so the
// status line, the fields and the empty line that ends the header are found
// wherever the pieces split. Field names match without regard to case.
// Interim (1xx) responses before the final one are read and passed over;
// anything that leaves the framing of the body in doubt fails the response.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

enum class http_outcome_t {
    success,         // a 2xx response read to its end; its body is in the sink
    redirect,        // a redirect (301, 302, 303, 307, 308, or 300 and unknown 3xx
                     // codes) with a Location to follow
    length_mismatch, // the body count disagrees with the declared length
    failed,          // anything else: no or bad header, other status, bad chunk, too big
};

class http_response_reader_t {
  public:
    // A header this long without its end is not HTTP.
    static constexpr std::size_t max_header_bytes = 64 * 1024;

    // The body of a 2xx response is appended to `sink`; other bodies are
    // counted and dropped, so an error page or a redirect notice never mixes
    // with the content. A body beyond `max_body_bytes` fails the response.
    // When the body's length is declared, the sink makes room for it at once.
    http_response_reader_t(std::string& sink, std::int64_t max_body_bytes);

    // Takes the next bytes; false once no more are wanted, because the
    // response is complete or has failed.
    bool feed(std::string_view bytes);

    // The connection has ended: `closed_by_peer` is true for an orderly
    // close, false for an error or a time-out. Gives the response's outcome.
    http_outcome_t finish(bool closed_by_peer);

    int status() const { return status_; }
    std::int64_t declared_length() const { return declared_length_; } // -1: none
    std::int64_t body_count() const { return body_count_; }
    const std::string& location() const { return location_; }

  private:
    enum class stage_t {
        header,
        body,
        chunk_size,
        chunk_data,
        chunk_end,
        trailer,
        complete,
        failed
    };

    void read_header(std::string_view& bytes);
    bool parse_header(std::string_view header);
    bool take_fields(const std::vector<std::pair<std::string, std::string>>& fields);
    void start_body();
    void read_body(std::string_view& bytes);
    void read_chunk_size(std::string_view& bytes);
    void read_chunk_data(std::string_view& bytes);
    void read_chunk_end(std::string_view& bytes);
    void read_trailer(std::string_view& bytes);
    bool take_line(std::string_view& bytes);
    bool deliver(std::string_view body);
    http_outcome_t by_status() const;

    std::string& sink_;
    std::int64_t max_body_bytes_;
    stage_t stage_ = stage_t::header;
    std::string header_;
    std::size_t header_scanned_ = 0; // where the line being gathered starts
    std::size_t interim_bytes_ = 0;  // of the 1xx responses passed over
    std::string line_;
    int status_ = 0;
    bool chunked_ = false;
    bool http10_ = false;
    bool delivers_body_ = false;
    std::int64_t declared_length_ = -1;
    std::int64_t body_count_ = 0;
    std::int64_t chunk_left_ = 0;
    std::size_t chunk_end_seen_ = 0;
    std::size_t trailer_bytes_ = 0;
    std::string location_;
};
