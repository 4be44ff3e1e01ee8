#include "pages/pdf_document.h"

#include <cairo-pdf.h>

#include "pages/page_painter.h"

namespace crew::pages {

namespace {

cairo_status_t append(void* closure, const unsigned char* data, unsigned int length) {
  static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
  return CAIRO_STATUS_SUCCESS;
}

}  // namespace

std::optional<std::string> pdf_document(const std::vector<Page>& pages, const Paper& paper,
                                        const PrinterFont& font, std::string_view title,
                                        std::string* problem) {
  std::string out;
  cairo_surface_t* surface =
      cairo_pdf_surface_create_for_stream(append, &out, paper.width_pt, paper.height_pt);
  const std::string title_text(title);
  cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_TITLE, title_text.c_str());
  cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_CREATOR, "crewprint");
  cairo_t* cr = cairo_create(surface);
  for (const Page& page : pages) {
    paint_page(cr, page, paper, font);
    cairo_show_page(cr);
  }
  cairo_status_t status = cairo_status(cr);
  cairo_destroy(cr);
  cairo_surface_finish(surface);
  if (status == CAIRO_STATUS_SUCCESS) status = cairo_surface_status(surface);
  cairo_surface_destroy(surface);
  if (status != CAIRO_STATUS_SUCCESS) {
    if (problem)
      *problem = std::string("the PDF could not be drawn: ") + cairo_status_to_string(status);
    return std::nullopt;
  }
  return out;
}

}  // namespace crew::pages
