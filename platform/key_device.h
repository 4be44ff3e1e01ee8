#pragma once

namespace crew {

// One keystroke as the keyboard device delivers it.
struct KeyEvent {
  enum class Kind {
    kChar,      // a key with a character code: `code` is its code-page-437 byte (0-255)
    kFunction,  // function key F1-F12: `code` is 1-12
    kNoCode,    // a key without a character code (arrows, Home, ...): `code` is a NoCode
  };
  // The `code` of a kNoCode event: which key it was, for the screens that
  // tell these keys apart. Every other key without a character code is kOther.
  enum NoCode : int {
    kOther = 0,
    kUp,
    kDown,
    kLeft,
    kRight,
    kHome,
    kEnd,
    kPageUp,
    kPageDown,
    kInsert,
    kDelete,
    kBackTab,
  };
  Kind kind = Kind::kChar;
  int code = 0;
  bool operator==(const KeyEvent&) const = default;
};

// The physical keyboard: one keystroke at a time, without echo.
class KeyDevice {
 public:
  KeyDevice() = default;
  KeyDevice(const KeyDevice&) = delete;
  KeyDevice& operator=(const KeyDevice&) = delete;
  virtual ~KeyDevice() = default;

  // Waits for the next keystroke.
  virtual KeyEvent wait_key() = 0;
  // Throws away every keystroke already waiting.
  virtual void discard_pending() = 0;
};

}  // namespace crew
