#pragma once

// Text in which some pieces name an employee or refer to a job's placements:
// the plain-text reports write it as it reads, the page links each employee
// named to their own section and each job referred to to its table.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace crew::explain {

struct TextPiece {
  std::string text;         // code page 437
  std::int16_t record = 0;  // the employee the piece names, or 0
  std::int16_t job = 0;     // the job whose placements the piece refers to, or 0
  bool plain() const { return record == 0 && job == 0; }
};

class LinkedText {
 public:
  LinkedText() = default;
  explicit LinkedText(std::string_view text) { *this += text; }

  // The text naming the employee of record `record`.
  static LinkedText person(std::string_view text, std::int16_t record);
  // The text referring to the placements of job `job`.
  static LinkedText job_table(std::string_view text, std::int16_t job);

  LinkedText& operator+=(std::string_view text);
  LinkedText& operator+=(const LinkedText& more);

  // The text as it reads.
  std::string plain() const;
  // The pieces, neighbouring plain ones joined.
  const std::vector<TextPiece>& pieces() const { return pieces_; }
  bool empty() const { return pieces_.empty(); }

 private:
  std::vector<TextPiece> pieces_;
};

LinkedText operator+(LinkedText a, std::string_view b);
LinkedText operator+(std::string_view a, const LinkedText& b);
LinkedText operator+(LinkedText a, const LinkedText& b);

}  // namespace crew::explain
