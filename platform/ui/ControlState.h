/*
 * Bit values for a control's state and for the control events that registrations match against.
 * States combine with |, and an event set matches a registration when the two share a bit.
 */
#pragma once
// Control states and control events (bits), with the phone's values.

#include <cstdint>

namespace ui {

using ControlState = unsigned;
struct ControlStates {
  // No bit, so a state with none of the flags set equals Normal.
  static constexpr ControlState Normal = 0;
  static constexpr ControlState Highlighted = 1;
  static constexpr ControlState Disabled = 2;
  static constexpr ControlState Selected = 4;
};

using ControlEvents = std::uint32_t;
struct ControlEvent {
  static constexpr ControlEvents TouchDown = 1u << 0;
  static constexpr ControlEvents TouchDownRepeat = 1u << 1;
  static constexpr ControlEvents TouchDragInside = 1u << 2;
  static constexpr ControlEvents TouchDragOutside = 1u << 3;
  static constexpr ControlEvents TouchDragEnter = 1u << 4;
  static constexpr ControlEvents TouchDragExit = 1u << 5;
  static constexpr ControlEvents TouchUpInside = 1u << 6;
  static constexpr ControlEvents TouchUpOutside = 1u << 7;
  static constexpr ControlEvents TouchCancel = 1u << 8;
  static constexpr ControlEvents ValueChanged = 1u << 12;
  static constexpr ControlEvents EditingDidBegin = 1u << 16;
  static constexpr ControlEvents EditingChanged = 1u << 17;
  static constexpr ControlEvents EditingDidEnd = 1u << 18;
  static constexpr ControlEvents EditingDidEndOnExit = 1u << 19;
  // Bits 0 to 11, so it covers TouchDown through TouchCancel but not ValueChanged or the editing
  // events.
  static constexpr ControlEvents AllTouchEvents = 0x00000FFFu;
  static constexpr ControlEvents AllEvents = 0xFFFFFFFFu;
};

}  // namespace ui
