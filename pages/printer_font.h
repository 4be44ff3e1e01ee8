#pragma once

#include <cairo.h>

#include <memory>
#include <string>

namespace crew::pages {

// The typeface of the printed characters: a monospaced font that has a glyph
// for every printable character of the PC character set (code page 437: box
// drawing, accented letters, ±, ...), found through fontconfig. DejaVu Sans
// Mono (Debian: fonts-dejavu-core) is preferred; any other monospaced outline
// font with all the characters will do. Emphasized print uses the family's
// bold face, or the regular face made bold when the family has none.
class PrinterFont {
 public:
  // The installed font; nullptr, with the reason in `problem`, when no
  // installed font has all the characters.
  static std::unique_ptr<PrinterFont> find(std::string* problem);

  ~PrinterFont();
  PrinterFont(const PrinterFont&) = delete;
  PrinterFont& operator=(const PrinterFont&) = delete;

  cairo_font_face_t* face(bool emphasized) const { return emphasized ? bold_ : regular_; }
  // The advance of one character, for a font size of 1.
  double advance() const { return advance_; }
  // "DejaVu Sans Mono", for messages.
  const std::string& family() const { return family_; }

 private:
  PrinterFont() = default;

  cairo_font_face_t* regular_ = nullptr;
  cairo_font_face_t* bold_ = nullptr;
  double advance_ = 0.6;
  std::string family_;
};

// What to tell a user who has no font that will do.
inline constexpr const char* kNoFontAdvice =
    "no monospaced font with all the characters of the PC character set is installed; "
    "install DejaVu Sans Mono (Debian package fonts-dejavu-core)";

}  // namespace crew::pages
