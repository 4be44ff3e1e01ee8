/*
 * Draws one page with paint_page() onto a cairo image in memory, scaled from points to pixels, and
 * collects the encoded PNG in a string.
 */
#include "pages/png_image.h"

#include <cmath>

#include "pages/page_painter.h"

namespace crew::pages {

namespace {

// Cairo hands over the PNG in pieces; closure is the string they are added to.
cairo_status_t append(void* closure, const unsigned char* data, unsigned int length) {
  static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
  return CAIRO_STATUS_SUCCESS;
}

}  // namespace

std::optional<std::string> png_image(const Page& page, const Paper& paper, const PrinterFont& font,
                                     int dpi, std::string* problem) {
  const double scale = dpi / 72.0;
  const int width = static_cast<int>(std::lround(paper.width_pt * scale));
  const int height = static_cast<int>(std::lround(paper.height_pt * scale));
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
  cairo_t* cr = cairo_create(surface);
  // A new surface is black, so the paper is painted white before anything is printed.
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_paint(cr);
  cairo_scale(cr, scale, scale);
  paint_page(cr, page, paper, font);
  // A cairo context keeps its first error, so this one check covers the drawing calls above.
  cairo_status_t status = cairo_status(cr);
  cairo_destroy(cr);
  std::string out;
  if (status == CAIRO_STATUS_SUCCESS)
    status = cairo_surface_write_to_png_stream(surface, append, &out);
  cairo_surface_destroy(surface);
  if (status != CAIRO_STATUS_SUCCESS) {
    if (problem)
      *problem = std::string("the page could not be drawn: ") + cairo_status_to_string(status);
    return std::nullopt;
  }
  return out;
}

}  // namespace crew::pages
