#pragma once

#include "platform/buffered_printer.h"
#include "platform/console.h"
#include "platform/key_device.h"
#include "platform/keyboard.h"
#include "platform/printer_sink.h"

namespace crew {

// The console, the keyboard and the printer of a screen program, over its
// terminal's renderer and keys and the printer that CREW_PRINTER names. The
// printer holds what is printed in blocks and hands it on before every key
// wait, so that a report's pages reach the printer as soon as the program
// waits for the user.
struct ProgramIo {
  ProgramIo(Renderer& renderer, KeyDevice& keys, PrinterSink& destination);
  ProgramIo(const ProgramIo&) = delete;
  ProgramIo& operator=(const ProgramIo&) = delete;

  Console console;
  Keyboard keyboard;
  BufferedPrinter printer;
};

}  // namespace crew
