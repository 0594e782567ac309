#pragma once
// The keyboard area: while a text control is first responder, its input view (the application's
// on-screen keyboard, sized to the screen's width) is docked at the bottom of the screen with its
// accessory view above it, in a window of its own above the application's and below alerts. On
// the desktop the platform keyboard is the computer's: a control without an input view shows
// nothing in its place, and its accessory view docks at the bottom by itself, or just above a tab
// bar at the bottom of the screen (which the phone's keyboard would have covered). The window
// covers only the area, so touches above it and on the tab bar reach the application. The area
// slides in and out.
//
// The views are read when the control becomes first responder; a change made while it is first
// shows the next time it becomes first.
//
// Once per turn of the main run loop in which the area showed or went, every scroll view in the
// application's windows below it hears KeyboardAreaChanged, after the turn's changes: a control
// that hands the area to another one (or to itself again) in one turn moves nothing twice.

#include <cstdint>
#include <memory>

#include "platform/ui/Geometry.h"

namespace ui {

class TextInput;
class View;
class Window;

class KeyboardArea {
 public:
  static constexpr double kWindowLevel = 1000;
  static constexpr double kSlideDuration = 0.25;

  // The area of the process (fresh in each test scope).
  static KeyboardArea& Shared();

  void Show(const TextInput& input);
  // Only when `input` is what the area shows.
  void Hide(const TextInput& input);

  bool Visible() const { return shownFor_ != nullptr; }
  // What is shown now (null when nothing is); the window, in screen coordinates.
  const std::shared_ptr<View>& ShownInputView() const { return inputView_; }
  const std::shared_ptr<View>& ShownAccessoryView() const { return accessoryView_; }
  const std::shared_ptr<class Window>& AreaWindow() const { return window_; }
  // The docked area in screen coordinates, where its slide ends (zero height when nothing is
  // shown).
  Rect Frame() const;

 private:
  void Detach();
  void TellScrollViews();

  std::shared_ptr<class Window> window_;
  std::shared_ptr<View> inputView_;
  std::shared_ptr<View> accessoryView_;
  const TextInput* shownFor_ = nullptr;
  // Counts showings and hidings; a slide-out that finishes after a later one does nothing.
  std::shared_ptr<std::uint64_t> generation_ = std::make_shared<std::uint64_t>(0);
  // Set while the scroll views' notice is posted and not yet run.
  std::shared_ptr<bool> telling_ = std::make_shared<bool>(false);
};

}  // namespace ui
