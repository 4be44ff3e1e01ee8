#include "schedule/check_screen.h"

#include <vector>

#include "schedule/problem_words.h"
#include "widgets/screen_text.h"
#include "widgets/viewer.h"

namespace crew {

namespace {

constexpr int kDetailRows = 3;

// The findings in a viewer, one a line, the one under the cursor in full
// below the list; with `open`, Enter opens what it names. True when it was
// opened.
bool show_findings(Shell& sh, std::string title, std::string heading,
                   const reading::Problems& problems, const std::string& open) {
  ViewerContent c;
  c.title = std::move(title);
  c.heading = {std::move(heading)};
  c.detail_rows = kDetailRows;
  // The findings name files and values as the data tool does, in UTF-8; the
  // screen shows them in its own character set.
  std::vector<std::string> texts;
  for (const reading::Problem& p : problems) texts.push_back(problem_words(p));
  for (const std::string& t : texts) c.lines.push_back({" " + t, 0, "", false});
  c.detail = [texts](std::size_t line) { return texts.at(line); };
  bool opened = false;
  if (!open.empty()) {
    c.commands.push_back(
        {{Key::enter()}, open, [&opened](std::size_t) { return opened = true; }, true});
  }
  Viewer(sh, std::move(c), ListScreen::Leaving::kKeepsChanges).show();
  return opened;
}

}  // namespace

void check_screen(ScheduleState& st) {
  const reading::Problems& problems = st.view.findings;
  std::string heading;
  if (problems.empty()) {
    heading = "No problems: the programs load every file and use every value as it reads";
  } else {
    heading = counted(problems.size(), "finding") + ", as crewdata check lists them:";
  }
  show_findings(st.sh, "CHECK OF THE DATA FILES", heading, problems, "");
}

bool findings_before_editing(ScheduleState& st, DataFile file, const std::string& start) {
  const std::string name(file_name(file));
  const reading::Problems problems = st.view.findings_of(file);
  return show_findings(st.sh, name + " CANNOT BE LOADED", start, problems, "edit");
}

}  // namespace crew
