/*
 * Runs a PDF printer sink on a temporary spool folder with a settable clock and checks the names,
 * number and content of the files it leaves. Printer bytes go in through write(), and a file can
 * appear only once end_job() or flush() closes the job. Failures surface as FatalStop exceptions,
 * thrown by the constructor for a bad folder or a missing font and by end_job() for a failed
 * write.
 */
#include "pages/pdf_job_sink.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <string>

#include "pages/pdf_readback.h"
#include "platform/fake/fakes.h"
#include "platform/fake/file_size_limit.h"
#include "platform/fatal_stop.h"
#include "platform/posix/host_directory.h"
#include "tests/support/required_tool.h"

namespace crew::pages {
namespace {

using namespace std::string_literals;

// The literal is split because a hex escape takes every hex digit that follows: written together,
// ESC and "0" would be read as the single escape \x1b0.
const std::string kSetup =
    "\x1b@\x1b"
    "0\x1bN\x06"s;
const std::string kEnd = "\x0c\x1b@"s;

class PdfJobSinkTest : public ::testing::Test {
 protected:
  void SetUp() override { spool_ = dir_.make_subdir("spool"); }

  // The clock is read when a job's file is written, not here, so a test may move it between jobs.
  // The sink refers to this fixture and must not outlive it.
  std::unique_ptr<PdfJobSink> make_sink() {
    return std::make_unique<PdfJobSink>(spool_, [this] { return clock_.now(); });
  }

  TempDir dir_;
  std::string spool_;
  FakeClock clock_;
};

TEST_F(PdfJobSinkTest, EachJobIsAFileOfItsOwnNamedByTimeAndNumber) {
  clock_.set({1987, 3, 7, 14, 25, 1});
  auto sink = make_sink();
  sink->write(kSetup + "FIRST REPORT\r\n" + kEnd);
  sink->end_job();
  sink->write(kSetup + "SECOND REPORT\r\n" + kEnd);
  sink->end_job();
  clock_.set({1987, 3, 7, 14, 30, 0});
  // No form feed ends this job; flush() must still write the unfinished sheet.
  sink->write(kSetup + "THIRD\r\n");
  sink->flush();
  // The number belongs to the sink, not to the second: it goes on to 003 although the time has
  // changed.
  const std::vector<std::string> expected = {spool_ + "/19870307-142501-001.pdf",
                                             spool_ + "/19870307-142501-002.pdf",
                                             spool_ + "/19870307-143000-003.pdf"};
  EXPECT_EQ(sink->files(), expected);
  EXPECT_EQ(list_directory(spool_).size(), 3u);
  struct stat st {};
  ASSERT_EQ(::stat(expected[0].c_str(), &st), 0);
  // The umask can only be read by setting it, so it is put back at once. With a umask of 022 the
  // expected mode is 0644.
  const mode_t mask = ::umask(0);
  ::umask(mask);
  EXPECT_EQ(st.st_mode & 0777, 0666 & ~mask) << "the mode of any new file";
  CREW_REQUIRE_TOOL(have_poppler(), "pdftotext", "poppler-utils");
  EXPECT_NE(layout_text(expected[0]).find("FIRST REPORT"), std::string::npos);
  EXPECT_EQ(layout_text(expected[0]).find("SECOND"), std::string::npos);
  EXPECT_NE(layout_text(expected[1]).find("SECOND REPORT"), std::string::npos);
  EXPECT_NE(layout_text(expected[2]).find("THIRD"), std::string::npos);
  // The form feed in kEnd moves to a fresh sheet, which must not come out as a blank second page.
  EXPECT_EQ(words(expected[1]).pages, 1);
}

TEST_F(PdfJobSinkTest, AJobWithNothingPrintedWritesNoFile) {
  auto sink = make_sink();
  sink->write(kSetup);  // CREWLIST's "q": the set-up codes and nothing more
  sink->end_job();
  sink->flush();
  sink->flush();
  EXPECT_TRUE(sink->files().empty());
  EXPECT_TRUE(list_directory(spool_).empty());
}

TEST_F(PdfJobSinkTest, ATakenNameIsNeverOverwritten) {
  clock_.set({1987, 3, 7, 14, 25, 1});
  // Occupies the first name the sink will try, so that it has to go on to 002.
  dir_.write("spool/19870307-142501-001.pdf", "someone else's");
  auto sink = make_sink();
  sink->write("REPORT\r\n");
  sink->end_job();
  EXPECT_EQ(dir_.read("spool/19870307-142501-001.pdf"), "someone else's");
  ASSERT_EQ(sink->files().size(), 1u);
  EXPECT_EQ(sink->files()[0], spool_ + "/19870307-142501-002.pdf");
}

TEST_F(PdfJobSinkTest, UnknownPrinterCommandsAreNoticedOnce) {
  auto sink = make_sink();
  sink->write("A\x1bzB\x1bzC\r\n");
  sink->end_job();
  ASSERT_EQ(sink->notices().size(), 1u);
  EXPECT_NE(sink->notices()[0].find("ESC z"), std::string::npos);
}

TEST_F(PdfJobSinkTest, ADirectoryThatCannotTakeFilesStopsAtOnce) {
  dir_.write("plain-file", "x");
  static const struct {
    const char* dir;
    // The missing folder fails at stat(); the plain file passes it and fails the directory check
    // after it.
    const char* reason;
  } cases[] = {{"missing", "No such file or directory"}, {"plain-file", "Not a directory"}};
  for (const auto& c : cases) {
    const std::string path = dir_.path() + "/" + c.dir;
    try {
      PdfJobSink sink(path, [this] { return clock_.now(); });
      ADD_FAILURE() << c.dir << ": no standard error stop";
    } catch (const FatalStop& stop) {
      EXPECT_EQ(stop.error, "Device fault") << c.dir;
      EXPECT_EQ(stop.file, path) << c.dir;
      EXPECT_EQ(stop.where, c.reason) << c.dir;
    }
  }
}

TEST_F(PdfJobSinkTest, AFailedWriteStopsAndLeavesNoPartialFile) {
  auto sink = make_sink();
  sink->write("REPORT\r\n");
  try {
    // Any PDF is longer than 100 bytes, so the write fails partway through the temporary file.
    FileSizeLimit limit(100);
    sink->end_job();
    ADD_FAILURE() << "no standard error stop";
  } catch (const FatalStop& stop) {
    // A file-size limit is a full disk, which a printer names so.
    EXPECT_EQ(stop.error, "Out of paper");
    EXPECT_NE(stop.file.find(spool_ + "/"), std::string::npos) << stop.file;
    EXPECT_EQ(stop.where, "File too large");
  }
  EXPECT_TRUE(list_directory(spool_).empty());
}

TEST_F(PdfJobSinkTest, WithoutAFontTheSinkStopsAtOnce) {
  dir_.write("empty-fonts.conf", "<?xml version=\"1.0\"?><fontconfig></fontconfig>");
  const char* old = std::getenv("FONTCONFIG_FILE");
  // Copied before setenv(), which may invalidate the pointer from getenv(). Afterwards the pointer
  // serves only to tell an unset variable from an empty one.
  const std::string saved = old ? old : "";
  ::setenv("FONTCONFIG_FILE", (dir_.path() + "/empty-fonts.conf").c_str(), 1);
  try {
    PdfJobSink sink(spool_, [this] { return clock_.now(); });
    ADD_FAILURE() << "no standard error stop";
  } catch (const FatalStop& stop) {
    EXPECT_EQ(stop.error, "Device fault");
    EXPECT_NE(stop.where.find("fonts-dejavu-core"), std::string::npos) << stop.message();
  }
  if (old) {
    ::setenv("FONTCONFIG_FILE", saved.c_str(), 1);
  } else {
    ::unsetenv("FONTCONFIG_FILE");
  }
}

}  // namespace
}  // namespace crew::pages
