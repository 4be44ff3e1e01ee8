#include "schedule/schedule_state.h"

#include "data/default_file.h"

namespace crew {

void ScheduleState::reload() {
  view = load_view(sh.files());
  bool usable = view.crewset.defaults_read;
  for (const reading::LoadStop& s : view.crewset.stops) {
    if (s.step == LoadStep::kDefaults) usable = false;
  }
  auto colours =
      usable ? colour_values(view.crewset.defaults, "DEFAULT.INF") : DataResult<Colours>(Colours{});
  if (usable && colours) {
    sh.defaults = view.crewset.defaults;
    sh.fgcolor = colours->fgcolor;
    sh.bgcolor = colours->bgcolor;
    sh.hicolor = colours->hicolor;
  } else {
    sh.defaults = Defaults{};
    sh.fgcolor = 7;
    sh.bgcolor = 0;
    sh.hicolor = 7;
  }
  sh.apply_colors();
}

}  // namespace crew
