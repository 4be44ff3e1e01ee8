#pragma once

#include "platform/clock.h"
#include "platform/console.h"
#include "platform/files.h"
#include "platform/keyboard.h"
#include "platform/memory_info.h"
#include "platform/printer_sink.h"
#include "platform/program_runner.h"
#include "platform/speaker.h"

namespace crew {

// The devices a program runs on, built once in main() (or by a test) and
// handed down.
struct Devices {
  Console& console;
  Keyboard& keyboard;
  Speaker& speaker;
  Clock& clock;
  PrinterSink& printer;
  Files& files;
  ProgramRunner& programs;
  MemoryInfo& memory;
};

}  // namespace crew
