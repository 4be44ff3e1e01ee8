#pragma once

// CREWSET started on a workplace at the data model's limits
// (tests/support/limits_workplace.h: 500 employees with 20 job choices, 100
// jobs, 100 tasks, a work force of 255 tasks), on a renderer of the
// benchmark's choice.

#include "assignment/position_count.h"
#include "assignment/progress_screen.h"
#include "crewset/crewset_startup.h"
#include "crewset/crewset_state.h"
#include "crewset/scheduling_run.h"
#include "data/work_force.h"
#include "platform/fake/fakes.h"
#include "shell/data_routines.h"
#include "shell/startup.h"
#include "tests/support/limits_workplace.h"

namespace crew {

struct LimitsRig {
  explicit LimitsRig(Renderer& renderer) {
    fake.use(renderer);
    workplace_at_limits().write_to(dir);
    bind_data_routines(sh, st.data);
    crewset_shell_startup(sh);
    ok = !crewset_startup(st) && !workforce_fit_fault(st.data.workforce, st.data.tasktable) &&
         st.data.emplcount == 500;
    st.run.permfirst = true;  // both priorities: the longest routes
    st.run.shiftfirst = true;
  }

  // One run after the questions: the counting, the progress screen when
  // `progress` is given, and the assignment.
  void run(ProgressScreen* progress) {
    count_positions(st.run.tables, st.data.workforce, st.data.tasktable, st.data.emplcount);
    if (progress) progress->draw(st.run.tables.totalopen);
    assign_employees(st, progress);
  }

  TempDir dir;
  FakeDevices fake{dir.path()};
  Shell sh{fake.devices(), ProgramKind::kCrewset};
  CrewsetState st{sh};
  bool ok = false;  // CREWSET started on the workplace at its limits
};

}  // namespace crew
