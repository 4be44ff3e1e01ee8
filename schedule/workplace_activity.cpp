#include "schedule/workplace_activity.h"

#include "platform/dos_name.h"
#include "schedule/history_view.h"

namespace crew {

void WorkplaceActivity::update(Files& files, const Defaults& defaults) {
  held_.clear();
  for (DataFile f : kDataFiles) {
    auto holder = lock_holder(files, workplace_file_name(f, defaults));
    if (holder && *holder && !is_this_process(**holder)) {
      held_.push_back({f, **holder, is_stale(**holder)});
    }
  }
  // The histories, each kept on from where it was last read.
  std::vector<Watched> watched;
  for (const std::string& name : history_names(defaults)) {
    Watched w;
    w.data_file = name;
    for (const Watched& old : histories_) {
      if (same_name_ignoring_case(history_folder(old.data_file), history_folder(name))) w = old;
    }
    watched.push_back(std::move(w));
  }
  for (Watched& w : watched) {
    if (!w.damage.empty()) continue;
    History h(files, w.data_file);
    auto read = w.read ? h.read_after(w.mark) : h.read();
    if (!read) continue;  // a history that cannot be read now: the next entry tries again
    w.read = true;
    w.mark = read->end;
    w.damage = read->damage;
  }
  histories_ = std::move(watched);
}

std::string WorkplaceActivity::damage() const {
  for (const Watched& w : histories_) {
    if (!w.damage.empty()) return w.damage;
  }
  return "";
}

}  // namespace crew
