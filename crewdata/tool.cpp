/*
 * Turns command arguments into workplace folders and data files, and opens those folders for the
 * commands. where_of tries an argument as a folder first and leaves the rest to file_argument,
 * which goes by the file name alone and does not look whether the file exists.
 */
#include "crewdata/tool.h"

#include <filesystem>
#include <ostream>
#include <system_error>

#include "crewdata/commands.h"
#include "data/default_file.h"
#include "platform/posix/posix_files.h"

namespace crew::crewdata {

int Tool::usage_error(const std::string& message) const {
  err << "crewdata: " << message << "\n"
      << "Try 'crewdata --help'.\n";
  return kExitCannotRead;
}

std::unique_ptr<Files> Tool::files_in(const std::string& dir) const {
  if (files_of) return files_of(dir);
  return std::make_unique<PosixFiles>(dir, process_environment());
}

bool is_directory(const std::string& dir) {
  std::error_code ec;
  // The error code form does not throw for a path that cannot be examined; the answer is then
  // false.
  return std::filesystem::is_directory(dir, ec);
}

std::string absolute(const std::string& dir) {
  std::error_code ec;
  std::filesystem::path p = std::filesystem::absolute(dir, ec);
  return ec ? dir : p.lexically_normal().string();
}

std::optional<FileArgument> file_argument(const std::string& arg, bool backups) {
  const std::filesystem::path p(arg);
  std::optional<DataFile> f = data_file_named(p.filename().string());
  bool backup = false;
  // Backup names are tried only when the name is no data file's own.
  if (!f && backups) {
    f = data_file_of_backup(p.filename().string());
    backup = f.has_value();
  }
  if (!f) return std::nullopt;
  std::string dir = p.parent_path().string();
  // A bare "force.inf" has no parent path, so it means the current folder.
  return FileArgument{dir.empty() ? "." : dir, *f, backup};
}

std::optional<Where> where_of(const std::string& arg) {
  if (is_directory(arg)) return Where{arg, std::nullopt};
  std::optional<FileArgument> f = file_argument(arg);
  if (!f) return std::nullopt;
  return Where{f->dir, f->file};
}

Defaults workplace_defaults(Files& files) {
  const std::string name(file_name(DataFile::kDefaults));
  auto bytes = files.try_read(name);
  if (!bytes || !*bytes) return Defaults{};
  Defaults partial;
  auto read = read_default_file(**bytes, name, &partial);
  // After a fault, the items read before it still count.
  return read ? *read : partial;
}

}  // namespace crew::crewdata
