#include "schedule/check_screen.h"

#include <vector>

#include "schedule/problem_words.h"
#include "widgets/list_screen.h"
#include "widgets/screen_text.h"

namespace crew {

namespace {

constexpr int kListTop = 5;
constexpr int kListRows = 15;
constexpr int kDetailTop = 20;
constexpr int kDetailRows = 4;

// The findings, one a row, the one under the cursor in full below the list;
// with `open`, Enter opens what it names.
class FindingsScreen : public ListScreen {
 public:
  FindingsScreen(Shell& sh, std::string title, std::string heading,
                 const reading::Problems& problems, const std::string& open)
      : ListScreen(sh, kListTop, kListRows, Leaving::kKeepsChanges),
        title_(std::move(title)),
        heading_(std::move(heading)) {
    // The findings name files and values as the data tool does, in UTF-8; the
    // screen shows them in its own character set.
    for (const reading::Problem& p : problems) texts_.push_back(problem_words(p));
    list().resize(static_cast<int>(texts_.size()));
    std::vector<KeyCommand> commands = {cursor_command("move", true)};
    if (!open.empty()) {
      commands.push_back({{Key::enter()}, open, acts([this] {
                            opened_ = true;
                            leave();
                          })});
    }
    set_commands(std::move(commands));
  }

  // Shows the findings until Esc (false) or Enter (true).
  bool show() {
    run();
    return opened_;
  }

 private:
  void draw_content() override {
    sh().box(title_);
    put_text(sh(), 4, 1, heading_, kLastColumn);
    list().draw(sh(), [this](int i) { return " " + texts_[static_cast<std::size_t>(i)]; });
    for (int r = 0; r < kDetailRows; ++r) sh().eb(kDetailTop + r);
    if (!texts_.empty()) {
      put_lines(sh(), kDetailTop, 1, texts_[static_cast<std::size_t>(list().cursor())], kLastColumn,
                kDetailRows);
    }
  }

  std::string title_;
  std::string heading_;
  std::vector<std::string> texts_;
  bool opened_ = false;
};

}  // namespace

void check_screen(ScheduleState& st) {
  const reading::Problems& problems = st.view.findings;
  std::string heading;
  if (problems.empty()) {
    heading = "No problems: the programs load every file and use every value as it reads";
  } else {
    heading = counted(problems.size(), "finding") + ", as crewdata check lists them:";
  }
  FindingsScreen(st.sh, "CHECK OF THE DATA FILES", heading, problems, "").show();
}

bool findings_before_editing(ScheduleState& st, DataFile file, const std::string& start) {
  const std::string name(file_name(file));
  const reading::Problems problems = st.view.findings_of(file);
  return FindingsScreen(st.sh, name + " CANNOT BE LOADED", start, problems, "open the editor")
      .show();
}

}  // namespace crew
