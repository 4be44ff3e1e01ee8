#include "schedule/schedule_state.h"

#include "data/default_file.h"
#include "save/history_record.h"
#include "save/save.h"
#include "schedule/history_view.h"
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
  activity.update(sh.files(), sh.defaults);
}

void ScheduleState::record_outside_changes_once() {
  if (outside_recorded || view.no_data_files) return;
  outside_recorded = true;
  int made = 0;
  for (const std::string& name : history_names(sh.defaults)) {
    // Under the workplace's lock, which a save holds from its check to its
    // replacement: a save half made is not taken for a change made outside.
    auto saving = lock_workplace(sh.files(), name);
    if (!saving) {
      outside_recorded = false;  // another program saves: the next menu entry records them
      return;
    }
    auto recorded = record_outside_changes(sh.files(), name);
    if (!recorded) {
      tell("The history cannot be written (" + recorded.fault().error +
               "): changes made outside the programs are not on record",
           true);
      return;
    }
    made += *recorded;
  }
  if (made > 0) {
    tell(std::to_string(made) + (made == 1 ? " data file was" : " data files were") +
         " changed outside the programs: on record now (h shows it)");
  }
}

}  // namespace crew
