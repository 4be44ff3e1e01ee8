#include "platform/posix/pdf_folder_sink.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>
#include <vector>

#include "platform/fatal_stop.h"
#include "platform/posix/host_directory.h"
#include "platform/posix/printer_sinks.h"
#include "platform/posix/shared_folder.h"

namespace crew {

namespace {

constexpr std::string_view kLetterPrefix = "pdf:";
constexpr std::string_view kA4Prefix = "pdf-a4:";

[[noreturn]] void folder_fault(int errnum, const std::string& dir) {
  fatal_stop(printer_error_name(errnum), dir, std::strerror(errnum));
}

// A folder that can take new files, or the errno that keeps it from it.
int folder_problem(const std::string& dir) {
  struct stat st {};
  if (::stat(dir.c_str(), &st) != 0) return errno;
  if (!S_ISDIR(st.st_mode)) return ENOTDIR;
  if (::access(dir.c_str(), W_OK | X_OK) != 0) return errno;
  return 0;
}

}  // namespace

bool is_pdf_printer_setting(std::string_view setting) {
  return setting.starts_with(kLetterPrefix) || setting.starts_with(kA4Prefix);
}

PdfFolderSink::PdfFolderSink(std::string dir, bool a4, std::string crewprint, bool make_folder,
                             PrintsSomething prints_something)
    : dir_(std::move(dir)),
      a4_(a4),
      crewprint_(std::move(crewprint)),
      make_folder_(make_folder),
      prints_something_(std::move(prints_something)) {}

void PdfFolderSink::write(std::string_view bytes) { job_.append(bytes); }

void PdfFolderSink::end_job() {
  std::string job = std::move(job_);
  job_.clear();
  if (job.empty() || !prints_something_(job, a4_)) return;
  // Made with the workplace folder's permissions and group, so that it is
  // shared as the workplace is, whoever prints first.
  if (make_folder_) {
    if (int e = make_shared_folder(dir_)) folder_fault(e, dir_);
  }
  if (int e = folder_problem(dir_)) folder_fault(e, dir_);
  // Only the crewprint installed beside the program is started, never one
  // that a link there leads to elsewhere.
  if (leads_outside(crewprint_)) {
    fatal_stop("Path/File access error", crewprint_,
               "the program file is a link that leads outside the folder of the programs");
  }
  std::vector<std::string> argv = {crewprint_, "--into", dir_};
  if (a4_) argv.push_back("--a4");
  argv.push_back("-");
  CommandPrinterSink crewprint(std::move(argv), dir_);
  crewprint.write(job);
  crewprint.end_job();
  // crewprint names the file it wrote on its standard output.
  last_file_ = crewprint.said();
}

std::unique_ptr<PrinterSink> make_pdf_printer_sink(std::string_view setting,
                                                   const std::string& current_dir,
                                                   const std::string& crewprint,
                                                   PrintsSomething prints_something) {
  const bool a4 = setting.starts_with(kA4Prefix);
  std::string dir(setting.substr(a4 ? kA4Prefix.size() : kLetterPrefix.size()));
  if (dir.empty()) {
    dir = current_dir;
  } else if (dir.front() != '/') {
    dir = join_path(current_dir, dir);
  }
  if (int e = folder_problem(dir)) folder_fault(e, dir);
  return std::make_unique<PdfFolderSink>(std::move(dir), a4, crewprint, false,
                                         std::move(prints_something));
}

}  // namespace crew
