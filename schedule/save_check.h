#pragma once

#include <string>

#include "platform/files.h"
#include "workplace/problem.h"

namespace crew {

// The stops that the programs would meet loading the workplace with `bytes`
// in place of the named file and do not meet now, each as the check names
// it; empty when the change brings none. Nothing is written.
workplace::Problems new_stops(Files& files, const std::string& dos_name, const std::string& bytes);

}  // namespace crew
