#include "schedule/schedule_state.h"

#include "data/default_file.h"
#include "shell/data_routines.h"

namespace crew {

void ScheduleState::reload() {
  view = load_view(sh.files());
  // What writers cut short left in the workplace goes at the first look at
  // it, in the folders its defaults name, before anything is shown.
  if (!swept_) {
    swept_ = true;
    if (!remove_stale_temporaries(sh.files(), view.crewset.defaults).empty()) {
      view = load_view(sh.files());
    }
  }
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
