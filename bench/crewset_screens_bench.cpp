// CREWSET's screens through the real terminal renderer on a pseudo-terminal,
// at the data model's limits, each frame against its floor:
// - the main menu after a run ("Generate statistics" too), drawn over a
//   blank screen: its colour sequences against the changes of colour along
//   its text, its cursor movements against its runs of changed cells, its
//   bytes against its text;
// - the result listing of a run at the limits, not printed and so shown a
//   page at a time, each page after a key: the bytes of the whole listing,
//   of its first page and of each later one, against the text the pages show
//   afresh (the non-blank cells that differ from the page before), and the
//   renderer's time per page.

#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <vector>

#include "bench/bench_guard.h"
#include "bench/floor_encoder.h"
#include "bench/limits_rig.h"
#include "bench/pty_frames.h"
#include "crewset/main_menu.h"
#include "results/results.h"
#include "shell/escape.h"
#include "tests/support/terminal_model.h"

namespace crew {
namespace {

// A key for every key wait, however many there are.
class AnyKey : public KeyDevice {
 public:
  KeyEvent wait_key() override { return KeyEvent{KeyEvent::Kind::kChar, 'x'}; }
  void discard_pending() override {}
};

void BM_MainMenuPty(benchmark::State& state) {
  PtyTerminal t;
  FrameMeter meter(t.terminal.renderer(), t.pty);
  LimitsRig rig(meter);
  if (!bench_require(state, rig.ok, "CREWSET does not start at the limits")) return;
  rig.run(nullptr);  // "Generate statistics" is offered after a run
  Console& console = rig.fake.console;
  SentFrame menu;
  for (auto _ : state) {
    console.clear();
    console.show();
    meter.restart();
    draw_main_menu(rig.st);
    console.show();
    menu = meter.frames().back();
    state.SetIterationTime(menu.us / 1e6);
  }
  state.counters["sgr_sequences"] = sgr_sequences(menu.bytes);
  state.counters["colour_changes"] = colour_changes(menu.before, menu.after);
  state.counters["cursor_moves"] = cursor_moves(menu.bytes);
  state.counters["changed_runs"] = changed_runs(menu.before, menu.after);
  state.counters["bytes"] = static_cast<double>(menu.bytes.size());
  state.counters["text_bytes"] = static_cast<double>(text_bytes(menu.before, menu.after));
}
BENCHMARK(BM_MainMenuPty)->UseManualTime()->Iterations(20)->Unit(benchmark::kMicrosecond);

void BM_ResultListingPagedPty(benchmark::State& state) {
  PtyTerminal t;
  FrameMeter meter(t.terminal.renderer(), t.pty);
  LimitsRig rig(meter);
  AnyKey keys;
  rig.fake.use(keys);
  if (!bench_require(state, rig.ok, "CREWSET does not start at the limits")) return;
  ProgressScreen progress(rig.sh);
  rig.run(&progress);
  rig.st.run.printanswer = "n";
  // The listing counts the vacancies down as it shows them: each listing
  // starts from the tables of the run.
  const SchedulingTables after_run = rig.st.run.tables;
  std::size_t bytes = 0;
  std::size_t text = 0;
  std::size_t pages = 0;
  std::vector<double> first_bytes;
  std::vector<double> first_us;
  std::vector<double> later_bytes;
  std::vector<double> later_us;
  for (auto _ : state) {
    rig.st.run.tables = after_run;
    progress.draw(rig.st.run.tables.totalopen);
    rig.fake.console.show();  // as the run leaves the screen
    meter.restart();
    const auto start = std::chrono::steady_clock::now();
    result_listing(rig.sh, rig.st.data, rig.st.run);
    state.SetIterationTime(
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start - meter.left_out())
            .count());
    for (std::size_t f = 0; f < meter.frames().size(); ++f) {
      const SentFrame& page = meter.frames()[f];
      bytes += page.bytes.size();
      text += text_bytes(page.before, page.after);
      (f == 0 ? first_bytes : later_bytes).push_back(static_cast<double>(page.bytes.size()));
      (f == 0 ? first_us : later_us).push_back(page.us);
    }
    pages += meter.frames().size();
  }
  const auto listings = static_cast<double>(state.iterations());
  state.counters["pages"] = static_cast<double>(pages) / listings;
  state.counters["bytes_per_listing"] = static_cast<double>(bytes) / listings;
  state.counters["text_bytes"] = static_cast<double>(text) / listings;
  state.counters["bytes_vs_text"] = static_cast<double>(bytes) / static_cast<double>(text);
  state.counters["first_page_bytes"] = median(first_bytes);
  state.counters["first_page_us"] = median(first_us);
  state.counters["later_page_bytes"] = median(later_bytes);
  state.counters["later_page_us"] = median(later_us);
}
BENCHMARK(BM_ResultListingPagedPty)->UseManualTime()->Iterations(2)->Unit(benchmark::kMillisecond);

// The keys of a user who reads each page: a frame interval passes between
// each key wait and its key (left out of the time), so that the first change
// after the key comes on its own, as a user makes it. After `pages` key
// waits the key is "m", which leaves the listing.
class ReadingUser : public KeyDevice {
 public:
  ReadingUser(FrameMeter& meter, int pages) : meter_(meter), pages_(pages) {}
  KeyEvent wait_key() override {
    meter_.let_frame_fall_due();
    return KeyEvent{KeyEvent::Kind::kChar, ++waits_ < pages_ ? 'x' : 'm'};
  }
  void discard_pending() override {}
  void restart() { waits_ = 0; }

 private:
  FrameMeter& meter_;
  int pages_;
  int waits_ = 0;
};

// The result listing of a run at the limits read at a user's pace, its first
// kPagesRead pages, each against its floor (bench/floor_encoder.h: the
// fewest bytes from the page before to the page, per page the cheaper of a
// cell diff and a clear): the bytes of the pages after the first, the
// floor's, their ratio, and the frames that reach the terminal per page. Two
// terminal models follow the renderer's bytes and the floor's; each must
// show every page as the screen has it.
void BM_ResultListingAtUsersPace(benchmark::State& state) {
  constexpr int kPagesRead = 24;
  PtyTerminal t;
  FrameMeter meter(t.terminal.renderer(), t.pty);
  LimitsRig rig(meter);
  ReadingUser user(meter, kPagesRead);
  rig.fake.use(user);
  if (!bench_require(state, rig.ok, "CREWSET does not start at the limits")) return;
  const FrameKeys keys(capabilities_of_terminal(t.pty.terminal_fd()));
  // The terminal as the renderer's bytes leave it, from its first frame on.
  TerminalModel renderer_model;
  for (const SentFrame& f : meter.frames()) renderer_model.feed(f.bytes);
  renderer_model.feed(t.pty.take_output(FrameMeter::kQuietMs));
  meter.restart();
  ProgressScreen progress(rig.sh);
  rig.run(&progress);
  rig.st.run.printanswer = "n";
  const SchedulingTables after_run = rig.st.run.tables;
  std::size_t first_bytes = 0, first_floor = 0, later_bytes = 0, later_floor = 0;
  std::size_t frames = 0, pages = 0;
  for (auto _ : state) {
    rig.st.run.tables = after_run;
    progress.draw(rig.st.run.tables.totalopen);
    rig.fake.console.show();
    for (const SentFrame& f : meter.frames()) renderer_model.feed(f.bytes);
    const Screen before_listing = rig.fake.console.screen();
    {
      const std::vector<std::string> wrong =
          differences(renderer_model, keys.frame_of(before_listing), keys.glyphs());
      if (!bench_require(state, wrong.empty(),
                         "the renderer does not draw the progress screen: " +
                             (wrong.empty() ? std::string() : wrong.front()))) {
        return;
      }
    }
    meter.restart();
    user.restart();
    const auto start = std::chrono::steady_clock::now();
    try {
      result_listing(rig.sh, rig.st.data, rig.st.run);
    } catch (const MenuEscape&) {
      // "m" at the last page read
    }
    state.SetIterationTime(
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start - meter.left_out())
            .count());
    // Each key wait's frame ends a page; the floor starts from the progress
    // screen that the listing follows.
    const std::vector<SentFrame>& sent = meter.frames();
    FloorEncoder floor(keys.capabilities(), keys.glyphs());
    TerminalModel floor_model;
    floor_model.feed(floor.encode(keys.frame_of(before_listing)));
    std::size_t page_bytes = 0;
    int page_frames = 0;
    int page = 0;
    for (std::size_t f = 0; f < sent.size(); ++f) {
      renderer_model.feed(sent[f].bytes);
      page_bytes += sent[f].bytes.size();
      if (!sent[f].bytes.empty()) ++page_frames;
      if (!sent[f].key_wait) continue;
      ++page;
      const Frame shown = keys.frame_of(sent[f].after);
      const std::string floor_bytes = floor.encode(shown);
      floor_model.feed(floor_bytes);
      for (const auto& [who, model] :
           {std::pair{"the renderer", &renderer_model}, std::pair{"the floor", &floor_model}}) {
        const std::vector<std::string> wrong = differences(*model, shown, keys.glyphs());
        if (!bench_require(state, wrong.empty(),
                           std::string(who) + " does not draw page " + std::to_string(page) + ": " +
                               (wrong.empty() ? "" : wrong.front()))) {
          return;
        }
      }
      (page == 1 ? first_bytes : later_bytes) += page_bytes;
      (page == 1 ? first_floor : later_floor) += floor_bytes.size();
      frames += static_cast<std::size_t>(page_frames);
      ++pages;
      page_bytes = 0;
      page_frames = 0;
    }
    meter.restart();
  }
  const auto listings = static_cast<double>(state.iterations());
  state.counters["pages_read"] = static_cast<double>(pages) / listings;
  state.counters["frames_per_page"] = static_cast<double>(frames) / static_cast<double>(pages);
  state.counters["first_page_bytes"] = static_cast<double>(first_bytes) / listings;
  state.counters["first_page_floor"] = static_cast<double>(first_floor) / listings;
  state.counters["later_pages_bytes"] = static_cast<double>(later_bytes) / listings;
  state.counters["later_pages_floor"] = static_cast<double>(later_floor) / listings;
  state.counters["x_floor"] = static_cast<double>(later_bytes) / static_cast<double>(later_floor);
}
BENCHMARK(BM_ResultListingAtUsersPace)
    ->UseManualTime()
    ->Iterations(2)
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace crew
