#include "pages/pdf_document.h"

#include <cairo-pdf.h>

#include "pages/page_painter.h"

namespace crew::pages {

namespace {

cairo_status_t append(void* closure, const unsigned char* data, unsigned int length) {
  static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
  return CAIRO_STATUS_SUCCESS;
}

// cairo gives every page a transparency group, though nothing on our pages
// is transparent. Printing systems that turn PDF into PostScript with
// Ghostscript (CUPS does, for PostScript printers and for cups-pdf) flatten
// such a group into a picture, and the text is no longer text. The group is
// blanked out where cairo wrote it, byte for byte, so that every offset of
// the file stays as it is.
void drop_page_groups(std::string& pdf) {
  static constexpr std::string_view kPageGroup =
      "   /Group <<\n"
      "      /Type /Group\n"
      "      /S /Transparency\n"
      "      /I true\n"
      "      /CS /DeviceRGB\n"
      "   >>\n";
  for (std::size_t at = 0; (at = pdf.find(kPageGroup, at)) != std::string::npos;) {
    for (std::size_t i = at; i < at + kPageGroup.size(); ++i) {
      if (pdf[i] != '\n') pdf[i] = ' ';
    }
    at += kPageGroup.size();
  }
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
  drop_page_groups(out);
  return out;
}

}  // namespace crew::pages
