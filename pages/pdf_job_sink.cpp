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
#include "platform/posix/shared_folder.h"
#include "platform/posix/temporary_files.h"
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
  // What a printout cut short left in the folder.
  remove_stale_temporary_files(dir_);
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
  // The document is written whole as a temporary and then linked under the
  // first free name, so that no file is ever half there.
  const std::string named = dir_ + "/" + file_name(t, sequence_);
  // A printout is shared as the workplace's files are: the folder's group,
  // the data files' permissions (those of the workplace above PRINTOUT).
  const std::size_t slash = dir_.rfind('/');
  const std::string above = slash == std::string::npos ? "."
                            : slash == 0               ? "/"
                                                       : dir_.substr(0, slash);
  const mode_t mode = new_file_mode(dir_, above);
  TemporaryFile temp(named, mode);
  if (!temp.ok()) fail(temp.error(), named);
  int err = give_group_and_mode(temp.fd(), group_of_folder(dir_), mode);
  if (err == 0) err = write_all(temp.fd(), pdf);
  if (err == 0 && ::fsync(temp.fd()) != 0 && errno != EINVAL) err = errno;
  if (err == 0) err = temp.close();
  for (; err == 0; ++sequence_) {
    if (sequence_ > kMaxSequence) {
      err = EEXIST;
      break;
    }
    const std::string path = dir_ + "/" + file_name(t, sequence_);
    bool placed = ::link(temp.path().c_str(), path.c_str()) == 0;
    if (placed) {
      if (::unlink(temp.path().c_str()) == 0) temp.gone();
    } else if (errno == EPERM || errno == EOPNOTSUPP || errno == ENOSYS) {
      // A file system without hard links: the name is claimed first, then
      // the document renamed over the claim.
      const int claim = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
      if (claim < 0 && errno != EEXIST) err = errno;
      if (claim >= 0) {
        ::close(claim);
        placed = ::rename(temp.path().c_str(), path.c_str()) == 0;
        if (placed) {
          temp.gone();
        } else {
          err = errno;
          ::unlink(path.c_str());
        }
      }
    } else if (errno != EEXIST) {
      err = errno;
    }
    if (placed) {
      files_.push_back(path);
      ++sequence_;
      return;
    }
  }
  fail(err, named);
}

void PdfJobSink::fail(int errnum, const std::string& path) {
  fatal_stop(printer_error_name(errnum), path, std::strerror(errnum));
}

}  // namespace crew::pages
