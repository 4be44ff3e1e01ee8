#include "program/program_io.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/fake/fakes.h"
#include "platform/fake/hooked_keys.h"

namespace crew {
namespace {

// What was printed has reached the printer whenever the program waits for a
// key, though far less than a block was printed; the print job goes on.
TEST(ProgramIo, WhatWasPrintedReachesThePrinterBeforeEveryKeyWait) {
  FakeRenderer renderer;
  FakeKeys keys;
  keys.type("ab");
  HookedKeys waits(keys);
  FakePrinter destination;
  std::vector<std::string> at_each_wait;
  waits.on_key = [&](const KeyEvent&) { at_each_wait.push_back(destination.bytes); };
  ProgramIo io(renderer, waits, destination);
  io.printer.write("JOB LIST\r\n");
  EXPECT_EQ(destination.bytes, "") << "held in a block";
  EXPECT_EQ(io.keyboard.read_key(), 'a');
  io.printer.write("PAGE 2\f");
  EXPECT_EQ(io.keyboard.read_key(), 'b');
  EXPECT_EQ(at_each_wait, (std::vector<std::string>{"JOB LIST\r\n", "JOB LIST\r\nPAGE 2\f"}));
  EXPECT_EQ(destination.jobs_ended, 0);
  EXPECT_EQ(renderer.shows, 2) << "the screen is shown at each wait too";
}

}  // namespace
}  // namespace crew
