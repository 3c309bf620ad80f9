// The values of one INI section, keyed by their lowered key names, as a read
// of each key finds them. A settings file may hold tens of thousands of keys
// (four for each stored timer), so the values are kept in one block of text
// with one array of entries and one index, however many there are: a map with
// a node and a string per key would be that many allocations at every load,
// and under Wine each of them costs.
#pragma once

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class section_values_t {
  public:
    // A lowered key name and its value: views into the object, valid until
    // it changes or goes.
    using value_type = std::pair<std::string_view, std::string_view>;

    section_values_t() = default;
    // Room for entries whose names and values add up to about `text_size`
    // bytes, `entries` of them (up to a bound); adding more only costs
    // another allocation.
    section_values_t(std::size_t text_size, std::size_t entries);

    // Keeps the first value of a name: a later one of the same name, or one
    // of a name already hidden, changes nothing. The name must be lowered.
    void add(std::string_view lowered_name, std::string_view value);
    // A key without a value (its line has no '='): it reads as absent, and
    // so do the later entries of its name, as the profile functions read
    // them. Nothing changes when the name already has a value.
    void hide(std::string_view lowered_name);

    // The value of the lowered name, or nothing when it has none.
    std::optional<std::string_view> find(std::string_view lowered_name) const;

    std::size_t size() const { return entries.size(); }
    bool empty() const { return entries.empty(); }

    // The entries with values, in the order they were added.
    class iterator {
      public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = section_values_t::value_type;
        using difference_type = std::ptrdiff_t;
        using pointer = void;
        using reference = value_type;

        iterator() = default;
        value_type operator*() const;
        iterator& operator++() {
            ++index;
            return *this;
        }
        iterator operator++(int) {
            iterator before = *this;
            ++index;
            return before;
        }
        bool operator==(const iterator& other) const { return index == other.index; }

      private:
        friend class section_values_t;
        iterator(const section_values_t* owner, std::size_t at) : values(owner), index(at) {}
        const section_values_t* values = nullptr;
        std::size_t index = 0;
    };
    iterator begin() const { return {this, 0}; }
    iterator end() const { return {this, entries.size()}; }

  private:
    // Offsets into `text`, so a copy or a growth of it leaves them true.
    struct span_t {
        std::uint32_t at = 0;
        std::uint32_t size = 0;
    };
    struct entry_t {
        span_t name;
        span_t value;
    };
    static constexpr std::uint32_t no_slot = 0xFFFFFFFFu;
    // Slots hold an index into `entries`, or into `hidden` with this bit set.
    static constexpr std::uint32_t hidden_bit = 0x80000000u;

    std::string_view view(span_t span) const { return {text.data() + span.at, span.size}; }
    std::string_view name_in(std::uint32_t slot) const;
    // The slot that holds the name, or the empty one where it would go.
    std::size_t slot_of(std::string_view lowered_name) const;
    // Nothing when the block would pass 4 GiB, which no settings file nears.
    std::optional<span_t> keep(std::string_view bytes);
    // Makes room in the index for one more name.
    void reserve_slot();

    std::string text;
    std::vector<entry_t> entries;
    // The names of keys without a value.
    std::vector<span_t> hidden;
    // An open-addressed index of every name, a power of two long.
    std::vector<std::uint32_t> slots;
};
