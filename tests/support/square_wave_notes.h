#pragma once

// The notes that square-wave samples hold, measured as the tests of the
// speaker check them: the frequency from the zero crossings, the lengths from
// the samples. Header only, for the sound device's tests and the end-to-end
// test that reads what a program played.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <vector>

namespace crew {

struct MeasuredNote {
  double hz = 0;              // from the zero crossings inside the note
  double sound_seconds = 0;   // the sounding samples
  double silent_seconds = 0;  // the zeros that follow them
};

// Splits `samples` (at `rate` a second) into notes. A note is a run of
// half-waves (samples of one sign) of about one length. Two half-waves in a
// row of about one other length start the next note (a new frequency); so
// does a half-wave after zeros. A single odd half-wave (the part of a wave
// where a tone is cut off, or where one tone runs into the next) stays with
// the note before it. Zeros after a note are its silence; zeros before the
// first note are skipped. Notes of fewer than `fewest_half_waves` are left
// out.
inline std::vector<MeasuredNote> measure_notes(std::span<const std::int16_t> samples, int rate,
                                               std::size_t fewest_half_waves = 8) {
  struct Run {
    int sign;
    std::size_t start, length;
  };
  std::vector<Run> runs;
  for (std::size_t i = 0; i < samples.size(); ++i) {
    int sign = samples[i] > 0 ? 1 : samples[i] < 0 ? -1 : 0;
    if (!runs.empty() && runs.back().sign == sign) {
      ++runs.back().length;
    } else {
      runs.push_back({sign, i, 1});
    }
  }
  auto alike = [](std::size_t a, std::size_t b) {
    const std::size_t apart = a > b ? a - b : b - a;
    return apart <= 2 || apart * 8 <= std::max(a, b);
  };

  struct Open {
    std::vector<Run> half_waves;
    std::size_t silent = 0;
  };
  std::vector<MeasuredNote> notes;
  auto close = [&](const Open& open) {
    if (open.half_waves.size() < fewest_half_waves) return;
    const Run& first = open.half_waves.front();
    const Run& last = open.half_waves.back();
    MeasuredNote note;
    note.sound_seconds = static_cast<double>(last.start + last.length - first.start) / rate;
    note.silent_seconds = static_cast<double>(open.silent) / rate;
    // From the first crossing (the end of the first half-wave) to the last
    // (the start of the last): whole half-waves only.
    const double between = static_cast<double>(last.start - (first.start + first.length));
    note.hz = static_cast<double>(open.half_waves.size() - 2) / 2 / (between / rate);
    notes.push_back(note);
  };

  Open open;
  std::size_t usual = 0;  // the length of the note's half-waves
  for (std::size_t i = 0; i < runs.size(); ++i) {
    const Run& run = runs[i];
    if (run.sign == 0) {
      if (!open.half_waves.empty()) open.silent += run.length;
      continue;
    }
    if (!open.half_waves.empty()) {
      const bool starts_anew =
          open.silent > 0 || (!alike(run.length, usual) && i + 1 < runs.size() &&
                              runs[i + 1].sign != 0 && alike(runs[i + 1].length, run.length));
      if (starts_anew) {
        close(open);
        open = Open{};
      } else if (!alike(run.length, usual)) {
        open.half_waves.push_back(run);  // odd: kept, but not the usual length
        continue;
      }
    }
    open.half_waves.push_back(run);
    usual = run.length;
  }
  if (!open.half_waves.empty()) close(open);
  return notes;
}

}  // namespace crew
