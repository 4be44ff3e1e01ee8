#include "data/item_reader.h"

#include <utility>

#include "data/numeric.h"
#include "platform/fatal_stop.h"

namespace crew {

namespace {

constexpr char kEndOfFile = 26;

bool is_blank(char ch) { return ch == ' ' || ch == '\t'; }
bool is_line_end(char ch) { return ch == '\r' || ch == '\n'; }

}  // namespace

ItemReader::ItemReader(std::string file_name, std::string bytes)
    : file_name_(std::move(file_name)), bytes_(std::move(bytes)) {
  if (std::size_t eof = bytes_.find(kEndOfFile); eof != std::string::npos) bytes_.resize(eof);
}

std::string ItemReader::where() const { return "item " + std::to_string(items_read_); }

std::string ItemReader::text() {
  const std::size_t n = bytes_.size();
  while (pos_ < n && (is_blank(bytes_[pos_]) || is_line_end(bytes_[pos_]))) ++pos_;
  ++items_read_;
  if (pos_ >= n) fatal_stop("Input past end", file_name_, where());

  std::string value;
  if (bytes_[pos_] == '"') {
    ++pos_;
    std::size_t end = pos_;
    while (end < n && bytes_[end] != '"' && !is_line_end(bytes_[end])) ++end;
    value = bytes_.substr(pos_, end - pos_);
    pos_ = end;
    if (pos_ < n && bytes_[pos_] == '"') ++pos_;
    // Whatever stands between the closing quote and the separator is passed over.
    while (pos_ < n && bytes_[pos_] != ',' && !is_line_end(bytes_[pos_])) ++pos_;
  } else {
    std::size_t end = pos_;
    while (end < n && bytes_[end] != ',' && !is_line_end(bytes_[end])) ++end;
    std::size_t last = end;
    while (last > pos_ && is_blank(bytes_[last - 1])) --last;
    value = bytes_.substr(pos_, last - pos_);
    pos_ = end;
  }
  // The separator: a comma, or one line end (CR LF, LF or CR).
  if (pos_ < n) {
    if (bytes_[pos_] == ',') {
      ++pos_;
    } else if (bytes_[pos_] == '\r') {
      ++pos_;
      if (pos_ < n && bytes_[pos_] == '\n') ++pos_;
    } else if (bytes_[pos_] == '\n') {
      ++pos_;
    }
  }
  if (value.size() > kMaxText) fatal_stop("String too long", file_name_, where());
  return value;
}

double ItemReader::number() { return numeric_value(text()); }

std::int16_t ItemReader::whole() {
  const double v = number();
  return whole16(v, file_name_, where());
}

ItemReader open_items(Files& files, const std::string& dos_name) {
  std::optional<std::string> bytes = files.read_file(dos_name);
  if (!bytes) fatal_stop("File not found", dos_name);
  return ItemReader(dos_name, std::move(*bytes));
}

}  // namespace crew
