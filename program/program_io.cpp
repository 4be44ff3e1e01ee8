/*
 * Ties the keyboard's waits to the printer through a callback holding `this`, so the object must
 * stay in place.
 */
#include "program/program_io.h"

namespace crew {

ProgramIo::ProgramIo(Renderer& renderer, KeyDevice& keys, PrinterSink& destination)
    : console(renderer), keyboard(keys, console), printer(destination) {
  keyboard.before_each_wait([this] { printer.push(); });
}

}  // namespace crew
