/*
 * All output funnels through send(), which keeps the column count that text(), tab() and
 * next_zone() base their decisions on. Bytes sent to the sink directly would leave that count
 * wrong.
 */
#include "shell/printer_output.h"

#include <string>

namespace crew {

void PrinterOutput::send(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size() + 4);
  for (char ch : bytes) {
    auto b = static_cast<unsigned char>(ch);
    out.push_back(ch);
    if (b == 13) {
      count_ = 0;
    } else if (b >= 32) {
      // The break follows the 80th character at once, so the count stays between 0 and 79 between
      // calls.
      if (++count_ == kLineWidth) {
        out += "\r\n";
        count_ = 0;
      }
    }
  }
  sink_.write(out);
}

void PrinterOutput::text(std::string_view t) {
  // An empty line is never ended first; send() then splits an overlong text.
  if (count_ > 0 && count_ + static_cast<int>(t.size()) > kLineWidth) line_end();
  send(t);
}

void PrinterOutput::line_end() { send("\r\n"); }

void PrinterOutput::tab(int column) {
  if (column < 1) column = 1;
  if (count_ > column - 1) line_end();
  if (count_ < column - 1) send(std::string(static_cast<std::size_t>(column - 1 - count_), ' '));
}

void PrinterOutput::next_zone() {
  static constexpr int kZones[] = {15, 29, 43, 57};
  int current = count_ + 1;
  for (int z : kZones) {
    if (z > current) {
      tab(z);
      return;
    }
  }
  line_end();
}

}  // namespace crew
