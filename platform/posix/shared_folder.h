#pragma once

#include <sys/types.h>

#include <string>

namespace crew {

// What a new file or folder of a workplace is given, so that a workplace
// shared by a group stays shared whoever makes the next file in it: not the
// creator's umask alone (a supervisor with umask 077 would otherwise make
// files and a PRINTOUT folder that nobody else can use), but the folder's
// group and the permissions of the data files already there.

// The permissions of a new file in the folder `folder`: those of the data
// files (*.INF, in any letter case) already there, the first of them by
// name, or else in `workplace` when given (the workplace of a folder of its
// own, such as PRINTOUT); where there are none, 0666 less the umask,
// widened by what the folder grants its group and others (read, and write),
// so that a new file is open to whoever can work in the folder.
mode_t new_file_mode(const std::string& folder, const std::string& workplace = {});

// Gives the new file open as `fd` the group `group` (when it is not the
// file's already; a user outside that group keeps his own, which is no
// failure) and then `mode`: 0, or the errno of the failure to give the mode.
int give_group_and_mode(int fd, gid_t group, mode_t mode);

// The group of the folder at `path`; the process's own when it cannot be
// told.
gid_t group_of_folder(const std::string& path);

// Makes the folder `path` unless it is there, with the permissions and the
// group of the folder that holds it: 0, or the errno of the failure.
int make_shared_folder(const std::string& path);

}  // namespace crew
