/*
 * Drives the printer settings that lead to PDF files through make_printer_sink, with temporary
 * folders and, in most tests, the crewprint at CREWPRINT_PATH. A job is written to the sink and
 * closed with end_job; the tests then look at the files it left, their permissions, the name that
 * destination() gives, or the FatalStop that came instead. Page text and size are read back just
 * where poppler is installed, while the file checks need no such tool. A fault is expected when
 * the sink is made for a named folder, but at end_job for PRINTOUT.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <string>

#include "pages/pdf_readback.h"
#include "platform/fake/fakes.h"
#include "platform/fatal_stop.h"
#include "platform/posix/host_directory.h"
#include "platform/posix/pdf_folder_sink.h"
#include "program/printer_setting.h"
#include "tests/support/required_tool.h"

namespace crew {
namespace {

using namespace std::string_literals;

// The literal is split wherever a hex digit follows an escape: "\x1b0" or "\x06C" in one piece
// would be read as a single longer hex escape.
const std::string kReport =
    "\x1b@\x1b"
    "0\x1bN\x06"
    "CURRENT JOB LIST\r\n\x0c\x1b@"s;

// CREWSET's printer set-up codes, which print nothing.
const std::string kSetUp =
    "\x1b"
    "8\x1b"
    "B\x02\x1b"
    "0\x1bN\x06\x1bM\x07\x1bQ\x5d"s;

// The PDF files in a folder, by name.
std::vector<std::string> pdfs_in(const std::string& dir) {
  std::vector<std::string> pdfs;
  for (const std::string& name : list_directory(dir)) {
    if (name.ends_with(".pdf")) pdfs.push_back(dir + "/" + name);
  }
  std::sort(pdfs.begin(), pdfs.end());
  return pdfs;
}

TEST(PdfPrinterTest, SettingsThatNameAPdfDirectory) {
  for (const char* s : {"pdf:", "pdf:spool", "pdf:/srv/pdf", "pdf-a4:spool"}) {
    EXPECT_TRUE(is_pdf_printer_setting(s)) << s;
  }
  // The prefix has to stand at the very start, in lower case and with its colon; "pdf-letter:x"
  // fails because it matches neither of the two prefixes.
  for (const char* s : {"", "pdf", "PDF:spool", "spool/pdf:x", "|lp", "pdf-letter:x"}) {
    EXPECT_FALSE(is_pdf_printer_setting(s)) << s;
  }
}

TEST(PdfPrinterTest, EachSettingWritesItsJobsWhereItSays) {
  TempDir dir;
  const std::string spool = dir.make_subdir("spool");
  const struct {
    std::string setting;
    std::string where;
    // In points of 1/72 inch: letter is 11 x 72 = 792, A4 is 297 / 25.4 x 72 = 841.9.
    double page_height;
  } cases[] = {
      {"pdf:spool", spool, 792},
      {"pdf:" + spool, spool, 792},
      {"pdf-a4:spool", spool, 841.9},
      {"pdf:", dir.path(), 792},
  };
  for (const auto& c : cases) {
    // Counted anew for each case because the folders need not be empty: for "pdf:" the workplace
    // already holds the folder spool, so the count goes from 1 to 2. Without poppler the PDFs of
    // earlier cases also stay in spool.
    const std::size_t before = list_directory(c.where).size();
    std::unique_ptr<PrinterSink> sink = make_printer_sink(c.setting, dir.path(), CREWPRINT_PATH);
    sink->write(kReport);
    sink->end_job();
    const std::vector<std::string> pdfs = pdfs_in(c.where);
    ASSERT_EQ(list_directory(c.where).size(), before + 1) << c.setting;
    if (!pages::have_poppler()) continue;
    const std::string newest = pdfs.back();
    EXPECT_NE(pages::layout_text(newest).find("CURRENT JOB LIST"), std::string::npos) << c.setting;
    EXPECT_NEAR(pages::words(newest).page_height, c.page_height, 0.5) << c.setting;
    ::unlink(newest.c_str());
  }
  // The pages were read back only where poppler is installed.
  CREW_REQUIRE_TOOL(pages::have_poppler(), "pdftotext", "poppler-utils");
}

TEST(PdfPrinterTest, APrintoutIsNamedByItsFileWhateverTmpdirIs) {
  TempDir dir;
  const char* old = std::getenv("TMPDIR");
  // Copied into a string because the pointer from getenv may no longer be valid once setenv has
  // changed the variable.
  const std::optional<std::string> kept = old ? std::optional<std::string>(old) : std::nullopt;
  ::setenv("TMPDIR", (dir.path() + "/missing").c_str(), 1);
  std::unique_ptr<PrinterSink> sink = make_printer_sink("", dir.path(), CREWPRINT_PATH);
  sink->write(kReport);
  sink->end_job();
  const std::string said = sink->destination();
  // The environment belongs to the whole process, so it is put back before the assertions: a
  // failing ASSERT leaves the function and would skip this.
  if (kept) {
    ::setenv("TMPDIR", kept->c_str(), 1);
  } else {
    ::unsetenv("TMPDIR");
  }
  const std::vector<std::string> pdfs = pdfs_in(dir.path() + "/PRINTOUT");
  ASSERT_EQ(pdfs.size(), 1u);
  EXPECT_EQ(said, pdfs[0]);
}

// A workplace shared by a group: the first printout, by a user whose umask
// keeps everything to himself, makes PRINTOUT as the workplace's folder is
// (its permissions and group) and the PDF as the data files are, so that
// the others can print and read there too.
TEST(PdfPrinterTest, TheFirstPrintoutOfASharedWorkplaceKeepsItShared) {
  TempDir dir;
  // Root can give the folder to any group, so a foreign one shows that the group is really carried
  // over; another user can count only on a group of their own.
  const gid_t group = ::geteuid() == 0 ? 4242 : ::getegid();
  ::chown(dir.path().c_str(), static_cast<uid_t>(-1), group);
  ::chmod(dir.path().c_str(), 02770);
  dir.write("DEFAULT.INF", "0\r\n");
  ::chmod((dir.path() + "/DEFAULT.INF").c_str(), 0660);
  // With this mask, a folder or file made the plain way would end as 0700 or 0600, so the 02770
  // and 0660 expected below cannot come about by default. The old mask is put back before the
  // first ASSERT can leave the test.
  const mode_t mask = ::umask(077);
  std::unique_ptr<PrinterSink> sink = make_printer_sink(std::nullopt, dir.path(), CREWPRINT_PATH);
  sink->write(kReport);
  sink->end_job();
  ::umask(mask);
  struct stat st {};
  ASSERT_EQ(::stat((dir.path() + "/PRINTOUT").c_str(), &st), 0);
  // The mask 07777 drops the file type from st_mode but keeps the set-group-ID bit, which is the
  // leading 2 of 02770.
  EXPECT_EQ(st.st_mode & 07777, 02770u);
  EXPECT_EQ(st.st_gid, group);
  const std::vector<std::string> pdfs = pdfs_in(dir.path() + "/PRINTOUT");
  ASSERT_EQ(pdfs.size(), 1u);
  ASSERT_EQ(::stat(pdfs[0].c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0660u);
  EXPECT_EQ(st.st_gid, group);
}

TEST(PdfPrinterTest, AMissingDirectoryStopsTheProgramAtOnce) {
  TempDir dir;
  try {
    // Nothing is written here: a folder named in the setting is checked while the sink is being
    // made, unlike PRINTOUT, whose faults wait for the first job that prints.
    make_printer_sink("pdf:missing", dir.path(), CREWPRINT_PATH);
    ADD_FAILURE() << "no standard error stop";
  } catch (const FatalStop& stop) {
    EXPECT_EQ(stop.message(),
              "Device fault (" + dir.path() + "/missing, No such file or directory)");
  }
}

TEST(PdfPrinterTest, UnsetEachJobBecomesAPdfInThePrintoutFolder) {
  TempDir dir;
  const std::string printout = dir.path() + "/PRINTOUT";
  {
    // A program that sends its set-up codes and prints nothing leaves nothing.
    std::unique_ptr<PrinterSink> sink = make_printer_sink(std::nullopt, dir.path(), CREWPRINT_PATH);
    sink->write(kSetUp);
    sink->flush();
    EXPECT_TRUE(list_directory(dir.path()).empty());
  }
  std::unique_ptr<PrinterSink> sink = make_printer_sink("", dir.path(), CREWPRINT_PATH);
  // The set-up codes and the report make one job and so one PDF. The codes sent after end_job
  // belong to a new job without a page, which must neither add a file nor change what
  // destination() names.
  sink->write(kSetUp + kReport);
  sink->end_job();
  sink->write(kSetUp);
  sink->flush();
  EXPECT_EQ(list_directory(dir.path()), std::vector<std::string>{"PRINTOUT"});
  const std::vector<std::string> pdfs = pdfs_in(printout);
  ASSERT_EQ(pdfs.size(), 1u);
  EXPECT_EQ(list_directory(printout).size(), 1u) << "nothing else beside it";
  EXPECT_EQ(sink->destination(), pdfs[0]) << "the job's file is named";
  CREW_REQUIRE_TOOL(pages::have_poppler(), "pdftotext", "poppler-utils");
  EXPECT_NE(pages::layout_text(pdfs[0]).find("CURRENT JOB LIST"), std::string::npos);
}

TEST(PdfPrinterTest, AFolderThatCannotBeMadeStopsAtTheFirstPrintJob) {
  TempDir dir;
  dir.write("PRINTOUT", "a file in the way");
  std::unique_ptr<PrinterSink> sink = make_printer_sink(std::nullopt, dir.path(), CREWPRINT_PATH);
  sink->write(kSetUp);
  sink->flush();  // nothing printed: no fault yet
  sink->write(kReport);
  try {
    sink->end_job();
    ADD_FAILURE() << "no standard error stop";
  } catch (const FatalStop& stop) {
    EXPECT_EQ(stop.message(), "Device fault (" + dir.path() + "/PRINTOUT, Not a directory)");
  }
  // The file that blocks the folder must survive the failed job unchanged.
  EXPECT_EQ(dir.read("PRINTOUT"), "a file in the way");
}

TEST(PdfPrinterTest, ACrewprintThatCannotBeStartedIsADeviceFaultNamingTheFolder) {
  TempDir dir;
  std::unique_ptr<PrinterSink> sink =
      make_printer_sink(std::nullopt, dir.path(), dir.path() + "/no-crewprint");
  sink->write(kReport);
  try {
    sink->end_job();
    ADD_FAILURE() << "no standard error stop";
  } catch (const FatalStop& stop) {
    EXPECT_EQ(stop.error, "Device fault");
    // The fault names the output folder as its file, and the program that did not start appears
    // only in `where`.
    EXPECT_EQ(stop.file, dir.path() + "/PRINTOUT");
    EXPECT_NE(stop.where.find("no-crewprint"), std::string::npos) << stop.where;
  }
  EXPECT_TRUE(pdfs_in(dir.path() + "/PRINTOUT").empty());
}

TEST(PdfPrinterTest, ACrewprintThatIsALinkToAProgramElsewhereIsNeverStarted) {
  TempDir dir;
  const std::string programs = dir.make_subdir("programs");
  // The link leads to the same crewprint that the other tests run, so the stop comes from its
  // being a link and not from a program that cannot run.
  ASSERT_EQ(::symlink(CREWPRINT_PATH, (programs + "/crewprint").c_str()), 0);
  std::unique_ptr<PrinterSink> sink =
      make_printer_sink(std::nullopt, dir.path(), programs + "/crewprint");
  sink->write(kReport);
  try {
    sink->end_job();
    ADD_FAILURE() << "no standard error stop";
  } catch (const FatalStop& stop) {
    EXPECT_EQ(stop.error, "Path/File access error");
    // The stop names the link itself, not the program it points to.
    EXPECT_EQ(stop.file, programs + "/crewprint");
  }
  EXPECT_TRUE(pdfs_in(dir.path() + "/PRINTOUT").empty());
}

}  // namespace
}  // namespace crew
