/*
 * Appends names and values to one block of text and finds them again through a hash index that
 * probes linearly. Both add and hide first make room, then look up the name's slot and write only
 * if it is empty, which is how the first line of a name wins. No name is taken out again, so a
 * probe may stop at the first empty slot.
 */
#include "settings/section_values.h"

#include "basics/text.h"

#include <algorithm>

section_values_t::section_values_t(std::size_t text_size, std::size_t entry_count) {
    // Room asked for up front only as far as a large file of timers needs:
    // a file of millions of blank lines must not have it all reserved.
    constexpr std::size_t most_reserved_bytes = 64u << 20;
    constexpr std::size_t most_reserved_entries = 1u << 20;
    text_size = std::min(text_size, most_reserved_bytes);
    entry_count = std::min(entry_count, most_reserved_entries);
    text.reserve(text_size);
    entries.reserve(entry_count);
    std::size_t slot_count = 16;
    // 100 entries give 256 slots: at least twice the names, and a power of two as slot_of's mask
    // needs.
    while (slot_count < entry_count * 2) {
        slot_count *= 2;
    }
    slots.assign(slot_count, no_slot);
}

std::string_view section_values_t::name_in(std::uint32_t slot) const {
    return view((slot & hidden_bit) != 0 ? hidden[slot & ~hidden_bit] : entries[slot].name);
}

std::size_t section_values_t::slot_of(std::string_view lowered_name) const {
    const std::size_t mask = slots.size() - 1;
    std::size_t at = static_cast<std::size_t>(fnv1a_64(lowered_name)) & mask;
    while (slots[at] != no_slot && name_in(slots[at]) != lowered_name) {
        at = (at + 1) & mask;
    }
    return at;
}

std::optional<section_values_t::span_t> section_values_t::keep(std::string_view bytes) {
    // Subtracted rather than added, so the test itself cannot overflow: the block's size never
    // passes no_slot.
    if (bytes.size() > no_slot - text.size()) {
        return std::nullopt;
    }
    const span_t span{static_cast<std::uint32_t>(text.size()),
                      static_cast<std::uint32_t>(bytes.size())};
    text += bytes;
    return span;
}

void section_values_t::reserve_slot() {
    const std::size_t names = entries.size() + hidden.size() + 1;
    if (!slots.empty() && names * 2 <= slots.size()) {
        return;
    }
    // Kept at most half full, so a search meets an empty slot soon.
    std::vector<std::uint32_t> old = std::move(slots);
    // With 16 slots the ninth name doubles them to 32; every name is placed anew, since the mask
    // has changed.
    slots.assign(old.empty() ? 16 : old.size() * 2, no_slot);
    for (const std::uint32_t slot : old) {
        if (slot != no_slot) {
            slots[slot_of(name_in(slot))] = slot;
        }
    }
}

void section_values_t::add(std::string_view lowered_name, std::string_view value) {
    reserve_slot();
    const std::size_t at = slot_of(lowered_name);
    // The name and value are measured together, so neither keep below can fail and leave a name
    // without its value.
    if (slots[at] != no_slot || entries.size() >= hidden_bit - 1 ||
        lowered_name.size() + value.size() > no_slot - text.size()) {
        return;
    }
    const span_t name = *keep(lowered_name);
    slots[at] = static_cast<std::uint32_t>(entries.size());
    entries.push_back({name, *keep(value)});
}

void section_values_t::hide(std::string_view lowered_name) {
    reserve_slot();
    const std::size_t at = slot_of(lowered_name);
    // The highest index kept is 0x7FFFFFFE: one more, with hidden_bit set, would equal no_slot.
    if (slots[at] != no_slot || hidden.size() >= hidden_bit - 1) {
        return;
    }
    const std::optional<span_t> name = keep(lowered_name);
    if (!name) {
        return;
    }
    slots[at] = static_cast<std::uint32_t>(hidden.size()) | hidden_bit;
    hidden.push_back(*name);
}

std::optional<std::string_view> section_values_t::find(std::string_view lowered_name) const {
    // A default-made object has no slots, and slot_of's mask would wrap to all ones.
    if (slots.empty()) {
        return std::nullopt;
    }
    const std::uint32_t slot = slots[slot_of(lowered_name)];
    if (slot == no_slot || (slot & hidden_bit) != 0) {
        return std::nullopt;
    }
    return view(entries[slot].value);
}

section_values_t::value_type section_values_t::iterator::operator*() const {
    const entry_t& entry = values->entries[index];
    return {values->view(entry.name), values->view(entry.value)};
}
