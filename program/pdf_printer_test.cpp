#include "program/pdf_printer.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>

#include "pages/pdf_readback.h"
#include "platform/fake/fakes.h"
#include "platform/fatal_stop.h"
#include "platform/posix/host_directory.h"
#include "program/printer_setting.h"

namespace crew {
namespace {

using namespace std::string_literals;

const std::string kReport =
    "\x1b@\x1b"
    "0\x1bN\x06"
    "CURRENT JOB LIST\r\n\x0c\x1b@"s;

TEST(PdfPrinterTest, SettingsThatNameAPdfDirectory) {
  for (const char* s : {"pdf:", "pdf:spool", "pdf:/srv/pdf", "pdf-a4:spool"}) {
    EXPECT_TRUE(is_pdf_printer_setting(s)) << s;
  }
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
    double page_height;
  } cases[] = {
      {"pdf:spool", spool, 792},
      {"pdf:" + spool, spool, 792},
      {"pdf-a4:spool", spool, 841.9},
      {"pdf:", dir.path(), 792},
  };
  for (const auto& c : cases) {
    const std::size_t before = list_directory(c.where).size();
    std::unique_ptr<PrinterSink> sink = make_printer_sink(c.setting, dir.path());
    sink->write(kReport);
    sink->end_job();
    std::vector<std::string> pdfs;
    for (const std::string& name : list_directory(c.where)) {
      if (name.ends_with(".pdf")) pdfs.push_back(c.where + "/" + name);
    }
    ASSERT_EQ(list_directory(c.where).size(), before + 1) << c.setting;
    if (!pages::have_poppler()) continue;
    std::sort(pdfs.begin(), pdfs.end());
    const std::string newest = pdfs.back();
    EXPECT_NE(pages::layout_text(newest).find("CURRENT JOB LIST"), std::string::npos) << c.setting;
    EXPECT_NEAR(pages::words(newest).page_height, c.page_height, 0.5) << c.setting;
    ::unlink(newest.c_str());
  }
}

TEST(PdfPrinterTest, AMissingDirectoryStopsTheProgramAtOnce) {
  TempDir dir;
  try {
    make_printer_sink("pdf:missing", dir.path());
    ADD_FAILURE() << "no standard error stop";
  } catch (const FatalStop& stop) {
    EXPECT_EQ(stop.message(),
              "Device fault (" + dir.path() + "/missing, No such file or directory)");
  }
}

}  // namespace
}  // namespace crew
