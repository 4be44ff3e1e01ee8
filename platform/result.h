#pragma once

#include <utility>
#include <variant>

namespace crew {

// A value or the fault that kept it from being made, for code that reports a
// fault as a value instead of stopping: the pure readers of the data files and
// the fault-reporting forms of the file system.
// REQUIRES: T and E are different types.
template <typename T, typename E>
class Result {
 public:
  Result(T&& value) : v_(std::in_place_index<0>, std::move(value)) {}  // NOLINT: implicit
  Result(const T& value) : v_(std::in_place_index<0>, value) {}        // NOLINT: implicit
  Result(E&& fault) : v_(std::in_place_index<1>, std::move(fault)) {}  // NOLINT: implicit
  Result(const E& fault) : v_(std::in_place_index<1>, fault) {}        // NOLINT: implicit

  // True when the result holds a value.
  bool ok() const { return v_.index() == 0; }
  explicit operator bool() const { return ok(); }

  // The value. REQUIRES: ok().
  T& value() & { return std::get<0>(v_); }
  const T& value() const& { return std::get<0>(v_); }
  T&& value() && { return std::get<0>(std::move(v_)); }
  T& operator*() & { return value(); }
  const T& operator*() const& { return value(); }
  T* operator->() { return &value(); }
  const T* operator->() const { return &value(); }

  // The fault. REQUIRES: !ok().
  const E& fault() const { return std::get<1>(v_); }

 private:
  std::variant<T, E> v_;
};

}  // namespace crew
