/*
 * Keeps text as a list of pieces in which plain text is merged and linked text stands apart. Both
 * += forms see to it that neighbouring plain pieces become one, and the + operators work on their
 * own copy through +=, so they keep that rule too.
 */
#include "explain/linked_text.h"

namespace crew::explain {

LinkedText LinkedText::person(std::string_view text, std::int16_t record) {
  LinkedText t;
  if (!text.empty()) t.pieces_.push_back({std::string(text), record});
  return t;
}

LinkedText LinkedText::job_table(std::string_view text, std::int16_t job) {
  LinkedText t;
  if (!text.empty()) t.pieces_.push_back({std::string(text), 0, job});
  return t;
}

LinkedText& LinkedText::operator+=(std::string_view text) {
  if (text.empty()) return *this;
  if (!pieces_.empty() && pieces_.back().plain()) {
    pieces_.back().text += text;
  } else {
    pieces_.push_back({std::string(text), 0});
  }
  return *this;
}

LinkedText& LinkedText::operator+=(const LinkedText& more) {
  for (const TextPiece& p : more.pieces_) {
    // Only the first plain piece can meet a plain tail: "a" plus "b" gives the single piece "ab".
    // Linked pieces are copied whole, even when two in a row name the same record.
    if (p.plain()) {
      *this += p.text;
    } else {
      pieces_.push_back(p);
    }
  }
  return *this;
}

std::string LinkedText::plain() const {
  std::string out;
  for (const TextPiece& p : pieces_) out += p.text;
  return out;
}

LinkedText operator+(LinkedText a, std::string_view b) {
  a += b;
  return a;
}

LinkedText operator+(std::string_view a, const LinkedText& b) {
  LinkedText t(a);
  t += b;
  return t;
}

LinkedText operator+(LinkedText a, const LinkedText& b) {
  a += b;
  return a;
}

}  // namespace crew::explain
