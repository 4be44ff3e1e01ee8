#include "history/author.h"

#include <pwd.h>
#include <unistd.h>

#include <array>
#include <cstdlib>
#include <optional>

#include "platform/version.h"

namespace crew {

namespace {

// The program that set_author_program named, kept until the author is first
// needed: the account's entry is looked up only then, off a program's start.
std::string& program_named() {
  static std::string program = "crew";
  return program;
}

Author from_the_system() {
  Author a;
  if (const passwd* pw = ::getpwuid(::geteuid())) {
    a.login = pw->pw_name ? pw->pw_name : "";
    // The full name is the first part of the comment field.
    std::string gecos = pw->pw_gecos ? pw->pw_gecos : "";
    a.name = gecos.substr(0, gecos.find(','));
  }
  if (a.login.empty()) {
    for (const char* var : {"LOGNAME", "USER"}) {
      if (const char* v = std::getenv(var); v && *v) {
        a.login = v;
        break;
      }
    }
  }
  if (a.login.empty()) a.login = "uid " + std::to_string(::geteuid());
  std::array<char, 256> host{};
  if (::gethostname(host.data(), host.size() - 1) == 0) a.host = host.data();
  a.program = program_named();
  a.version = crew_version();
  return a;
}

std::optional<Author>& author() {
  static std::optional<Author> a;
  return a;
}

}  // namespace

const Author& this_author() {
  if (!author()) author() = from_the_system();
  return *author();
}

void set_author_program(std::string program) {
  if (author()) author()->program = program;
  program_named() = std::move(program);
}

void set_author(Author a) { author() = std::move(a); }

}  // namespace crew
