#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace crew {

// The table `defaults`: the ten text items of DEFAULT.INF, numbered 1 to 10,
// all empty until the file is loaded.
class Defaults {
 public:
  static constexpr int kItems = 10;

  // How many items the file gives (0 to 10); the others stay empty.
  std::int16_t itemcount = 0;

  // Item n (1-10). Any other n ends the program with "Subscript out of range".
  const std::string& item(int n) const;
  void set(int n, std::string value);

  // Sound is on only while item 4 is exactly "y".
  bool sound_on() const { return item(4) == "y"; }
  // Keys typed ahead are kept only while item 9 is exactly "y".
  bool typeahead_allowed() const { return item(9) == "y"; }
  // Item 5: the drive put in front of some program names.
  const std::string& program_drive() const { return item(5); }
  // Item 7: the drive put in front of the data files' names.
  const std::string& data_drive() const { return item(7); }
  // Item 8: the subdirectory for data.
  const std::string& data_subdirectory() const { return item(8); }

 private:
  std::array<std::string, kItems + 1> items_{};
};

// What item n (1 to 10) of DEFAULT.INF sets, in a word or two
// ("Foreground Color", "Sound", "not used"); empty for any other n.
std::string_view default_item_name(int n);

}  // namespace crew
