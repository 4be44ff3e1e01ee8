/*
 * Cuts the bytes of a data file into items, one per call, moving a single position forward.
 * number() and whole() build on text(), and read_count on whole(), so skipping, counting and
 * faults happen in one place. After the first fault the position no longer moves.
 */
#include "data/item_reader.h"

#include <utility>

#include "data/numeric.h"

namespace crew {

namespace {

constexpr char kEndOfFile = 26;

bool is_blank(char ch) { return ch == ' ' || ch == '\t'; }
bool is_line_end(char ch) { return ch == '\r' || ch == '\n'; }

}  // namespace

ItemReader::ItemReader(std::string file_name, std::string_view bytes)
    : file_name_(std::move(file_name)), bytes_(bytes) {
  // Cutting the copy here spares every later scan a test for the mark.
  if (std::size_t eof = bytes_.find(kEndOfFile); eof != std::string::npos) bytes_.resize(eof);
}

Place ItemReader::where() const { return Place::item(items_read_); }

void ItemReader::fail(std::string error, std::string_view detail) {
  if (fault_) return;
  fault_ = DataFault{std::move(error), file_name_, Place::item(items_read_, std::string(detail))};
}

std::string ItemReader::text() {
  if (fault_) return {};
  const std::size_t n = bytes_.size();
  while (pos_ < n && (is_blank(bytes_[pos_]) || is_line_end(bytes_[pos_]))) ++pos_;
  // Counted before the end is tested, so a third read from a file of two items fails at item 3.
  ++items_read_;
  if (pos_ >= n) {
    fail("Input past end");
    return {};
  }

  std::string value;
  // From "a,b" x,5 with the quotes as shown, the value is a,b; the x is dropped and 5 is the next
  // item.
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
  if (value.size() > kMaxText) {
    fail("String too long");
    return {};
  }
  return value;
}

double ItemReader::number() { return numeric_value(text()); }

std::int16_t ItemReader::whole() {
  const double v = number();
  std::optional<std::int16_t> w = whole16_of(v);
  if (!w) {
    // Has no effect when text() has already failed, as fail keeps the earlier fault.
    fail("Overflow");
    return 0;
  }
  return *w;
}

int read_count(ItemReader& items, int most, const char* what) {
  const int count = items.whole();
  if (count < 0 || count > most) {
    items.fail("Subscript out of range", std::to_string(count) + " " + what);
    // With 0 returned, a caller's loop over the count does nothing.
    return 0;
  }
  return count;
}

}  // namespace crew
