#pragma once

#include <optional>
#include <string>

#include "pages/page_layout.h"
#include "pages/printer_font.h"

namespace crew::pages {

// One sheet as a PNG image of black print on white paper, `dpi` pixels per
// inch. nullopt, with the reason in `problem`, when the drawing fails.
std::optional<std::string> png_image(const Page& page, const Paper& paper, const PrinterFont& font,
                                     int dpi, std::string* problem);

}  // namespace crew::pages
