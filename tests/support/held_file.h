// A file kept open for reading, as another program reading it (a virus
// scanner, an indexer, an editor) would keep it, and closed again after a
// while from a thread of its own.
#pragma once

#include <chrono>
#include <fstream>
#include <string>
#include <thread>

class held_file_t {
  public:
    held_file_t(const std::string& path, std::chrono::milliseconds hold)
        : stream_(path, std::ios::binary), closer_([this, hold] {
              std::this_thread::sleep_for(hold);
              stream_.close();
          }) {}
    ~held_file_t() { closer_.join(); }
    held_file_t(const held_file_t&) = delete;
    held_file_t& operator=(const held_file_t&) = delete;

    bool is_open() const { return opened_; }

  private:
    std::ifstream stream_;
    bool opened_ = stream_.is_open();
    std::thread closer_;
};
