// A button press that opens or closes a popup through its SetObjectStatusTo, dropped once
// the popup is gone; shared by the builders of the popups that several scenes carry.
#pragma once

#include "engine/Button.h"
#include "engine/Weak.h"

namespace scenes {

template <class Popup>
engine::Button::Listener SettingStatusOf(Popup& popup, bool status) {
  return [handle = engine::Weak<Popup>(popup), status] {
    if (Popup* live = handle.Get(); live != nullptr) {
      live->SetObjectStatusTo(status);
    }
  };
}

}  // namespace scenes
