/*
 * Writes the sample workplace into a temporary folder, lets a test alter its files, and runs the
 * checks on the result. Nothing is cached: each call goes to the files on disk, so check() sees
 * every edit made before it.
 */
#include "tests/support/test_workplace.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <stdexcept>

#include "checks/check.h"
#include "reading/workplace.h"
#include "sample/sample.h"

namespace crew {

namespace {

// Entry 0 is a filler, so that a field's number is its index.
constexpr std::array<int, 9> kWidths = {0, 20, 6, 5, 8, 14, 4, 3, 20};

}  // namespace

TestWorkplace::TestWorkplace() {
  sample::InitResult r = sample::write_sample(tmp_.path());
  if (!r.written)
    throw std::runtime_error("the sample could not be written: " + listed(r.problems));
}

std::string TestWorkplace::read(const std::string& name) const {
  std::optional<std::string> bytes = tmp_.read(name);
  if (!bytes) throw std::runtime_error(name + " is missing");
  return *bytes;
}

void TestWorkplace::remove(const std::string& name) const {
  std::remove((tmp_.path() + "/" + name).c_str());
}

int TestWorkplace::width(int k) { return kWidths.at(static_cast<std::size_t>(k)); }

void TestWorkplace::set_field(int n, int k, std::string_view value) const {
  // An equal width keeps the file's length, so no later field or record moves.
  if (static_cast<int>(value.size()) != width(k)) throw std::logic_error("wrong field width");
  int offset = 0;
  for (int i = 1; i < k; ++i) offset += width(i);
  std::string file = read("EMPLFILE.INF");
  // Records are 128 bytes with nothing between them: field 3 of record 2 starts at 128 + 20 + 6 =
  // 154.
  file.replace(static_cast<std::size_t>((n - 1) * 128 + offset), value.size(), value);
  write("EMPLFILE.INF", file);
}

Problems TestWorkplace::check(std::map<char, std::string> drives) const {
  FakeFiles files(tmp_.path(), std::move(drives));
  reading::WorkplaceReader reader(files);
  return checks::check_workplace(load_workplace(reader), files);
}

std::string listed(const Problems& problems) {
  std::string out;
  for (const Problem& p : problems) out += "  " + p.text() + "\n";
  return out.empty() ? "  (none)\n" : out;
}

}  // namespace crew
