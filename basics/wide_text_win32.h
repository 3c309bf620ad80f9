// Texts between the program's code page and the system's UTF-16, for the few
// calls that only come in a wide form or only work right in it (the command
// line's words, upper-casing by the system's rules). The program's code page
// is the process's ANSI code page: UTF-8 under the manifest.
#pragma once

#include <string>
#include <string_view>

std::wstring wide_from_program_text(std::string_view text);
std::string program_text_from_wide(std::wstring_view text);

// The same between a code page given and UTF-16.
std::wstring wide_from_code_page(unsigned code_page, std::string_view text);
std::string code_page_from_wide(unsigned code_page, std::wstring_view text);
