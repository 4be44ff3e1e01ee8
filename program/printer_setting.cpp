#include "program/printer_setting.h"

#include "platform/posix/host_directory.h"
#include "platform/posix/printer_sinks.h"
#include "program/pdf_printer.h"

namespace crew {

std::unique_ptr<PrinterSink> make_printer_sink(const std::optional<std::string>& setting,
                                               const std::string& current_dir) {
  if (!setting || setting->empty()) {
    return std::make_unique<FilePrinterSink>(join_path(current_dir, kDefaultPrinterFile));
  }
  const std::string& s = *setting;
  if (s.front() == '|') return std::make_unique<CommandPrinterSink>(s.substr(1));
  if (is_pdf_printer_setting(s)) return make_pdf_printer_sink(s, current_dir);
  if (s.front() == '/') return std::make_unique<FilePrinterSink>(s);
  return std::make_unique<FilePrinterSink>(join_path(current_dir, s));
}

}  // namespace crew
