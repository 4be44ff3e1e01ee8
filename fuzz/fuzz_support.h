#pragma once

// What every fuzz target shares: the rule that a reader of a data file gives
// either its table or a fault that names its error, and a way to end a run as
// a fault the fuzzer reports. Any other way out (a crash, a sanitizer report,
// an exception) is a fault too.

#include <cstdlib>
#include <optional>

#include "data/data_fault.h"
#include "data/item_writer.h"

namespace crew::fuzz {

// Ends the run as a fault the fuzzer reports when `ok` is false.
inline void require(bool ok) {
  if (!ok) std::abort();
}

// True when the reader gave its table; a fault must name its error and file.
template <typename T>
bool loads(const DataResult<T>& result) {
  if (result) return true;
  require(!result.fault().error.empty() && !result.fault().file.empty());
  return false;
}

// The same for a check that gives a fault or nothing.
inline bool passes(const std::optional<DataFault>& fault) {
  if (!fault) return true;
  require(!fault->error.empty());
  return false;
}

// True when every text can be written as a text item that reads back as it is.
template <typename... Texts>
bool writable(const Texts&... texts) {
  return (!item_text_fault(texts) && ...);
}

inline constexpr LoaderForm kForms[] = {LoaderForm::kCrewset, LoaderForm::kCrewlist};

}  // namespace crew::fuzz
