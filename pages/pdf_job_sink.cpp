#include "pages/pdf_job_sink.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <utility>

#include "pages/pdf_document.h"
#include "platform/fatal_stop.h"
#include "platform/posix/write_all.h"

namespace crew::pages {

namespace {

// Names with a sequence number beyond this are not tried: something is wrong
// with the directory.
constexpr int kMaxSequence = 99999;

std::string file_name(const DateTime& t, int sequence) {
  char name[64];
  std::snprintf(name, sizeof name, "%04d%02d%02d-%02d%02d%02d-%03d.pdf", t.year, t.month, t.day,
                t.hour, t.minute, t.second, sequence);
  return name;
}

}  // namespace

PdfJobSink::PdfJobSink(std::string dir, std::function<DateTime()> now, const Paper& paper)
    : dir_(std::move(dir)), now_(std::move(now)), layout_(paper) {
  struct stat st {};
  if (::stat(dir_.c_str(), &st) != 0) fail(errno, dir_);
  if (!S_ISDIR(st.st_mode)) fail(ENOTDIR, dir_);
  if (::access(dir_.c_str(), W_OK | X_OK) != 0) fail(errno, dir_);
  std::string problem;
  font_ = PrinterFont::find(&problem);
  if (!font_) fatal_stop("Device fault", "pdf:" + dir_, problem);
}

PdfJobSink::~PdfJobSink() {
  // The terminal is the program's until it ends; these lines come after it.
  for (const std::string& n : notices_) std::fprintf(stderr, "pdf printer: %s\n", n.c_str());
}

void PdfJobSink::write(std::string_view bytes) { layout_.feed(bytes); }

void PdfJobSink::end_job() {
  const std::vector<Page> pages = layout_.end_job();
  for (std::string& n : layout_.take_notices()) notices_.push_back(std::move(n));
  if (pages.empty()) return;
  std::string problem;
  const std::optional<std::string> pdf =
      pdf_document(pages, layout_.paper(), *font_, "Printed report", &problem);
  if (!pdf) fatal_stop("Device fault", "pdf:" + dir_, problem);
  write_file(*pdf);
}

void PdfJobSink::write_file(const std::string& pdf) {
  const DateTime t = now_();
  for (;; ++sequence_) {
    if (sequence_ > kMaxSequence) fail(EEXIST, dir_);
    const std::string path = dir_ + "/" + file_name(t, sequence_);
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) {
      if (errno == EEXIST) continue;
      fail(errno, path);
    }
    int err = write_all(fd, pdf);
    if (err == 0 && ::fsync(fd) != 0 && errno != EINVAL) err = errno;
    if (::close(fd) != 0 && err == 0 && errno != EINTR) err = errno;
    if (err != 0) {
      ::unlink(path.c_str());
      fail(err, path);
    }
    files_.push_back(path);
    ++sequence_;
    return;
  }
}

void PdfJobSink::fail(int errnum, const std::string& path) {
  fatal_stop(printer_error_name(errnum), path, std::strerror(errnum));
}

}  // namespace crew::pages
