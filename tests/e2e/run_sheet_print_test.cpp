// crewrun's run sheet printed as the programs print it, by the real tools: no
// CREW_PRINTER, so the sheet becomes a PDF file in PRINTOUT, drawn by
// crewprint, and read back as a reader of the paper sees it (pdftotext
// -layout, which sets words of neighbouring lines in common columns).

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>

#include "pages/pdf_readback.h"
#include "platform/fake/fakes.h"
#include "tests/support/required_tool.h"
#include "tests/support/run_command.h"

namespace crew {
namespace {

TEST(RunSheetPrinted, ItsSentencesReadAsWrittenOnThePaper) {
  CREW_REQUIRE_TOOL(pages::have_poppler(), "pdftotext", "poppler-utils");
  TempDir dir;
  const std::string shop = dir.path() + "/shop";
  ASSERT_EQ(run_command({CREW_CREWDATA_PROGRAM, "init", shop}).status, 0);
  // The sample without its two records that the lists pass over: the
  // sentence on the employees is one line, right above the list.
  const std::string csv = dir.path() + "/employees.csv";
  ASSERT_EQ(
      run_command({CREW_CREWDATA_PROGRAM, "export", shop + "/EMPLFILE.INF", "--to", csv}).status,
      0);
  std::optional<std::string> rows = dir.read("employees.csv");
  ASSERT_TRUE(rows);
  std::string kept;
  for (std::size_t at = 0; at < rows->size();) {
    const std::size_t end = std::min(rows->find('\n', at), rows->size() - 1) + 1;
    const std::string row = rows->substr(at, end - at);
    if (row.find("zzzzz") == std::string::npos) kept += row;
    at = end;
  }
  dir.write("employees.csv", kept);
  const CommandResult imported =
      run_command({CREW_CREWDATA_PROGRAM, "import", shop + "/EMPLFILE.INF", "--from", csv});
  ASSERT_EQ(imported.status, 0) << imported.output;
  const CommandResult printed =
      run_command({"env", "-u", "CREW_PRINTER", "-C", shop, CREW_CREWRUN_PROGRAM,
                   "--permanent-first", "y", "--shift-first", "n", "--sheet", "--print"});
  ASSERT_EQ(printed.status, 0) << printed.output;
  std::vector<std::string> pdfs;
  for (const auto& entry : std::filesystem::directory_iterator(shop + "/PRINTOUT")) {
    pdfs.push_back(entry.path().string());
  }
  ASSERT_EQ(pdfs.size(), 1u);
  EXPECT_NE(printed.output.find("The run sheet went to the printer: "), std::string::npos)
      << printed.output;
  const std::string text = pages::layout_text(pdfs.front());
  EXPECT_NE(text.find("Employees: 78 in seniority order, 78 examined, 60 placed, 18 without "
                      "work.\n"),
            std::string::npos)
      << text;
  EXPECT_NE(text.find("Employees without work"), std::string::npos) << text;
}

}  // namespace
}  // namespace crew
