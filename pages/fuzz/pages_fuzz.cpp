// Any byte stream lays out without a crash, and everything it prints lands
// on a sheet, within the carriage.
//
// The first byte chooses where the stream is cut into two writes and whether
// a job ends between them; the rest is the stream.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "pages/page_layout.h"

namespace {

void check(const std::vector<crew::pages::Page>& pages, const crew::pages::Paper& paper) {
  for (const crew::pages::Page& page : pages) {
    for (const crew::pages::TextRun& run : page.runs) {
      if (run.text.empty() || run.top < 0 || run.top >= paper.length || run.column < 0 ||
          run.column >= crew::pages::kCarriageColumns) {
        __builtin_trap();
      }
      for (char ch : run.text) {
        if (static_cast<unsigned char>(ch) < 32) __builtin_trap();
      }
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::uint8_t control = data[0];
  std::string_view stream(reinterpret_cast<const char*>(data + 1), size - 1);
  const std::size_t cut = stream.empty() ? 0 : (control & 0x7f) % (stream.size() + 1);
  const crew::pages::Paper& paper = (control & 1) ? crew::pages::kA4 : crew::pages::kLetter;

  crew::pages::PageLayout layout(paper);
  layout.feed(stream.substr(0, cut));
  if (control & 0x80) check(layout.end_job(), paper);
  layout.feed(stream.substr(cut));
  check(layout.finish(), paper);
  layout.take_notices();
  return 0;
}
