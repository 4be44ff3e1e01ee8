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
#include "bench/limits_rig.h"
#include "bench/pty_frames.h"
#include "crewset/main_menu.h"
#include "results/results.h"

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

}  // namespace
}  // namespace crew
