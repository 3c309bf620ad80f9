#include "http/http_response.h"

#include "basics/memory_hint.h"
#include "basics/text.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <vector>

namespace {

constexpr std::string_view crlf = "\r\n";
// A chunk-size line carries the size and perhaps extensions; nothing sane
// needs more than this.
constexpr std::size_t max_chunk_line_bytes = 4096;

// RFC 9112 section 4: "HTTP/1.x", a blank, three digits from 100 to 599
// (RFC 9110 section 15), and a blank before the reason, which is not read.
// The blank after the code is often left out when there is no reason, and
// is not required here. Gives the status, or -1; `minor` gets x.
int parse_status_line(std::string_view line, int& minor) {
    if (line.size() < 12 || line.substr(0, 5) != "HTTP/" || line[5] != '1' || line[6] != '.' ||
        !is_decimal_digit(line[7]) || line[8] != ' ') {
        return -1;
    }
    const std::optional<std::uint64_t> status =
        decimal_number(line.substr(9, 3), 599, leading_zeros::allowed);
    if (!status || *status < 100) {
        return -1;
    }
    if (line.size() > 12 && line[12] != ' ') {
        return -1;
    }
    const auto reason_byte = [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return byte == '\t' || (byte >= 0x20 && byte != 0x7F);
    };
    if (!std::all_of(line.begin() + 12, line.end(), reason_byte)) {
        return -1;
    }
    minor = line[7] - '0';
    return static_cast<int>(*status);
}

// RFC 9110 section 5.6.2: the bytes a field name may hold.
bool is_token_char(char c) {
    const auto byte = static_cast<unsigned char>(c);
    return byte > 0x20 && byte < 0x7F &&
           std::string_view("\"(),/:;<=>?@[\\]{}").find(c) == std::string_view::npos;
}

// The elements of a comma-separated field value, blanks around them
// removed, empty ones skipped (RFC 9110 section 5.6.1).
std::vector<std::string_view> list_elements(std::string_view value) {
    std::vector<std::string_view> elements;
    for (;;) {
        const auto comma = value.find(',');
        const std::string_view element = trim_blanks(value.substr(0, comma));
        if (!element.empty()) {
            elements.push_back(element);
        }
        if (comma == std::string_view::npos) {
            return elements;
        }
        value.remove_prefix(comma + 1);
    }
}

// Decimal digits only (RFC 9110 section 8.6), leading zeros allowed; any
// other byte, or more than 18 digits that matter, gives -1.
std::int64_t parse_length(std::string_view value) {
    const std::optional<std::uint64_t> length =
        decimal_number(value, 999'999'999'999'999'999, leading_zeros::allowed);
    return length ? static_cast<std::int64_t>(*length) : -1;
}

// Growing a buffer piece by piece copies and touches its memory over and
// over; one allocation of the final size is far cheaper for the tens of MB
// of the updater.
constexpr std::int64_t large_body_bytes = 4 * 1024 * 1024;

void make_room(std::string& sink, std::int64_t extra) {
    sink.reserve(sink.size() + static_cast<std::size_t>(extra));
    if (extra >= large_body_bytes) {
        hint_large_fill(sink.data() + sink.size(), sink.capacity() - sink.size());
    }
}

} // namespace

http_response_reader_t::http_response_reader_t(std::string& sink, std::int64_t max_body_bytes)
    : sink_(sink), max_body_bytes_(max_body_bytes) {}

bool http_response_reader_t::feed(std::string_view bytes) {
    while (!bytes.empty()) {
        switch (stage_) {
        case stage_t::header:
            read_header(bytes);
            break;
        case stage_t::body:
            read_body(bytes);
            break;
        case stage_t::chunk_size:
            read_chunk_size(bytes);
            break;
        case stage_t::chunk_data:
            read_chunk_data(bytes);
            break;
        case stage_t::chunk_end:
            read_chunk_end(bytes);
            break;
        case stage_t::trailer:
            read_trailer(bytes);
            break;
        case stage_t::complete:
        case stage_t::failed:
            return false;
        }
    }
    return stage_ != stage_t::complete && stage_ != stage_t::failed;
}

// Gathers the header line by line up to the empty line that ends it. A line
// ends at LF; the CR before it may be left out (RFC 9112 section 2.2).
void http_response_reader_t::read_header(std::string_view& bytes) {
    while (!bytes.empty()) {
        const auto lf = bytes.find('\n');
        const std::size_t count = lf == std::string_view::npos ? bytes.size() : lf + 1;
        if (header_.size() + count > max_header_bytes) {
            stage_ = stage_t::failed;
            return;
        }
        header_.append(bytes.substr(0, count));
        bytes.remove_prefix(count);
        if (lf == std::string_view::npos) {
            return;
        }
        const std::string_view line = std::string_view(header_).substr(header_scanned_);
        if (line != "\n" && line != "\r\n") {
            header_scanned_ = header_.size();
            continue;
        }
        if (!parse_header(std::string_view(header_).substr(0, header_scanned_))) {
            stage_ = stage_t::failed;
            return;
        }
        interim_bytes_ += header_.size();
        header_.clear();
        header_scanned_ = 0;
        if (status_ >= 200) {
            start_body();
            return;
        }
        // RFC 9110 section 15.2: interim responses are passed over, but a
        // switch of protocols was never asked for.
        if (status_ == 101 || interim_bytes_ > max_header_bytes) {
            stage_ = stage_t::failed;
            return;
        }
        declared_length_ = -1;
        chunked_ = false;
        location_.clear();
    }
}

bool http_response_reader_t::parse_header(std::string_view header) {
    std::vector<std::string_view> lines;
    while (!header.empty()) {
        const auto lf = header.find('\n');
        std::string_view line = header.substr(0, lf);
        header.remove_prefix(lf + 1);
        if (!line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
        }
        // RFC 9112 section 2.2: a bare CR makes the element invalid.
        if (line.find('\r') != std::string_view::npos) {
            return false;
        }
        lines.push_back(line);
    }
    int minor = 0;
    status_ = lines.empty() ? -1 : parse_status_line(lines.front(), minor);
    if (status_ < 0) {
        return false;
    }
    http10_ = minor == 0;
    std::vector<std::pair<std::string, std::string>> fields;
    for (std::size_t i = 1; i < lines.size(); ++i) {
        const std::string_view line = lines[i];
        if (is_blank(line.front())) {
            // RFC 9112 section 5.2: a folded line continues the field above
            // it, joined by a blank; RFC 9112 section 2.2: blanks before the
            // first field are refused.
            if (fields.empty()) {
                return false;
            }
            fields.back().second =
                std::string(trim_blanks(fields.back().second + " " + std::string(line)));
            continue;
        }
        const auto colon = line.find(':');
        const std::string_view name = line.substr(0, colon);
        // RFC 9112 section 5.1: no blank between name and colon.
        if (colon == std::string_view::npos || name.empty() ||
            !std::all_of(name.begin(), name.end(), is_token_char)) {
            return false;
        }
        const std::string_view value = trim_blanks(line.substr(colon + 1));
        // RFC 9110 section 5.5: a NUL in a value is refused.
        if (value.find('\0') != std::string_view::npos) {
            return false;
        }
        fields.emplace_back(to_lower(std::string(name)), std::string(value));
    }
    return take_fields(fields);
}

bool http_response_reader_t::take_fields(
    const std::vector<std::pair<std::string, std::string>>& fields) {
    bool has_coding = false;
    std::vector<std::string> codings;
    for (const auto& [name, value] : fields) {
        if (name == "content-length") {
            // RFC 9110 section 8.6: repeated values must all agree.
            for (const std::string_view element : list_elements(value)) {
                const std::int64_t length = parse_length(element);
                if (length < 0 || (declared_length_ >= 0 && declared_length_ != length)) {
                    return false;
                }
                declared_length_ = length;
            }
            if (declared_length_ < 0) {
                return false;
            }
        } else if (name == "transfer-encoding") {
            has_coding = true;
            for (const std::string_view element : list_elements(value)) {
                codings.push_back(to_lower(std::string(element)));
            }
        } else if (name == "location" && !value.empty()) {
            if (!location_.empty() && location_ != value) {
                return false;
            }
            location_ = value;
        }
    }
    if (has_coding) {
        // RFC 9112 section 6.1: HTTP/1.0 has no transfer codings, so one
        // there means broken framing. Identity was asked for; chunked is the
        // one coding HTTP/1.1 may add regardless, and no other can be undone
        // here. RFC 9112 section 6.3: the coding overrides any length.
        if (http10_ || codings.size() != 1 || codings.front() != "chunked") {
            return false;
        }
        chunked_ = true;
        declared_length_ = -1;
    }
    return true;
}

void http_response_reader_t::start_body() {
    delivers_body_ = status_ >= 200 && status_ < 300;
    if (status_ == 204 || status_ == 304) {
        // RFC 9112 section 6.3: these end with their header, whatever it says.
        chunked_ = false;
        declared_length_ = -1;
        stage_ = stage_t::complete;
        return;
    }
    if (declared_length_ > max_body_bytes_) {
        stage_ = stage_t::failed;
        return;
    }
    if (delivers_body_ && declared_length_ > 0) {
        make_room(sink_, declared_length_);
    }
    if (chunked_) {
        stage_ = stage_t::chunk_size;
    } else if (declared_length_ == 0) {
        stage_ = stage_t::complete;
    } else {
        stage_ = stage_t::body;
    }
}

// Appends up to the body limit, whatever the pieces, and fails beyond it.
bool http_response_reader_t::deliver(std::string_view body) {
    const auto room = static_cast<std::size_t>(max_body_bytes_ - body_count_);
    const std::string_view accepted = body.substr(0, room);
    if (delivers_body_) {
        sink_.append(accepted);
    }
    body_count_ += static_cast<std::int64_t>(accepted.size());
    if (accepted.size() < body.size()) {
        stage_ = stage_t::failed;
        return false;
    }
    return true;
}

// RFC 9112 section 6.3: a declared length alone ends the body; whatever
// follows it is not part of this response.
void http_response_reader_t::read_body(std::string_view& bytes) {
    const std::string_view piece =
        declared_length_ < 0
            ? bytes
            : bytes.substr(0, static_cast<std::size_t>(std::min<std::int64_t>(
                                  declared_length_ - body_count_, std::int64_t(bytes.size()))));
    if (!deliver(piece)) {
        return;
    }
    bytes.remove_prefix(piece.size());
    if (declared_length_ >= 0 && body_count_ == declared_length_) {
        stage_ = stage_t::complete;
    }
}

// Gathers bytes into line_ up to and including a LF; true when it has one.
bool http_response_reader_t::take_line(std::string_view& bytes) {
    const auto lf = bytes.find('\n');
    const std::size_t count = lf == std::string_view::npos ? bytes.size() : lf + 1;
    line_.append(bytes.substr(0, std::min(count, max_chunk_line_bytes + 1)));
    bytes.remove_prefix(count);
    if (line_.size() > max_chunk_line_bytes) {
        stage_ = stage_t::failed;
        return false;
    }
    return lf != std::string_view::npos;
}

// RFC 9112 section 7.1: hex digits, blanks, then the end of the line or
// extensions, which are passed over.
void http_response_reader_t::read_chunk_size(std::string_view& bytes) {
    if (!take_line(bytes)) {
        return;
    }
    const std::string line = std::move(line_);
    line_.clear();
    if (line.size() < 2 || line[line.size() - 2] != '\r' || line.find('\r') != line.size() - 2) {
        stage_ = stage_t::failed;
        return;
    }
    std::int64_t size = 0;
    std::size_t at = 0;
    std::size_t significant = 0;
    for (; hex_digit_value(line[at]) >= 0; ++at) {
        // Leading zeros cost nothing; more than 15 digits that matter could
        // overflow the count.
        if (size > 0 || line[at] != '0') {
            ++significant;
        }
        if (significant > 15) {
            stage_ = stage_t::failed;
            return;
        }
        size = size * 16 + hex_digit_value(line[at]);
    }
    const std::size_t digits = at;
    while (is_blank(line[at])) {
        ++at;
    }
    if (digits == 0 || (line[at] != '\r' && line[at] != ';')) {
        stage_ = stage_t::failed;
        return;
    }
    if (size == 0) {
        stage_ = stage_t::trailer;
    } else if (body_count_ + size > max_body_bytes_) {
        stage_ = stage_t::failed;
    } else {
        chunk_left_ = size;
        stage_ = stage_t::chunk_data;
    }
}

void http_response_reader_t::read_chunk_data(std::string_view& bytes) {
    const auto count =
        static_cast<std::size_t>(std::min<std::int64_t>(chunk_left_, std::int64_t(bytes.size())));
    if (!deliver(bytes.substr(0, count))) {
        return;
    }
    bytes.remove_prefix(count);
    chunk_left_ -= static_cast<std::int64_t>(count);
    if (chunk_left_ == 0) {
        chunk_end_seen_ = 0;
        stage_ = stage_t::chunk_end;
    }
}

void http_response_reader_t::read_chunk_end(std::string_view& bytes) {
    while (!bytes.empty() && chunk_end_seen_ < 2) {
        if (bytes.front() != crlf[chunk_end_seen_]) {
            stage_ = stage_t::failed;
            return;
        }
        bytes.remove_prefix(1);
        ++chunk_end_seen_;
    }
    if (chunk_end_seen_ == 2) {
        stage_ = stage_t::chunk_size;
    }
}

// RFC 9110 section 6.5: trailer fields are read past and dropped; none of
// them may change how the response is taken.
void http_response_reader_t::read_trailer(std::string_view& bytes) {
    if (!take_line(bytes)) {
        return;
    }
    const bool empty_line = line_ == crlf || line_ == "\n";
    const bool bare_cr = line_.find('\r') < line_.size() - 2;
    trailer_bytes_ += line_.size();
    line_.clear();
    if (bare_cr) {
        stage_ = stage_t::failed;
    } else if (empty_line) {
        stage_ = stage_t::complete;
    } else if (trailer_bytes_ > max_header_bytes) {
        stage_ = stage_t::failed;
    }
}

http_outcome_t http_response_reader_t::by_status() const {
    if (status_ >= 200 && status_ < 300) {
        return http_outcome_t::success;
    }
    // RFC 9110 section 15.4: 304 points nowhere, 305 and 306 are retired;
    // 300 and codes not known here may be followed like any redirect.
    const bool follows =
        status_ >= 300 && status_ < 400 && status_ != 304 && status_ != 305 && status_ != 306;
    if (follows && !location_.empty()) {
        return http_outcome_t::redirect;
    }
    return http_outcome_t::failed;
}

http_outcome_t http_response_reader_t::finish(bool closed_by_peer) {
    switch (stage_) {
    case stage_t::complete:
        return by_status();
    case stage_t::body:
        if (declared_length_ >= 0) {
            return body_count_ == declared_length_ ? by_status() : http_outcome_t::length_mismatch;
        }
        // Without a declared length only an orderly close marks the end.
        return closed_by_peer ? by_status() : http_outcome_t::failed;
    default:
        return http_outcome_t::failed;
    }
}
