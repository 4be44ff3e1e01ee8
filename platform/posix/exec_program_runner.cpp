/*
 * Turns a DOS program name into the path of an executable on the host and starts it in place of
 * the running process. refusal() and find_program() pick the starting folder the same way, walk
 * the name's directories and search the last one. find_program() asks refusal() first, so a
 * refused name gives no path; replace_process() runs the path it is given without checking it.
 */
#include "platform/posix/exec_program_runner.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <vector>

#include "platform/dos_name.h"
#include "platform/posix/host_directory.h"

namespace crew {

namespace {

// stat() follows links, so a link to a program counts. Directories usually carry the execute bit
// too, hence the regular-file test.
bool is_executable_file(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && ::access(path.c_str(), X_OK) == 0;
}

// A bare ".exe" does not count: the name must be longer than 4 characters, so taking the ending
// away leaves something to look up.
bool ends_with_exe(std::string_view name) {
  return name.size() > 4 && same_name_ignoring_case(name.substr(name.size() - 4), ".exe");
}

}  // namespace

std::string executable_directory() {
  std::string buf(PATH_MAX, '\0');
  // readlink() writes no terminating null and returns the length, so the buffer is cut to that
  // many bytes.
  ssize_t n = ::readlink("/proc/self/exe", buf.data(), buf.size());
  if (n <= 0) return {};
  buf.resize(static_cast<std::size_t>(n));
  std::size_t slash = buf.rfind('/');
  if (slash == std::string::npos) return {};
  return slash == 0 ? std::string("/") : buf.substr(0, slash);
}

std::optional<std::string> find_program_in(const std::string& dir, std::string_view name) {
  if (name.empty()) return std::nullopt;
  // The name as written first, then its other form: with ".exe" added, or
  // without the ".exe" it carries.
  std::string other = ends_with_exe(name) ? std::string(name.substr(0, name.size() - 4))
                                          : std::string(name) + ".exe";
  const std::vector<std::string> entries = list_directory(dir);
  // Form outranks case: for "crewset.exe", an executable entry "CREWSET.EXE" is taken before
  // "crewset".
  for (const std::string& candidate : {std::string(name), other}) {
    // Among the entries equal regardless of case, the exact one is tried first.
    std::vector<std::string> matches;
    for (const auto& e : entries) {
      if (e == candidate)
        matches.insert(matches.begin(), e);
      else if (same_name_ignoring_case(e, candidate))
        matches.push_back(e);
    }
    for (const auto& m : matches) {
      std::string path = join_path(dir, m);
      if (is_executable_file(path)) return path;
    }
  }
  return std::nullopt;
}

ExecProgramRunner::ExecProgramRunner(EnvLookup env, std::string program_dir)
    : env_(std::move(env)), program_dir_(std::move(program_dir)) {}

std::optional<std::string> ExecProgramRunner::refusal(std::string_view dos_name) {
  const DosName parsed = parse_dos_name(dos_name);
  const char* where = parsed.drive == 0 ? "the folder of the programs" : "the folder of its drive";
  if (climbs_out(parsed)) return std::string("the name leads outside ") + where;
  std::string dir;
  if (parsed.drive == 0) {
    dir = program_dir_;
  } else if (std::optional<std::string> mapped =
                 env_ ? env_(drive_variable(parsed.drive)) : std::nullopt) {
    dir = *mapped;
  }
  // With no folder or no program name there is nothing to refuse; find_program() gives nullopt for
  // these. The test also keeps end() - 1 below valid.
  if (dir.empty() || parsed.components.empty()) return std::nullopt;
  std::vector<std::string> dirs(parsed.components.begin(), parsed.components.end() - 1);
  std::optional<std::string> reached = walk_directories(dir, dirs);
  if (!reached) return std::nullopt;
  // Both paths are resolved before they are compared, because a link can lead elsewhere though the
  // name holds no "..".
  const std::string base = real_path(dir);
  const std::string real = real_path(*reached);
  if (!base.empty() && !real.empty() && !is_within(real, base)) {
    return std::string("the name leads outside ") + where;
  }
  // The program file itself may be a link to one elsewhere.
  if (std::optional<std::string> file = find_program_in(*reached, parsed.components.back());
      file && leads_outside(*file, dir)) {
    return std::string("the program file is a link that leads outside ") + where;
  }
  return std::nullopt;
}

std::optional<std::string> ExecProgramRunner::find_program(std::string_view dos_name) {
  if (refusal(dos_name)) return std::nullopt;
  DosName parsed = parse_dos_name(dos_name);
  if (parsed.components.empty()) return std::nullopt;
  std::string dir;
  if (parsed.drive == 0) {
    dir = program_dir_;
  } else {
    std::optional<std::string> mapped = env_ ? env_(drive_variable(parsed.drive)) : std::nullopt;
    if (!mapped || mapped->empty()) return std::nullopt;
    dir = *mapped;
  }
  if (dir.empty() || !is_directory(dir)) return std::nullopt;
  std::vector<std::string> dirs(parsed.components.begin(), parsed.components.end() - 1);
  std::optional<std::string> reached = walk_directories(std::move(dir), dirs);
  if (!reached) return std::nullopt;
  return find_program_in(*reached, parsed.components.back());
}

int ExecProgramRunner::replace_process(const std::string& path) {
  // The null ends the list, so the program gets its path as argv[0] and no arguments.
  char* const argv[] = {const_cast<char*>(path.c_str()), nullptr};
  ::execv(path.c_str(), argv);
  return errno;
}

}  // namespace crew
