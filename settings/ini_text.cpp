/*
 * Reads and edits INI text in memory, without touching the disk. for_each_line cuts the text and
 * classify sorts each line into blank, section header or entry. section_values does its work in
 * one pass, while with_values first keeps the list of lines, since it has to match changes to
 * entries and choose a place for new ones before it builds the result. Both work on the first
 * section of the name only and compare names trimmed and lowered.
 */
#include "settings/ini_text.h"

#include "basics/text.h"

#include <algorithm>
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace ini_text {
namespace {

bool same_name(std::string_view a, std::string_view b) {
    return a.size() == b.size() && to_lower(std::string(a)) == to_lower(std::string(b));
}

enum class line_kind { blank, section, entry };

// Offsets count bytes from the start of the whole text, and name and value are views into it, so a
// line must not outlive the text. For "a=1" with CR LF at offset 0, content_end is 3 and end is 5.
struct line_t {
    size_t begin = 0;
    size_t content_end = 0; // before the line end (LF or CR LF)
    size_t end = 0;         // after the line end
    line_kind kind = line_kind::blank;
    std::string_view name;
    std::optional<std::string_view> value; // entries with '=' only
};

line_t classify(std::string_view text, size_t begin, size_t content_end, size_t end) {
    line_t line{begin, content_end, end, line_kind::blank, {}, {}};
    const std::string_view content = trim_white_space(text.substr(begin, content_end - begin));
    if (content.empty()) {
        return line;
    }
    if (content.front() == '[') {
        // A '[' with no ']' after it falls through and becomes an entry, so it does not end the
        // section it stands in. Whatever follows the first ']' is ignored.
        const size_t close = content.find(']');
        if (close != std::string_view::npos) {
            line.kind = line_kind::section;
            line.name = trim_white_space(content.substr(1, close - 1));
            return line;
        }
    }
    // A ';' starts no comment here: Windows reads such a line as an entry like
    // any other, so a key "commented out" that way is still there under its
    // name with the ';'.
    line.kind = line_kind::entry;
    // Only the first '=' splits: "a=b=c" is the name "a" with the value "b=c". A line without one
    // has no value at all, which is not the same as the empty value of "a=".
    const size_t equals = content.find('=');
    if (equals == std::string_view::npos) {
        line.name = content;
        return line;
    }
    line.name = trim_white_space(content.substr(0, equals));
    std::string_view value = trim_white_space(content.substr(equals + 1));
    // One matching pair of quotes comes off, which lets a value keep blanks at its ends. The size
    // test stops a single quote from counting as both ends of a pair.
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
        value.back() == value.front()) {
        value = value.substr(1, value.size() - 2);
    }
    line.value = value;
    return line;
}

// Calls visit(line) for each line of the text, in order.
template <typename Visit> void for_each_line(std::string_view text, Visit visit) {
    size_t begin = 0;
    while (begin < text.size()) {
        const size_t newline = text.find('\n', begin);
        const size_t end = newline == std::string_view::npos ? text.size() : newline + 1;
        size_t content_end = newline == std::string_view::npos ? text.size() : newline;
        // A CR belongs to the line end only when an LF follows it. On an empty line content_end
        // equals begin, and the first test keeps the look back from leaving the line.
        if (content_end > begin && text[content_end - 1] == '\r' &&
            newline != std::string_view::npos) {
            --content_end;
        }
        visit(classify(text, begin, content_end, end));
        // Each line starts where the one before ended, so together they cover the text without
        // gaps; with_values relies on this to copy untouched lines byte for byte.
        begin = end;
    }
}

std::vector<line_t> split_lines(std::string_view text) {
    std::vector<line_t> lines;
    for_each_line(text, [&lines](const line_t& line) { lines.push_back(line); });
    return lines;
}

// Lines [first, last) of the first section of the name; first is the header.
struct section_span {
    size_t first = 0;
    size_t last = 0;
    bool found = false;
};

section_span find_section(const std::vector<line_t>& lines, std::string_view section) {
    section_span span;
    const std::string_view wanted = trim_white_space(section);
    for (size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].kind == line_kind::section && same_name(lines[i].name, wanted)) {
            span.first = i;
            span.found = true;
            span.last = i + 1;
            while (span.last < lines.size() && lines[span.last].kind != line_kind::section) {
                ++span.last;
            }
            return span;
        }
    }
    return span;
}

constexpr std::string_view line_end = "\r\n";

} // namespace

namespace {

// A new section at the end of the text, on a line of its own.
void append_section_header(std::string& result, std::string_view section) {
    if (!result.empty() && result.back() != '\n') {
        result += line_end;
    }
    result += "[";
    result += trim_white_space(section);
    result += "]";
    result += line_end;
}

} // namespace

std::optional<section_values_t> section_values(std::string_view text, std::string_view section) {
    // One pass that keeps no line: a load reads every stored timer here.
    const std::string_view wanted = trim_white_space(section);
    // This only moves forward. The next header ends the section even when it repeats the same
    // name, so a second section of that name is not merged in.
    enum class place { before, inside, after } where = place::before;
    std::optional<section_values_t> values;
    std::string name;
    for_each_line(text, [&](const line_t& line) {
        if (where == place::after) {
            return;
        }
        if (line.kind == line_kind::section) {
            if (where == place::inside) {
                where = place::after;
            } else if (same_name(line.name, wanted)) {
                where = place::inside;
                // Room for the rest of the file: its names and values are
                // no longer than its bytes, and it has no more entries than lines.
                const std::string_view rest = text.substr(line.end);
                // The one added to the count is for a last entry with no LF after it.
                values.emplace(rest.size(),
                               static_cast<size_t>(std::count(rest.begin(), rest.end(), '\n')) + 1);
            }
            return;
        }
        if (where != place::inside || line.kind != line_kind::entry) {
            return;
        }
        name.assign(line.name);
        name = to_lower(std::move(name));
        if (line.value) {
            values->add(name, *line.value);
        } else {
            values->hide(name);
        }
    });
    // Nothing means that the section is missing; a section without entries gives an empty set of
    // values instead.
    return values;
}

std::string with_values(std::string_view text, std::string_view section,
                        const std::vector<key_change>& changes) {
    const std::vector<line_t> lines = split_lines(text);
    const section_span span = find_section(lines, section);

    const auto new_line = [](std::string_view key, std::string_view value) {
        std::string line(trim_white_space(key));
        line += "=";
        line += value;
        line += line_end;
        return line;
    };

    if (!span.found) {
        std::string result(text);
        std::string added;
        for (const key_change& change : changes) {
            if (change.value) {
                added += new_line(change.key, *change.value);
            }
        }
        // Removals alone must not create the section, so the text goes back unchanged.
        if (added.empty()) {
            return result;
        }
        append_section_header(result, section);
        return result + added;
    }

    // The changes by lowered name; each meets the first entry of its name.
    std::unordered_map<std::string, const key_change*> pending;
    pending.reserve(changes.size());
    for (const key_change& change : changes) {
        pending.emplace(to_lower(std::string(trim_white_space(change.key))), &change);
    }
    std::unordered_map<size_t, const key_change*> change_of_line;
    std::string name;
    for (size_t i = span.first + 1; i < span.last && !pending.empty(); ++i) {
        if (lines[i].kind != line_kind::entry) {
            continue;
        }
        name.assign(lines[i].name);
        name = to_lower(std::move(name));
        const auto found = pending.find(name);
        if (found != pending.end()) {
            change_of_line[i] = found->second;
            // A matched change is done with, so later entries of the same name keep their lines.
            // What is still pending after the loop has no line in the section yet.
            pending.erase(found);
        }
    }
    std::string added;
    // This walks the changes and not the map, so new keys come out in the caller's order. Removing
    // a key that is not there adds nothing.
    for (const key_change& change : changes) {
        if (change.value &&
            pending.find(to_lower(std::string(trim_white_space(change.key)))) != pending.end()) {
            added += new_line(change.key, *change.value);
        }
    }

    // New entries go below the last line that is neither blank nor about to be removed, or below
    // the header if there is none. With "[a]", "x=1", a blank line and "[b]", a new y lands right
    // after "x=1", and the blank line still parts the sections.
    size_t after = span.first;
    for (size_t i = span.first + 1; i < span.last; ++i) {
        if (lines[i].kind == line_kind::blank) {
            continue;
        }
        const auto change = change_of_line.find(i);
        if (change == change_of_line.end() || change->second->value) {
            after = i;
        }
    }

    std::string result;
    result.reserve(text.size() + added.size());
    for (size_t i = 0; i < lines.size(); ++i) {
        const line_t& line = lines[i];
        const auto change = change_of_line.find(i);
        if (change == change_of_line.end()) {
            result += text.substr(line.begin, line.end - line.begin);
        } else if (change->second->value) {
            // The name keeps the file's spelling and the line its own line end, but blanks and
            // quotes go: "Key = '1'" set to 2 becomes "Key=2". A change without a value matches
            // neither branch, which drops the line.
            result += line.name;
            result += "=";
            result += *change->second->value;
            result += text.substr(line.content_end, line.end - line.content_end);
        }
        if (i == after && !added.empty()) {
            if (line.end == line.content_end) {
                result += line_end; // the last line of the file had no line end
            }
            result += added;
        }
    }
    return result;
}

std::uint32_t to_profile_int(std::string_view value) {
    size_t at = 0;
    // Without the cast, bytes above 127 would be negative where char is signed and would be
    // skipped as blanks.
    while (at < value.size() && static_cast<unsigned char>(value[at]) <= ' ') {
        ++at;
    }
    bool negative = false;
    if (at < value.size() && (value[at] == '+' || value[at] == '-')) {
        negative = value[at] == '-';
        ++at;
    }
    std::uint32_t base = 10;
    // A prefix needs a character after the 0, and a leading 0 alone does not mean octal: "010" is
    // ten, "0o10" is eight and "0x1F" is 31.
    if (at + 1 < value.size() && value[at] == '0') {
        const char prefix = value[at + 1];
        if (prefix == 'x' || prefix == 'X') {
            base = 16;
        } else if (prefix == 'o' || prefix == 'O') {
            base = 8;
        } else if (prefix == 'b' || prefix == 'B') {
            base = 2;
        }
        if (base != 10) {
            at += 2;
        }
    }
    std::uint32_t number = 0;
    for (; at < value.size(); ++at) {
        const char c = value[at];
        // Starting at base, a value no digit can have, makes any other character end the number:
        // "12ab" gives 12 and "0b12" gives 1.
        std::uint32_t digit = base;
        if (c >= '0' && c <= '9') {
            digit = static_cast<std::uint32_t>(c - '0');
        } else if (c >= 'a' && c <= 'f') {
            digit = static_cast<std::uint32_t>(c - 'a' + 10);
        } else if (c >= 'A' && c <= 'F') {
            digit = static_cast<std::uint32_t>(c - 'A' + 10);
        }
        if (digit >= base) {
            break;
        }
        // Overflow wraps modulo 2 to the 32nd, so "4294967296" gives 0.
        number = number * base + digit;
    }
    // The negative is formed in unsigned arithmetic: "-5" gives 4294967291, the same 32 bits as a
    // signed -5.
    return negative ? 0u - number : number;
}

} // namespace ini_text
