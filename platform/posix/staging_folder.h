#pragma once

#include <sys/types.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/held_signals.h"

namespace crew {

// A folder of new files made whole beside the folder they are for (one of
// the family's temporaries, "workplace.crewtmp-Ab12Cd" for "workplace") and
// then put in place all at once, whatever moment the process is cut short
// at:
// - into a folder that is not there, or an empty one: the staging folder is
//   renamed to it, in one step;
// - into a folder that holds other files: the staging folder first gets a
//   journal that names the files, flushed to the disk, and then the files
//   are moved in one by one. A staging folder cut short with its journal is
//   finished by the next look at it (finish_cut_staging): the files it still
//   holds are moved in; one without is simply removed, nothing of it having
//   reached the folder.
// The ending signals are held while a staging folder lives, so that a tool
// is ended by one only once the folder is in place or removed.

// The name of the journal in a staging folder.
inline constexpr const char* kStagingJournal = ".journal";

class StagingFolder {
 public:
  // Makes a new staging folder beside `target` (a host path), for its owner
  // alone until it is put in place. ok() tells whether it was made.
  explicit StagingFolder(std::string target);
  // Removes the staging folder and what it holds unless it was put in place.
  ~StagingFolder();
  StagingFolder(const StagingFolder&) = delete;
  StagingFolder& operator=(const StagingFolder&) = delete;

  bool ok() const { return !path_.empty(); }
  int error() const { return error_; }  // the errno of the failure to make it
  const std::string& path() const { return path_; }

  // Gives the staging folder the group (when given) and then the mode it is
  // to have in place, before its files are made, so that they are made as
  // new files of the workplace (shared_folder.h): 0, or the errno.
  int give(mode_t mode, std::optional<gid_t> group);

  // Renames the staging folder to the target, which is not there or is an
  // empty folder, after giving the staging folder `mode` and `group` (when
  // given) and flushing what it holds: 0, or the errno of the failure
  // (ENOTEMPTY or EEXIST when the target holds something), with nothing
  // changed. The folder that holds the target is flushed afterwards.
  int rename_into_place(mode_t mode, std::optional<gid_t> group);

  // Moves the staging folder's files, `names` in that order, into the
  // existing folder that is the target, under the journal, and removes the
  // staging folder: an empty text when done, else what failed. A file is
  // never moved over one that is there. When a move fails, the files moved
  // are moved back and the target is as it was; only when that too fails
  // does the journal stay, for finish_cut_staging.
  std::string move_into_place(const std::vector<std::string>& names);

 private:
  EndingSignalsHeld held_;  // first: held before the folder is made, released after it is gone
  std::string target_;
  std::string path_;
  int error_ = 0;
  bool placed_ = false;
};

// A staging folder that a process cut short left beside its target: older
// than this program's start (temporary_files.h).
struct CutStaging {
  std::string path;
  bool journal = false;  // its files were being moved in
};

// The stale staging folders of the target (a host path), in the order of
// their names.
std::vector<CutStaging> cut_staging_folders(const std::string& target);

// What finishing a cut staging folder did.
struct FinishedStaging {
  std::vector<std::string> moved;    // the names moved into the target
  std::vector<std::string> dropped;  // names the target held already: its own stay
  std::string problem;               // empty when the staging folder is gone
};

// Finishes a cut staging folder of `target`: with its journal, moves the
// files the journal names that it still holds into the target (never over a
// file there) and removes it; without one, removes it and what it holds.
// REQUIRES: the caller holds what keeps other writers out of the target.
FinishedStaging finish_cut_staging(const CutStaging& cut, const std::string& target);

// Flushes a folder to the disk: 0, or the errno of the failure (a folder
// that cannot be flushed at all, EINVAL, counts as flushed).
int sync_folder(const std::string& folder);

}  // namespace crew
