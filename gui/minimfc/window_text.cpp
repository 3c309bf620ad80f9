/*
 * Converts text between the program's UTF-8 and the UTF-16 of the W calls, for windows, dialog
 * items, combo boxes, list views and menus. Each setter's wide string lives until its call
 * returns, so the pointer handed over stays valid throughout.
 */
#include "gui/minimfc/window_text.h"

#include "basics/wide_text_win32.h"

#include <commctrl.h>

namespace {

// UTF-8 named outright: the process's code page may be another.
std::wstring wide(std::string_view text) {
    return wide_from_code_page(CP_UTF8, text);
}

} // namespace

std::string window_text(HWND window) {
    const int length = ::GetWindowTextLengthW(window);
    if (length <= 0) {
        return {};
    }
    // GetWindowTextW counts the terminating null in its limit, so a text of 5 units needs room for
    // 6. The reported length can exceed what is copied, so the resize below goes by the copied
    // count.
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    const int copied = ::GetWindowTextW(window, text.data(), length + 1);
    text.resize(static_cast<std::size_t>(copied > 0 ? copied : 0));
    return code_page_from_wide(CP_UTF8, text);
}

void set_window_text(HWND window, std::string_view text) {
    ::SetWindowTextW(window, wide(text).c_str());
}

std::string dialog_item_text(HWND dialog, int control_id) {
    // An id with no control gives a null handle, whose length is 0, so the result is empty.
    return window_text(::GetDlgItem(dialog, control_id));
}

void set_dialog_item_text(HWND dialog, int control_id, std::string_view text) {
    ::SetDlgItemTextW(dialog, control_id, wide(text).c_str());
}

int add_combo_line(HWND combo, std::string_view text) {
    const std::wstring line = wide(text);
    return static_cast<int>(
        ::SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(line.c_str())));
}

void insert_list_column(HWND list, int column, int width, std::string_view title) {
    std::wstring shown = wide(title);
    LVCOLUMNW entry{};
    entry.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_SUBITEM;
    entry.pszText = shown.data();
    entry.cx = width;
    entry.iSubItem = column;
    ::SendMessageW(list, LVM_INSERTCOLUMNW, static_cast<WPARAM>(column),
                   reinterpret_cast<LPARAM>(&entry));
}

void insert_list_row(HWND list, int row, const std::vector<std::string>& cells) {
    // Column 0 must come first: it inserts the item whose other cells are then set. For row 2 and
    // cells "Tea" and "4m", item 2 is inserted as "Tea" and its subitem 1 set to "4m"; no cells
    // means no row.
    for (int column = 0; column < static_cast<int>(cells.size()); ++column) {
        std::wstring shown = wide(cells[static_cast<std::size_t>(column)]);
        LVITEMW cell{};
        cell.iSubItem = column;
        cell.pszText = shown.data();
        if (column == 0) {
            cell.mask = LVIF_TEXT;
            cell.iItem = row;
            ::SendMessageW(list, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&cell));
        } else {
            ::SendMessageW(list, LVM_SETITEMTEXTW, static_cast<WPARAM>(row),
                           reinterpret_cast<LPARAM>(&cell));
        }
    }
}

void append_menu_text(HMENU menu, UINT flags, UINT_PTR id, std::string_view text) {
    ::AppendMenuW(menu, flags, id, wide(text).c_str());
}
