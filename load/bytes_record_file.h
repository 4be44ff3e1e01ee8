#pragma once

#include <cstdint>
#include <string>
#include <utility>

#include "platform/files.h"

namespace crew {

// A record file over bytes held in memory: a file as read whole, seen
// through the record file's reads by position.
class BytesRecordFile : public RecordFile {
 public:
  explicit BytesRecordFile(std::string bytes) : bytes_(std::move(bytes)) {}

  std::int64_t size() override { return static_cast<std::int64_t>(bytes_.size()); }
  std::string read_at(std::int64_t offset, std::size_t length) override {
    if (offset < 0 || offset >= size()) return {};
    return bytes_.substr(static_cast<std::size_t>(offset), length);
  }
  const std::string& bytes() const { return bytes_; }

 private:
  std::string bytes_;
};

}  // namespace crew
