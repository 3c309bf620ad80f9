/*
 * Finds the handler for a message by walking the tables from the object's own class up to the
 * root, and runs command handlers by id. The virtual GetMessageMap picks the starting table and
 * each map's base function gives the next, so a derived class's entry wins over its base's.
 */
#include "gui/minimfc/message_map.h"

const message_map* CCmdTarget::GetThisMessageMap() {
    // The null thunk ends the search of this table at once, and the null base ends the chain.
    static const message_entry entries[] = {{0, 0, nullptr}};
    static const message_map map = {nullptr, entries};
    return &map;
}

const message_map* CCmdTarget::GetMessageMap() const {
    return GetThisMessageMap();
}

const message_entry* CCmdTarget::find_message_entry(UINT message, WPARAM wparam) const {
    for (const message_map* map = GetMessageMap(); map != nullptr;
         map = map->base != nullptr ? map->base() : nullptr) {
        for (const message_entry* entry = map->entries; entry->thunk != nullptr; ++entry) {
            if (entry->message != message) {
                continue;
            }
            // Commands match on their id; notification codes 0 (menu, button
            // click) and 1 (accelerator) are commands, other codes are not.
            if (message == WM_COMMAND &&
                (entry->command_id != LOWORD(wparam) || HIWORD(wparam) > 1)) {
                continue;
            }
            return entry;
        }
    }
    return nullptr;
}

bool CCmdTarget::OnCmdMsg(UINT command_id) {
    const message_entry* entry = find_message_entry(WM_COMMAND, MAKEWPARAM(command_id, 0));
    if (entry == nullptr) {
        return false;
    }
    entry->thunk(this, MAKEWPARAM(command_id, 0), 0);
    return true;
}
