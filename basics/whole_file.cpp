#include "basics/whole_file.h"

#include "basics/byte_file.h"
#include "basics/file_path.h"
#include "basics/text.h"

#include <atomic>
#include <cstdint>
#include <optional>

namespace {

constexpr std::string_view copy_mark = ".~";
constexpr std::string_view copy_end = ".tmp";

// Another writer may hold a name (another program saving the same file at
// the same moment, or a copy a killed one left): the next number is tried.
constexpr int most_copy_names = 16;

std::string copy_name(const std::string& target, unsigned long process, unsigned number) {
    return target + std::string(copy_mark) + std::to_string(process) + "-" +
           std::to_string(number) + std::string(copy_end);
}

// The digits at the start of text, taken off it; none when there are none
// or they make more than 32 bits hold (no process id or number of ours).
std::optional<unsigned long> take_number(std::string_view& text) {
    std::size_t length = 0;
    while (length < text.size() && is_decimal_digit(text[length])) {
        ++length;
    }
    const auto number = decimal_number(text.substr(0, length), 0xFFFFFFFFu, leading_zeros::allowed);
    if (!number) {
        return std::nullopt;
    }
    text.remove_prefix(length);
    return static_cast<unsigned long>(*number);
}

// The maker's process id when what follows the copy mark is exactly
// "<process id>-<number>.tmp"; none for any other name, which is not ours
// to remove.
std::optional<unsigned long> maker_of(std::string_view rest) {
    const std::optional<unsigned long> process = take_number(rest);
    if (!process || rest.empty() || rest.front() != '-') {
        return std::nullopt;
    }
    rest.remove_prefix(1);
    if (!take_number(rest) || rest != copy_end) {
        return std::nullopt;
    }
    return process;
}

} // namespace

whole_file_read read_whole_file(const std::string& path, std::size_t max_bytes, std::string& text) {
    text.clear();
    const path_kind kind = kind_of_path(path);
    if (kind == path_kind::missing) {
        return whole_file_read::missing;
    }
    const long long size = kind == path_kind::file ? byte_file_size(path) : -1;
    if (size < 0) {
        return whole_file_read::unreadable;
    }
    // Checked before reading: a huge file must not hold up the caller.
    if (static_cast<unsigned long long>(size) > max_bytes) {
        return whole_file_read::too_large;
    }
    if (!file_ops().read(path, text)) {
        text.clear();
        return whole_file_read::unreadable;
    }
    // It may have grown since its size was taken.
    if (text.size() > max_bytes) {
        text.clear();
        return whole_file_read::too_large;
    }
    return whole_file_read::read;
}

bool replace_whole_file(const std::string& path, const std::string& bytes) {
    whole_file_replacement_t replacement(path);
    return replacement.prepare(whole_file_replacement_t::start::empty) &&
           replacement.write(bytes) && replacement.commit();
}

whole_file_replacement_t::whole_file_replacement_t(const std::string& path)
    : target_(final_path_of(path)) {}

whole_file_replacement_t::~whole_file_replacement_t() {
    discard();
}

bool whole_file_replacement_t::prepare(start how) {
    discard();
    static std::atomic<unsigned> numbers{0};
    for (int attempt = 0; attempt < most_copy_names; ++attempt) {
        std::string name = copy_name(target_, current_process_id(), ++numbers);
        switch (file_ops().create_copy(name, target_, how == start::from_file)) {
        case copy_creation::created:
            copy_ = std::move(name);
            return true;
        case copy_creation::name_taken:
            break;
        case copy_creation::failed:
            return false;
        }
    }
    return false;
}

bool whole_file_replacement_t::write(std::string_view bytes) {
    if (copy_.empty() || !close_open_copy()) {
        return false;
    }
    // Kept open for the commit: the bytes are flushed through the handle
    // that wrote them, which is the one sure to hear of a failed write-back.
    open_copy_ = file_ops().open_copy(copy_, true);
    return open_copy_ != no_open_file && file_ops().write(open_copy_, bytes);
}

bool whole_file_replacement_t::commit() {
    if (copy_.empty()) {
        return false;
    }
    file_ops_t& ops = file_ops();
    if (open_copy_ == no_open_file) {
        open_copy_ = ops.open_copy(copy_, false);
    }
    bool flushed = open_copy_ != no_open_file && ops.flush(open_copy_);
    flushed = close_open_copy() && flushed;
    if (!flushed || !ops.replace(copy_, target_)) {
        discard();
        return false;
    }
    copy_.clear();
    remove_leftovers();
    return true;
}

void whole_file_replacement_t::discard() {
    close_open_copy();
    if (!copy_.empty()) {
        file_ops().remove_copy(copy_);
        copy_.clear();
    }
}

bool whole_file_replacement_t::close_open_copy() {
    if (open_copy_ == no_open_file) {
        return true;
    }
    const bool closed = file_ops().close(open_copy_);
    open_copy_ = no_open_file;
    return closed;
}

// Only copies of this file, of exactly this naming scheme, whose maker has
// ended: a copy another program is writing this moment stays. On Windows a
// copy still held open by anyone cannot be deleted, and is tried again at
// the next replacement.
void whole_file_replacement_t::remove_leftovers() const {
    const std::string folder = folder_of(target_);
    const std::string prefix = file_name_of(target_) + std::string(copy_mark);
    for (const std::string& name : names_beginning_with(folder, prefix)) {
        const std::optional<unsigned long> maker =
            maker_of(std::string_view(name).substr(prefix.size()));
        if (!maker) {
            continue;
        }
        const std::string path = folder == "." ? name : folder + name;
        if (!maker_may_be_running(*maker, path)) {
            file_ops().remove_copy(path);
        }
    }
}
