#include "http/http_response.h"

#include "basics/memory_hint.h"
#include "basics/text.h"

#include <algorithm>
#include <vector>

namespace {

constexpr std::string_view crlf = "\r\n";
// A chunk-size line carries the size and perhaps extensions; nothing sane
// needs more than this.
constexpr std::size_t max_chunk_line_bytes = 4096;

bool is_digit(char c) {
    return c >= '0' && c <= '9';
}

int hex_value(char c) {
    if (is_digit(c)) {
        return c - '0';
    }
    const char lower = static_cast<char>(c | 0x20);
    if (lower >= 'a' && lower <= 'f') {
        return lower - 'a' + 10;
    }
    return -1;
}

std::string_view trim(std::string_view text) {
    const auto blank = [](char c) { return c == ' ' || c == '\t'; };
    while (!text.empty() && blank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && blank(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

// "HTTP/x.y SSS reason": the three-digit status, or -1.
int parse_status_line(std::string_view line) {
    if (line.substr(0, 5) != "HTTP/") {
        return -1;
    }
    const auto blank = line.find(' ');
    if (blank == std::string_view::npos || line.size() < blank + 4) {
        return -1;
    }
    const std::string_view code = line.substr(blank + 1, 3);
    if (!std::all_of(code.begin(), code.end(), is_digit)) {
        return -1;
    }
    if (line.size() > blank + 4 && line[blank + 4] != ' ') {
        return -1;
    }
    return (code[0] - '0') * 100 + (code[1] - '0') * 10 + (code[2] - '0');
}

// Decimal digits only; anything else gives -1, which no body can match.
std::int64_t parse_length(std::string_view value) {
    if (value.empty() || value.size() > 18 || !std::all_of(value.begin(), value.end(), is_digit)) {
        return -1;
    }
    std::int64_t length = 0;
    for (const char c : value) {
        length = length * 10 + (c - '0');
    }
    return length;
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

void http_response_reader_t::read_header(std::string_view& bytes) {
    const std::size_t before = header_.size();
    const std::size_t room = max_header_bytes + 1 - before;
    const std::string_view piece = bytes.substr(0, room);
    header_.append(piece);
    const auto end = header_.find("\r\n\r\n", before >= 3 ? before - 3 : 0);
    if (end == std::string::npos) {
        bytes.remove_prefix(piece.size());
        if (header_.size() > max_header_bytes) {
            stage_ = stage_t::failed;
        }
        return;
    }
    const std::size_t header_end = end + 4;
    bytes.remove_prefix(header_end - before);
    header_.resize(header_end);
    if (!parse_header()) {
        stage_ = stage_t::failed;
        return;
    }
    if (chunked_) {
        stage_ = stage_t::chunk_size;
    } else if (declared_length_ == 0) {
        stage_ = stage_t::complete;
    } else {
        stage_ = stage_t::body;
    }
}

bool http_response_reader_t::parse_header() {
    std::vector<std::string_view> lines;
    std::string_view rest(header_.data(), header_.size() - 4);
    for (;;) {
        const auto end = rest.find(crlf);
        lines.push_back(rest.substr(0, end));
        if (end == std::string_view::npos) {
            break;
        }
        rest.remove_prefix(end + 2);
    }
    status_ = parse_status_line(lines.front());
    if (status_ < 0) {
        return false;
    }
    for (std::size_t i = 1; i < lines.size(); ++i) {
        const auto colon = lines[i].find(':');
        if (colon == std::string_view::npos) {
            continue;
        }
        const std::string name = to_lower(std::string(lines[i].substr(0, colon)));
        const std::string_view value = trim(lines[i].substr(colon + 1));
        if (name == "content-length") {
            declared_length_ = parse_length(value);
            if (declared_length_ < 0) {
                return false;
            }
        } else if (name == "location") {
            if (!value.empty()) {
                location_ = value;
            }
        } else if (name == "transfer-encoding") {
            // Identity was asked for; chunked is the one coding HTTP/1.1
            // may add regardless, and no other can be undone here.
            if (to_lower(std::string(value)) != "chunked") {
                return false;
            }
            chunked_ = true;
        }
    }
    if (chunked_) {
        // The chunks delimit the body; a length beside them means nothing.
        declared_length_ = -1;
    }
    if (declared_length_ > max_body_bytes_) {
        return false;
    }
    delivers_body_ = status_ >= 200 && status_ < 300;
    if (delivers_body_ && declared_length_ > 0) {
        make_room(sink_, declared_length_);
    }
    return true;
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

void http_response_reader_t::read_body(std::string_view& bytes) {
    if (!deliver(bytes)) {
        return;
    }
    bytes = {};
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

void http_response_reader_t::read_chunk_size(std::string_view& bytes) {
    if (!take_line(bytes)) {
        return;
    }
    const std::string line = std::move(line_);
    line_.clear();
    if (line.size() < 2 || line[line.size() - 2] != '\r') {
        stage_ = stage_t::failed;
        return;
    }
    std::int64_t size = 0;
    std::size_t digits = 0;
    for (; digits < line.size() - 2 && hex_value(line[digits]) >= 0; ++digits) {
        if (digits == 15) {
            stage_ = stage_t::failed;
            return;
        }
        size = size * 16 + hex_value(line[digits]);
    }
    const char after = line[digits];
    if (digits == 0 || (after != '\r' && after != ';' && after != ' ' && after != '\t')) {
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

void http_response_reader_t::read_trailer(std::string_view& bytes) {
    if (!take_line(bytes)) {
        return;
    }
    const bool empty_line = line_ == crlf;
    trailer_bytes_ += line_.size();
    line_.clear();
    if (empty_line) {
        stage_ = stage_t::complete;
    } else if (trailer_bytes_ > max_header_bytes) {
        stage_ = stage_t::failed;
    }
}

http_outcome_t http_response_reader_t::by_status() const {
    if (status_ >= 200 && status_ < 300) {
        return http_outcome_t::success;
    }
    if (status_ >= 300 && status_ < 400 && !location_.empty()) {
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
