#include "platform/buffered_printer.h"

#include "platform/fatal_stop.h"

namespace crew {

BufferedPrinter::~BufferedPrinter() {
  try {
    push();
  } catch (const FatalStop&) {
    // Reported by the flush() that came before, or lost with the program.
  }
}

void BufferedPrinter::write(std::string_view bytes) {
  held_.append(bytes);
  if (held_.size() >= kBlock) push();
}

void BufferedPrinter::end_job() {
  push();
  target_.end_job();
}

void BufferedPrinter::flush() {
  push();
  target_.flush();
}

void BufferedPrinter::push() {
  if (held_.empty()) return;
  // Taken first: a failing printer must not see the same bytes again.
  const std::string bytes = std::move(held_);
  held_.clear();
  target_.write(bytes);
}

}  // namespace crew
