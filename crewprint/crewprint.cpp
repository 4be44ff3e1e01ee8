// crewprint: the printer's byte stream on pages, as PDF, PNG or on a CUPS
// printer.

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "crewprint/crewprint_options.h"
#include "crewprint/lp_job.h"
#include "pages/page_layout.h"
#include "pages/pdf_document.h"
#include "pages/pdf_job_sink.h"
#include "pages/png_image.h"
#include "pages/printer_font.h"
#include "platform/fatal_stop.h"
#include "platform/held_signals.h"
#include "platform/posix/output_file.h"
#include "platform/posix/system_clock.h"
#include "platform/version.h"

namespace crew::crewprint {
namespace {

constexpr int kOk = 0, kFailure = 1, kUsage = 2;
constexpr int kPngDpi = 150;

void say(const std::string& message) { std::fprintf(stderr, "crewprint: %s\n", message.c_str()); }

// Reads the whole stream, handing each piece to `take`; an empty text when
// done, otherwise the reason.
template <typename Take>
std::string read_input(const std::string& input, Take take) {
  const bool from_stdin = input == "-";
  const int fd = from_stdin ? STDIN_FILENO : ::open(input.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return input + ": " + std::strerror(errno);
  std::vector<char> buf(1 << 16);
  std::string problem;
  for (;;) {
    const ssize_t n = ::read(fd, buf.data(), buf.size());
    if (n == 0) break;
    if (n < 0) {
      if (errno == EINTR) continue;
      problem = (from_stdin ? std::string("standard input") : input) + ": " + std::strerror(errno);
      break;
    }
    take(std::string_view(buf.data(), static_cast<std::size_t>(n)));
  }
  if (!from_stdin) ::close(fd);
  return problem;
}

// Reads the whole stream into the layout.
std::string read_stream(const std::string& input, pages::PageLayout& layout) {
  return read_input(input, [&layout](std::string_view piece) { layout.feed(piece); });
}

std::string page_file(const std::string& dir, std::size_t number) {
  char name[32];
  std::snprintf(name, sizeof name, "page-%03zu.png", number);
  return dir + "/" + name;
}

// Renders and delivers; an empty text when done, otherwise what failed.
std::string deliver(const CrewprintOptions& o, const std::vector<pages::Page>& sheets,
                    const std::string& title) {
  std::string problem;
  const std::unique_ptr<pages::PrinterFont> font = pages::PrinterFont::find(&problem);
  if (!font) return problem;
  if (o.mode == CrewprintOptions::Mode::kPng) {
    problem = make_directory(o.png_dir);
    if (!problem.empty()) return problem;
    for (std::size_t i = 0; i < sheets.size(); ++i) {
      const std::optional<std::string> png =
          pages::png_image(sheets[i], *o.paper, *font, kPngDpi, &problem);
      if (!png) return problem;
      problem = write_output_file(page_file(o.png_dir, i + 1), *png);
      if (!problem.empty()) return problem;
    }
    return {};
  }
  const std::optional<std::string> pdf =
      pages::pdf_document(sheets, *o.paper, *font, title, &problem);
  if (!pdf) return problem;
  if (o.mode == CrewprintOptions::Mode::kLp) return send_to_lp(*pdf, o.queue, title);
  return write_output_file(o.output, *pdf);
}

// --into: the stream as one new PDF file in the folder, through the PDF
// printer of the pages, which names the file and never overwrites one; its
// name goes to standard output. A stream with nothing printed writes nothing.
// The PDF printer's faults are standard error stops.
int into_folder(const CrewprintOptions& o) {
  pages::PdfJobSink sink(
      o.into_dir, [] { return SystemClock().now(); }, *o.paper);
  const std::string problem =
      read_input(o.input, [&sink](std::string_view piece) { sink.write(piece); });
  if (!problem.empty()) {
    say(problem);
    return kFailure;
  }
  sink.end_job();
  for (const std::string& f : sink.files()) std::printf("%s\n", f.c_str());
  return std::fflush(stdout) == 0 ? kOk : kFailure;
}

int run_command(int argc, char** argv) {
  ::signal(SIGPIPE, SIG_IGN);
  std::string problem;
  const std::optional<CrewprintOptions> options =
      parse_crewprint_options(std::vector<std::string>(argv + 1, argv + argc), &problem);
  if (!options) {
    say(problem);
    std::fprintf(stderr, "Try 'crewprint --help'.\n");
    return kUsage;
  }
  const CrewprintOptions& o = *options;
  if (o.mode == CrewprintOptions::Mode::kHelp) {
    std::fputs(kCrewprintUsage, stdout);
    return std::fflush(stdout) == 0 ? kOk : kFailure;
  }
  if (o.mode == CrewprintOptions::Mode::kVersion) {
    std::fputs(version_text("crewprint").c_str(), stdout);
    return std::fflush(stdout) == 0 ? kOk : kFailure;
  }

  if (o.mode == CrewprintOptions::Mode::kInto) return into_folder(o);

  const std::string source = o.input == "-" ? "standard input" : o.input;
  pages::PageLayout layout(*o.paper);
  problem = read_stream(o.input, layout);
  const std::vector<pages::Page> sheets = layout.finish();
  // The first line of our messages tells what went wrong; notices follow.
  int result = kOk;
  if (!problem.empty()) {
    say(problem);
    result = kFailure;
  } else if (sheets.empty()) {
    say("nothing is printed in " + source + "; no output written");
  } else {
    const std::string title = o.input == "-" ? "crewprint" : o.input;
    problem = deliver(o, sheets, title);
    if (!problem.empty()) {
      say(problem);
      result = kFailure;
    }
  }
  for (const std::string& n : layout.take_notices()) say(source + ": " + n);
  return result;
}

int run(int argc, char** argv) {
  try {
    return run_command(argc, argv);
  } catch (const FatalStop& stop) {
    // The one place where crewprint shows a standard error stop.
    say(stop.message());
    return kFailure;
  }
}

}  // namespace
}  // namespace crew::crewprint

int main(int argc, char** argv) {
  crew::ignore_file_size_signal();
  return crew::crewprint::run(argc, argv);
}
