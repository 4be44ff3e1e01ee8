#pragma once

#include <string_view>

#include "platform/devices.h"

namespace crew::crewdata {

// The devices the programs' data routines run on inside the data tool: their
// boxed messages go to a screen that nobody sees, and nothing waits for a key,
// sounds, prints or starts a program. Only the files are real.
class LoaderDevices {
 public:
  explicit LoaderDevices(Files& files);
  LoaderDevices(const LoaderDevices&) = delete;
  LoaderDevices& operator=(const LoaderDevices&) = delete;

  Devices& devices() { return devices_; }

 private:
  class Unseen : public Renderer {
   public:
    void changed(const Screen&) override {}
    void show(const Screen&, bool) override {}
  };
  // The data routines never wait for a key; one that did would be a fault of
  // the tool, not of the data.
  class NoKeys : public KeyDevice {
   public:
    KeyEvent wait_key() override;
    void discard_pending() override {}
  };
  class Silent : public Speaker {
   public:
    void play(const Tone&) override {}
  };
  class StillClock : public Clock {
   public:
    DateTime now() override { return DateTime{}; }
    void sleep_ms(int) override {}
  };
  class NoPrinter : public PrinterSink {
   public:
    void write(std::string_view) override {}
    void flush() override {}
  };
  class NoPrograms : public ProgramRunner {
   public:
    std::optional<std::string> find_program(std::string_view) override { return std::nullopt; }
    int replace_process(const std::string&) override;
  };
  class NoMemory : public MemoryInfo {
   public:
    std::int64_t free_memory() override { return 0; }
    std::int64_t free_string_space() override { return 0; }
  };

  Unseen renderer_;
  Console console_{renderer_};
  NoKeys keys_;
  Keyboard keyboard_{keys_, console_};
  Silent speaker_;
  StillClock clock_;
  NoPrinter printer_;
  NoPrograms programs_;
  NoMemory memory_;
  Devices devices_;
};

}  // namespace crew::crewdata
