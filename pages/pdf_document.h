#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "pages/page_layout.h"
#include "pages/printer_font.h"

namespace crew::pages {

// The sheets drawn as a PDF document, one page per sheet, of the paper's
// size, with `title` as the document's title. nullopt, with the reason in
// `problem`, when the drawing fails (out of memory).
std::optional<std::string> pdf_document(const std::vector<Page>& pages, const Paper& paper,
                                        const PrinterFont& font, std::string_view title,
                                        std::string* problem);

}  // namespace crew::pages
