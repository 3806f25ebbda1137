// The computer the game runs on, behind the engine's device: its host name, whether a network
// other than loopback is up, the screen's wake request (kept for the window to honour), web
// pages and e-mail drafts opened with the desktop's opener, and the program's own way of
// ending. Owned by the app's services; it never ends the process itself and never hands an
// address to a shell.
#pragma once

#include "engine/Device.h"

#include <functional>
#include <string>
#include <string_view>

namespace platform {

class LocalDevice final : public engine::Device {
 public:
  // `quit` is how the program ends, after the current frame (its main loop stops).
  explicit LocalDevice(std::function<void()> quit);

  std::string Name() const override;
  bool IsInternetReachable() const override;
  void KeepScreenAwake(bool awake) override { screenAwake_ = awake; }
  // Hands an http or https address to "xdg-open"; anything else is refused.
  bool OpenAddress(std::string_view address) override;
  // Hands an http, https or "mailto:" address to "xdg-open", which opens the browser or the
  // e-mail app; anything else, and any address with a space or a control character (an
  // escaped address has none), is refused and logged.
  bool OpenInDesktop(std::string_view address);
  void Quit() override;

  bool ScreenKeptAwake() const { return screenAwake_; }

 private:
  bool StartOpener(std::string_view address);

  std::function<void()> quit_;
  bool screenAwake_ = false;
};

}  // namespace platform
