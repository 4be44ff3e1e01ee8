/*
 * Runs poppler's command line tools on a PDF and turns their output into text, word boxes or
 * pixels. The readers all go through run_tool(), which collects the tool's standard output and
 * reports a failed run as nullopt. layout_text(), words() and font_list() turn that into an empty
 * result, so a caller must ask have_poppler() first to tell a missing tool from an empty page.
 * grey_page() passes the failure on as nullopt, and its image is measured with GreyImage::ink() at
 * the same dpi.
 */
#include "pages/pdf_readback.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>

// POSIX leaves it to the program to declare this variable.
extern char** environ;

namespace crew::pages {

namespace {

// The space before the name keeps it from matching the tail of a longer attribute name. A missing
// attribute counts as 0.
double attribute(const std::string& tag, const std::string& name) {
  const std::size_t at = tag.find(" " + name + "=\"");
  if (at == std::string::npos) return 0;
  // Skips the space, the name, the equals sign and the quote: 4 + 3 = 7 characters for xMin.
  // atof() stops at the closing quote.
  return std::atof(tag.c_str() + at + name.size() + 3);
}

// The ampersand comes last in the table, so that "&amp;lt;" ends as "&lt;" and is not decoded a
// second time to "<".
std::string unescape(std::string s) {
  static const struct {
    const char* entity;
    const char* text;
  } entities[] = {{"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&apos;", "'"}, {"&amp;", "&"}};
  for (const auto& e : entities) {
    for (std::size_t at; (at = s.find(e.entity)) != std::string::npos;) {
      s.replace(at, std::char_traits<char>::length(e.entity), e.text);
    }
  }
  return s;
}

}  // namespace

std::optional<std::string> run_tool(const std::vector<std::string>& argv) {
  int out[2];
  if (::pipe(out) != 0) return std::nullopt;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, out[0]);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", 0, 0);
  std::vector<char*> args;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  pid_t pid = 0;
  const int err = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  ::close(out[1]);
  std::string text;
  if (err == 0) {
    char buf[65536];
    // read() returns 0 only when no write end is open any more, which is why the parent closes its
    // own copy first. The pipe is emptied before waitpid(), because a tool with more output than
    // the pipe holds would otherwise block and never end.
    for (ssize_t n; (n = ::read(out[0], buf, sizeof buf)) != 0;) {
      if (n < 0) {
        if (errno == EINTR) continue;
        break;
      }
      text.append(buf, static_cast<std::size_t>(n));
    }
  }
  ::close(out[0]);
  if (err != 0) return std::nullopt;
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  // A program that could not be started may show up here as exit status 127 instead of as an error
  // from posix_spawnp().
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
  return text;
}

bool have_poppler() { return run_tool({"pdftotext", "-v"}).has_value(); }

std::string layout_text(const std::string& pdf_path) {
  return run_tool({"pdftotext", "-layout", pdf_path, "-"}).value_or("");
}

PdfWords words(const std::string& pdf_path) {
  PdfWords result;
  const std::string html = run_tool({"pdftotext", "-bbox", pdf_path, "-"}).value_or("");
  std::size_t at = 0;
  while ((at = html.find('<', at)) != std::string::npos) {
    const std::size_t end = html.find('>', at);
    if (end == std::string::npos) break;
    const std::string tag = html.substr(at, end - at);
    if (tag.rfind("<page ", 0) == 0) {
      ++result.pages;
      // Each page tag overwrites the size, so a document with mixed sizes reports that of its last
      // page.
      result.page_width = attribute(tag, "width");
      result.page_height = attribute(tag, "height");
    } else if (tag.rfind("<word ", 0) == 0) {
      const std::size_t close = html.find("</word>", end);
      Word w;
      // A word belongs to the page tag seen last; the count is from 1, the index from 0.
      w.page = result.pages - 1;
      w.x_min = attribute(tag, "xMin");
      w.y_min = attribute(tag, "yMin");
      w.x_max = attribute(tag, "xMax");
      w.y_max = attribute(tag, "yMax");
      w.text = unescape(html.substr(end + 1, close - end - 1));
      result.words.push_back(w);
    }
    at = end;
  }
  return result;
}

// The pointers lead into this object's own words and are valid only as long as that vector is
// neither changed nor destroyed.
std::vector<const Word*> PdfWords::all(const std::string& text) const {
  std::vector<const Word*> found;
  for (const Word& w : words) {
    if (w.text == text) found.push_back(&w);
  }
  std::sort(found.begin(), found.end(), [](const Word* a, const Word* b) {
    if (a->page != b->page) return a->page < b->page;
    if (a->y_min != b->y_min) return a->y_min < b->y_min;
    return a->x_min < b->x_min;
  });
  return found;
}

const Word* PdfWords::find(const std::string& text) const {
  const std::vector<const Word*> found = all(text);
  return found.empty() ? nullptr : found.front();
}

std::string font_list(const std::string& pdf_path) {
  return run_tool({"pdffonts", pdf_path}).value_or("");
}

// Pages count from 0 here and from 1 in pdftoppm. Without an output name the tool writes the image
// to standard output.
std::optional<GreyImage> grey_page(const std::string& pdf_path, int page, int dpi) {
  const std::optional<std::string> pgm =
      run_tool({"pdftoppm", "-gray", "-r", std::to_string(dpi), "-f", std::to_string(page + 1),
                "-l", std::to_string(page + 1), pdf_path});
  if (!pgm) return std::nullopt;
  // P5 <width> <height> <maxval> <pixels>
  std::istringstream in(*pgm);
  std::string magic;
  GreyImage image;
  int maxval = 0;
  in >> magic >> image.width >> image.height >> maxval;
  if (magic != "P5" || maxval != 255 || image.width <= 0 || image.height <= 0) return std::nullopt;
  // Exactly one whitespace byte ends the header. Skipping more could swallow pixels whose value
  // happens to be that of a space.
  in.get();
  image.pixels.resize(static_cast<std::size_t>(image.width) * image.height);
  in.read(reinterpret_cast<char*>(image.pixels.data()),
          static_cast<std::streamsize>(image.pixels.size()));
  if (!in) return std::nullopt;
  return image;
}

// Rounds outwards, so pixels the rectangle merely touches count whole, and clips to the image. At
// 144 dpi, x from 10.2 to 12.1 points becomes columns 20 to 24. A black pixel adds 1, a white one
// 0.
double GreyImage::ink(double x0_pt, double y0_pt, double x1_pt, double y1_pt, int dpi) const {
  const double s = dpi / 72.0;
  const int x0 = std::max(0, static_cast<int>(std::floor(x0_pt * s)));
  const int y0 = std::max(0, static_cast<int>(std::floor(y0_pt * s)));
  const int x1 = std::min(width, static_cast<int>(std::ceil(x1_pt * s)));
  const int y1 = std::min(height, static_cast<int>(std::ceil(y1_pt * s)));
  double sum = 0;
  for (int y = y0; y < y1; ++y) {
    for (int x = x0; x < x1; ++x) sum += 255 - pixels[static_cast<std::size_t>(y) * width + x];
  }
  return sum / 255;
}

}  // namespace crew::pages
