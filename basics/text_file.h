// The text files the program keeps (the settings and the running timers'
// file) as texts in memory, which are UTF-8. A file is UTF-8, with or
// without a byte-order mark; the mark is kept for the file's next write. A
// file that is not valid UTF-8 was written in the system locale's ANSI code
// page (by hand, or by a program working in it): it is read in that code
// page, every character kept, and its next write makes it UTF-8 whole. So is
// a file in UTF-16 with its byte-order mark, which the system's profile
// functions read too and an editor may save a file as ("Unicode"): its next
// write makes it UTF-8 with the mark.
#pragma once

#include <string>
#include <string_view>

struct file_text_t {
    // UTF-8, without the mark.
    std::string text;
    // The file starts with the UTF-8 byte-order mark.
    bool byte_order_mark = false;
    // The file was read in the system locale's ANSI code page.
    bool from_legacy_code_page = false;
    // The file was UTF-16, little- or big-endian after its mark;
    // byte_order_mark is set too, for the UTF-8 file it becomes.
    bool from_utf16 = false;

    // Whether the file's bytes are in another encoding than its next write
    // gives it, so that write must be of the whole text.
    bool rewritten_whole() const { return from_legacy_code_page || from_utf16; }
};

// Taken by value: the bytes of a file in UTF-8 without a mark are its text,
// and a caller done with them moves them in rather than have them copied.
file_text_t text_of_file(std::string bytes);

// The bytes of a file that holds the text: the mark first when it is kept.
std::string file_bytes_of(std::string_view text, bool byte_order_mark);

// Whether the program's texts are UTF-8: its process code page is. Windows
// before 10 version 1903 ignores the manifest's code page; the program then
// works in the system's ANSI code page, and its files are read as they are.
bool program_works_in_utf8();

// UTF-16 bytes (after the mark), little-endian or not, as UTF-8. A surrogate
// without its pair, and an odd last byte, become U+FFFD.
std::string utf8_from_utf16(std::string_view bytes, bool little_endian);

// The bytes read in the ANSI code page of the system's locale, as UTF-8.
// Every byte stands for a character: nothing is dropped or replaced.
std::string utf8_from_legacy_code_page(std::string_view bytes);
