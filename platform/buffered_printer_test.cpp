#include "platform/buffered_printer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/fatal_stop.h"

namespace crew {
namespace {

// The real printer as the buffer sees it: every call, in order.
struct RecordingSink : PrinterSink {
  void write(std::string_view bytes) override {
    // Fails before anything is recorded, so a refused write leaves no trace in calls or received.
    if (fail) fatal_stop("Out of paper", "LPT1");
    calls.push_back("write " + std::to_string(bytes.size()));
    received.append(bytes);
  }
  void end_job() override { calls.push_back("end job"); }
  void flush() override { calls.push_back("flush"); }
  std::string destination() const override { return "LPT1"; }
  std::vector<std::string> calls;
  std::string received;
  bool fail = false;
};

TEST(BufferedPrinter, ManyShortWritesReachThePrinterInBlocks) {
  RecordingSink sink;
  BufferedPrinter printer(sink);
  std::string sent;
  for (int line = 0; line < 1000; ++line) {
    const std::string text = "EMPLOYEE " + std::to_string(line);
    printer.write(text);
    printer.write("\r\n");
    sent += text + "\r\n";
  }
  // Each block goes on as soon as it is full, whole: less than one is held
  // before the job ends.
  ASSERT_GT(sent.size(), 3 * BufferedPrinter::kBlock);
  EXPECT_GT(sink.received.size() + BufferedPrinter::kBlock, sent.size());
  for (const std::string& call : sink.calls) {
    EXPECT_GE(std::stoul(call.substr(call.find(' ') + 1)), BufferedPrinter::kBlock) << call;
  }
  printer.end_job();
  EXPECT_EQ(sink.received, sent);
  EXPECT_LE(sink.calls.size() - 1, sent.size() / BufferedPrinter::kBlock + 1);
  EXPECT_EQ(sink.calls.back(), "end job");
  EXPECT_EQ(printer.destination(), "LPT1");
}

TEST(BufferedPrinter, NothingStaysBehindAtTheEndOfAJobAKeyWaitOrAFlush) {
  RecordingSink sink;
  BufferedPrinter printer(sink);
  printer.write("page 1\f");
  EXPECT_TRUE(sink.calls.empty()) << "held until it is needed";
  printer.push();  // the keyboard's, before a key wait
  EXPECT_EQ(sink.calls, (std::vector<std::string>{"write 7"})) << "the job goes on";
  printer.write("page 2\f");
  printer.end_job();
  printer.write("\x1b@");
  printer.flush();  // before a hand-off, at the end, at the standard error stop
  printer.push();
  EXPECT_EQ(sink.calls,
            (std::vector<std::string>{"write 7", "write 7", "end job", "write 2", "flush"}));
  EXPECT_EQ(sink.received, "page 1\fpage 2\f\x1b@");
}

TEST(BufferedPrinter, BytesThatFailedAreNotSentAgain) {
  RecordingSink sink;
  BufferedPrinter printer(sink);
  printer.write("lost");
  sink.fail = true;
  EXPECT_THROW(printer.push(), FatalStop);
  sink.fail = false;
  // The held bytes were dropped when push() failed, so the flush reaches the printer without a
  // write before it.
  printer.flush();
  EXPECT_EQ(sink.received, "");
  EXPECT_EQ(sink.calls, std::vector<std::string>{"flush"});
}

}  // namespace
}  // namespace crew
