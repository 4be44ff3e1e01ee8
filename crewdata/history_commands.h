#pragma once

#include "crewdata/command_line.h"
#include "crewdata/tool.h"

namespace crew::crewdata {

// The commands on a workplace's history, each on the command line its CommandSyntax
// read (commands.cpp holds the table); each returns the exit status.

// history [WHERE] [--record KEY] [--since DATE] [--format text|csv|json]
int do_history(const CommandLine& line, const Tool& tool);
// verify [DIR] [--head HASH]
int do_verify(const CommandLine& line, const Tool& tool);
// undo ENTRY [WHERE]
int do_undo(const CommandLine& line, const Tool& tool);
// restore --as-of TIME|ENTRY [WHERE] [--yes]
int do_restore(const CommandLine& line, const Tool& tool);

}  // namespace crew::crewdata
