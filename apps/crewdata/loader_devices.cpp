/*
 * Bundles silent devices with the caller's files; a key wait throws, and a program start returns
 * ENOEXEC instead of replacing the process.
 */
#include "apps/crewdata/loader_devices.h"

#include <cerrno>
#include <stdexcept>

namespace crew::crewdata {

LoaderDevices::LoaderDevices(Files& files)
    : devices_{console_, keyboard_, speaker_, clock_, printer_, files, programs_, memory_} {}

KeyEvent LoaderDevices::NoKeys::wait_key() {
  throw std::logic_error("a data routine waited for a key inside the data tool");
}

int LoaderDevices::NoPrograms::replace_process(const std::string&) { return ENOEXEC; }

}  // namespace crew::crewdata
