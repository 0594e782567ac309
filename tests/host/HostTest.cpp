// The desktop window in process, on SDL's display-less (dummy) video driver: SDL events pushed
// in stand for the window system's, the clock is the test's. Frames are painted only when
// something changed or an animation runs, paced by the frame interval; mouse presses become
// touches in points; keyboard events reach the first responder through the application's keyboard
// input, as the harness's typing does; closing sends the application to the background before it
// ends.

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <new>
#include <ostream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/host/Host.h"
#include "platform/host/SdlTextInput.h"
#include "platform/ns/NotificationCenter.h"
#include "platform/ns/RunLoop.h"
#include "platform/ns/Text.h"
#include "platform/render/FontLibrary.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Application.h"
#include "platform/ui/ApplicationDelegate.h"
#include "platform/ui/TouchEvent.h"
#include "platform/ui/Label.h"
#include "platform/ui/Pasteboard.h"
#include "platform/ui/TextField.h"
#include "platform/ui/TextView.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Touch.h"
#include "platform/ui/ViewAnimation.h"
#include "platform/ui/Window.h"
#include "tests/ui/CountingTextMeasurement.h"
#include "tests/ui/TextProbe.h"
#include "tests/ui/harness/UiHarness.h"

namespace hosttest {
namespace {

class Recorder : public uitest::TextProbe {
 public:
  using uitest::TextProbe::TextProbe;
  std::vector<std::string> seen;

  void TouchesBegan(const ui::TouchList& t, const ui::TouchEvent&) override { Note("began", t); }
  void TouchesMoved(const ui::TouchList& t, const ui::TouchEvent&) override { Note("moved", t); }
  void TouchesEnded(const ui::TouchList& t, const ui::TouchEvent&) override { Note("ended", t); }

 private:
  void Note(const char* phase, const ui::TouchList& touches) {
    const ui::Point p = touches.at(0)->LocationInView(this);
    seen.push_back(std::string(phase) + " " + std::to_string(static_cast<int>(p.x)) + "," +
                   std::to_string(static_cast<int>(p.y)));
  }
};

// A view that restyles its label whenever it is drawn, as the application's alerts do.
class Restyling : public ui::View {
 public:
  explicit Restyling(std::shared_ptr<ui::Label> label) : label_(std::move(label)) {}
  void Draw(const ui::Rect&) override {
    label_->SetFont(ui::Font::System(20));
    label_->SetBackgroundColor(ui::Color::Rgba(0, 1, 0));
  }

 private:
  std::shared_ptr<ui::Label> label_;
};

class HostTest : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    render::FontLibrary::RegisterAppFont(UYDICT_BUNDLE_DIR "/" UYDICT_APP_FONT_FILE);
  }

  HostTest() {
    recorder_ = ui::View::Create<Recorder>(ui::Rect(0, 100, 320, 200));
    recorder_->SetBackgroundColor(ui::Color::Rgba(1, 0, 0));
    ui_.Window()->AddSubview(recorder_);
    ui_.Window()->MakeKeyAndVisible();
    host_ = std::make_unique<host::Host>(host::DesktopWindow::Options{2, "host test"});
  }
  ~HostTest() override {
    host_.reset();
    ui::Screen::Main().SetScale(2);
  }

  double Scale() const { return host_->Window().Scale(); }
  std::uint32_t WindowId() const { return SDL_GetWindowID(host_->Window().Sdl()); }

  void PushMouse(std::uint32_t type, double x, double y, std::uint8_t button = SDL_BUTTON_LEFT) {
    SDL_Event event{};
    event.type = type;
    const int px = static_cast<int>(x * Scale());
    const int py = static_cast<int>(y * Scale());
    if (type == SDL_MOUSEMOTION) {
      event.motion.windowID = WindowId();
      event.motion.x = px;
      event.motion.y = py;
    } else {
      event.button.windowID = WindowId();
      event.button.button = button;
      event.button.x = px;
      event.button.y = py;
    }
    SDL_PushEvent(&event);
  }
  void PushText(const char* utf8) {
    SDL_Event event{};
    event.type = SDL_TEXTINPUT;
    event.text.windowID = WindowId();
    std::strncpy(event.text.text, utf8, sizeof event.text.text - 1);
    SDL_PushEvent(&event);
  }
  void PushKey(SDL_Keycode key, std::uint16_t mod = KMOD_NONE) {
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.windowID = WindowId();
    event.key.keysym.sym = key;
    event.key.keysym.mod = mod;
    SDL_PushEvent(&event);
  }
  // The input method's marked text; start and length count characters, as SDL's do.
  void PushEditing(const char* utf8, int start, int length) {
    SDL_Event event{};
    event.type = SDL_TEXTEDITING;
    event.edit.windowID = WindowId();
    std::strncpy(event.edit.text, utf8, sizeof event.edit.text - 1);
    event.edit.start = start;
    event.edit.length = length;
    SDL_PushEvent(&event);
  }
  // The window's close, as the window manager's button (or SIGTERM) gives it.
  static void PushQuit() {
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
  }
  // The colour the window shows at a point, as 0xRRGGBB.
  std::uint32_t Shown(double x, double y) const {
    SDL_Surface* surface = SDL_GetWindowSurface(host_->Window().Sdl());
    const int px = static_cast<int>(x * Scale());
    const int py = static_cast<int>(y * Scale());
    std::uint32_t pixel = 0;
    std::memcpy(&pixel, static_cast<const unsigned char*>(surface->pixels) + py * surface->pitch +
                            px * surface->format->BytesPerPixel,
                surface->format->BytesPerPixel);
    std::uint8_t r = 0, g = 0, b = 0;
    SDL_GetRGB(pixel, surface->format, &r, &g, &b);
    return std::uint32_t{r} << 16 | std::uint32_t{g} << 8 | b;
  }

  // The window taken off the screen or shown again, as SDL tells it.
  void PushShown(std::uint8_t change) {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.windowID = WindowId();
    event.window.event = change;
    SDL_PushEvent(&event);
  }

  // From here on the application's going to the background, the save that posts, its coming
  // back to the foreground and its end are recorded in order.
  const std::vector<std::string>& RecordEnd() {
    struct Delegate : ui::ApplicationDelegate {
      std::vector<std::string>* order;
      void DidEnterBackground(ui::Application&) override {
        order->push_back("background");
        ns::RunLoop::PostToMain([o = order] { o->push_back("saved"); });
      }
      void WillEnterForeground(ui::Application&) override { order->push_back("foreground"); }
    };
    auto delegate = std::make_shared<Delegate>();
    delegate->order = &end_;
    ui_.App().SetDelegate(delegate);
    ui_.App().SetTerminationHandler([this] { end_.push_back("terminated"); });
    return end_;
  }

  uitest::UiHarness ui_;
  std::shared_ptr<Recorder> recorder_;
  std::vector<std::string> end_;
  std::unique_ptr<host::Host> host_;
};

TEST_F(HostTest, PaintsAFrameOnlyWhenSomethingVisibleChanged) {
  EXPECT_TRUE(host_->Turn()) << "the first frame";
  EXPECT_EQ(Shown(160, 200), 0xFF0000u);
  EXPECT_FALSE(host_->Turn());
  recorder_->SetBackgroundColor(ui::Color::Rgba(0, 0, 1));
  EXPECT_TRUE(host_->Turn());
  EXPECT_EQ(Shown(160, 200), 0x0000FFu);
  EXPECT_FALSE(host_->Turn());

  // What a view's drawing changes belongs to the frame it was drawn in.
  auto label = ui::View::Create<ui::Label>(ui::Rect(10, 10, 100, 30));
  label->SetText(u"restyled");
  auto restyling = ui::View::Create<Restyling>(label);
  restyling->SetFrame(ui::Rect(0, 320, 320, 50));
  restyling->AddSubview(label);
  ui_.Window()->AddSubview(restyling);
  EXPECT_TRUE(host_->Turn());
  EXPECT_EQ(Shown(105, 332), 0x00FF00u) << "what Draw changed is in its frame";
  EXPECT_FALSE(host_->Turn());
}

TEST_F(HostTest, AnimationsArePaintedOncePerFrameIntervalUntilTheyEnd) {
  EXPECT_TRUE(host_->Turn());
  ui::ViewAnimation::Animate(0.1, 0, ui::AnimationOption::CurveLinear,
                             [&] { recorder_->SetFrame(ui::Rect(0, 300, 320, 200)); }, {});
  EXPECT_TRUE(host_->Turn()) << "the frame change itself";
  EXPECT_FALSE(host_->Turn()) << "no new frame within the frame interval";
  ui_.Advance(0.02);
  EXPECT_TRUE(host_->Turn()) << "the animation moved on";
  ui_.Advance(0.2);  // past the end: the completion has run and the animation is gone
  EXPECT_TRUE(host_->Turn()) << "the final values";
  ui_.Advance(0.02);
  EXPECT_FALSE(host_->Turn());
  EXPECT_EQ(Shown(160, 400), 0xFF0000u);
  EXPECT_NE(Shown(160, 200), 0xFF0000u);
}

TEST_F(HostTest, LeftMouseButtonBecomesOneFingerInPoints) {
  PushMouse(SDL_MOUSEMOTION, 50, 150);  // no button down: no touch
  PushMouse(SDL_MOUSEBUTTONDOWN, 40, 140, SDL_BUTTON_RIGHT);
  PushMouse(SDL_MOUSEBUTTONDOWN, 40, 140);
  PushMouse(SDL_MOUSEMOTION, 60, 150);
  PushMouse(SDL_MOUSEBUTTONUP, 80, 160);
  PushMouse(SDL_MOUSEBUTTONUP, 80, 160, SDL_BUTTON_RIGHT);
  host_->Turn();
  // In the recorder's coordinates: it sits 100 points down.
  EXPECT_EQ(recorder_->seen, (std::vector<std::string>{"began 40,40", "moved 60,50", "ended 80,60"}));
}

TEST_F(HostTest, KeyboardTypesIntoTheFirstResponderOnly) {
  PushText("a");
  host_->Turn();  // nobody is first responder yet: the key goes nowhere
  ASSERT_TRUE(recorder_->BecomeFirstResponder());
  PushText("ab");
  PushText("\xD8\xA6\xD8\xA7");  // two Arabic letters
  PushKey(SDLK_RETURN);
  PushKey(SDLK_KP_ENTER);  // the keypad's Enter is a Return as well
  PushKey(SDLK_BACKSPACE);
  PushKey(SDLK_a);  // its text comes as text input
  host_->Turn();
  EXPECT_EQ(recorder_->text, u"ab\u0626\u0627\n");
  EXPECT_EQ(recorder_->deletes, std::vector<std::u16string>{u"ab\u0626\u0627\n\n"});
  EXPECT_TRUE(recorder_->commands.empty());

  PushKey(SDLK_LEFT, KMOD_LSHIFT);
  PushKey(SDLK_END);
  PushKey(SDLK_DELETE);
  PushKey(SDLK_c, KMOD_LCTRL);
  host_->Turn();
  EXPECT_EQ(recorder_->commands,
            (std::vector<ui::KeyCommand>{{ui::Key::Left, {}, ui::KeyModifier::Shift},
                                         {ui::Key::End, {}, ui::KeyModifier::None},
                                         {ui::Key::DeleteForward, {}, ui::KeyModifier::None},
                                         {ui::Key::None, u"c", ui::KeyModifier::Control}}));
}

TEST_F(HostTest, InputMethodTextIsMarkedUntilItIsCommitted) {
  ASSERT_TRUE(recorder_->BecomeFirstResponder());
  PushText("x");
  PushEditing("\xD8\xA6", 1, 0);
  PushEditing("\xD8\xA6\xD8\xA7", 1, 1);  // two letters, the second selected
  PushKey(SDLK_BACKSPACE);  // the input method's own while it composes
  host_->Turn();
  EXPECT_EQ(recorder_->text, u"x\u0626\u0627");
  EXPECT_EQ(recorder_->marked, (ui::TextRange{1, 2}));
  EXPECT_EQ(recorder_->selection, (ui::TextRange{2, 1}));
  EXPECT_EQ(recorder_->changes, 1);
  // Input methods send the commit and an empty composition, in either order.
  PushText("\xD8\xA6\xD8\xA7");
  PushEditing("", 0, 0);
  host_->Turn();
  EXPECT_EQ(recorder_->text, u"x\u0626\u0627");
  EXPECT_EQ(recorder_->marked, std::nullopt);
  EXPECT_EQ(recorder_->changes, 2);
  // The input method counts characters; a character outside the basic plane is two units.
  PushEditing("\xF0\x9F\x98\x80\xD8\xA6", 1, 1);
  host_->Turn();
  EXPECT_EQ(recorder_->marked, (ui::TextRange{3, 3}));
  EXPECT_EQ(recorder_->selection, (ui::TextRange{5, 1}));
}

TEST_F(HostTest, TheMouseWheelScrollsTheWayItTurns) {
  auto list = ui::View::Create<ui::ScrollView>(ui::Rect(0, 0, 320, 568));
  list->SetContentSize({640, 5000});
  ui_.Window()->AddSubview(list);
  const struct {
    const char* what;
    int x, y;
    std::uint32_t direction;
    ui::Point moved;
  } cases[] = {
      {"turned towards the user: what lies below comes up", 0, -1, SDL_MOUSEWHEEL_NORMAL, {0, 40}},
      {"turned away: back up", 0, 1, SDL_MOUSEWHEEL_NORMAL, {0, -40}},
      {"natural scrolling reports the turn reversed", 0, 1, SDL_MOUSEWHEEL_FLIPPED, {0, 40}},
      {"tilted right", 1, 0, SDL_MOUSEWHEEL_NORMAL, {40, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    list->SetContentOffset({200, 1000});
    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    wheel.wheel.windowID = WindowId();
    wheel.wheel.x = c.x;
    wheel.wheel.y = c.y;
    wheel.wheel.direction = c.direction;
    SDL_PushEvent(&wheel);
    host_->Turn();
    EXPECT_EQ(list->ContentOffset().x, 200 + c.moved.x);
    EXPECT_EQ(list->ContentOffset().y, 1000 + c.moved.y);
  }
}

TEST_F(HostTest, TypingWhileAnAlertIsShownNeverReachesTheFieldUnderIt) {
  ASSERT_TRUE(recorder_->BecomeFirstResponder());
  const auto alert = ui::View::Create<ui::AlertView>(std::nullopt, u"Message", nullptr, u"OK",
                                                     std::vector<std::u16string>{});
  alert->Show();
  PushText("x");
  PushKey(SDLK_RETURN);
  host_->Turn();
  EXPECT_EQ(recorder_->text, u"");
  alert->DismissWithClickedButtonIndex(0, false);
  PushText("y");
  host_->Turn();
  EXPECT_EQ(recorder_->text, u"y");
}

// A field whose editing-changed handler records each text it sees.
struct SeenField {
  explicit SeenField(ui::Window& window, double y)
      : field(ui::View::Create<ui::TextField>(ui::Rect(0, y, 320, 30))) {
    field->AddTarget(this, ui::ControlEvent::EditingChanged,
                     [this](ui::Control&) { seen.push_back(field->Text()); });
    window.AddSubview(field);
  }
  std::shared_ptr<ui::TextField> field;
  std::vector<std::u16string> seen;
};

TEST_F(HostTest, KeysReachAFieldAndItsEditingChangedHandlerSeesEachText) {
  SeenField keyword(*ui_.Window(), 400);
  ASSERT_TRUE(keyword.field->BecomeFirstResponder());
  host_->Turn();
  EXPECT_EQ(SDL_IsTextInputActive(), SDL_TRUE) << "text input follows the text focus";
  PushText("ab");
  PushText("\xD8\xA6\xD8\xA7");  // two Arabic letters
  PushKey(SDLK_RETURN);           // asks the delegate; inserts nothing
  PushKey(SDLK_BACKSPACE);
  PushKey(SDLK_LEFT);
  PushKey(SDLK_HOME, KMOD_LSHIFT);
  PushKey(SDLK_DELETE);
  host_->Turn();
  EXPECT_EQ(keyword.seen, (std::vector<std::u16string>{u"ab", u"ab\u0626\u0627", u"ab\u0626",
                                                       u"\u0626"}));
  keyword.field->ResignFirstResponder();
  host_->Turn();
  EXPECT_EQ(SDL_IsTextInputActive(), SDL_FALSE);
}

TEST_F(HostTest, CompositionIsMarkedAndFiresNothingUntilCommitted) {
  SeenField keyword(*ui_.Window(), 400);
  ASSERT_TRUE(keyword.field->BecomeFirstResponder());
  PushEditing("n", 1, 0);
  PushEditing("ni", 2, 0);
  host_->Turn();
  EXPECT_EQ(keyword.field->Text(), u"ni");
  EXPECT_EQ(keyword.field->Editor()->Box()->MarkedRange(), (ui::TextRange{0, 2}));
  EXPECT_TRUE(keyword.seen.empty());
  PushText("\xE4\xBD\xA0");  // the committed character
  PushEditing("", 0, 0);
  host_->Turn();
  EXPECT_EQ(keyword.seen, std::vector<std::u16string>{u"\u4F60"});
  EXPECT_FALSE(keyword.field->MarkedTextRange());
}

// A composition that the field ends itself (a tap, a paste from the menu, its selection or text
// set in code, its editing moved to another field) is decided where it stands and dropped by the
// input method too: SDL is told to clear it and text input starts again, which drops the update
// the method had queued behind the end. What the method composes and commits next goes where
// the caret is. Its own commit tells it nothing.
TEST_F(HostTest, ACompositionTheFieldEndsIsDroppedByTheInputMethodToo) {
  SeenField keyword(*ui_.Window(), 400);
  SeenField other(*ui_.Window(), 440);
  ui::TextField& field = *keyword.field;
  struct Case {
    const char* name;
    std::function<void()> end;
    ui::TextField* next;  // where the method's next text goes
    std::u16string text;  // after the end, in `next`
    std::size_t caret;
  };
  const std::vector<Case> cases = {
      {"a tap near the start",
       [&] {
         PushMouse(SDL_MOUSEBUTTONDOWN, 1, 415);
         PushMouse(SDL_MOUSEBUTTONUP, 1, 415);
       },
       &field, u"helloni world", 0},
      {"a paste from the menu",
       [&] {
         ui::Pasteboard::General()->SetString(u"P");
         field.ActionFor("paste:")(nullptr);
       },
       &field, u"helloniP world", 8},
      {"a selection set in code", [&] { field.SetSelectedRange({11, 0}); }, &field,
       u"helloni world", 11},
      {"a text set in code", [&] { field.SetText(u"new"); }, &field, u"new", 3},
      {"another field", [&] { ASSERT_TRUE(other.field->BecomeFirstResponder()); }, other.field.get(),
       u"", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    field.SetText(u"hello world");
    other.field->SetText(u"");
    ASSERT_TRUE(field.BecomeFirstResponder());
    field.SetSelectedRange({5, 0});
    host_->Turn();
    PushEditing("ni", 2, 0);
    host_->Turn();
    EXPECT_EQ(field.Text(), u"helloni world");
    ASSERT_EQ(field.MarkedTextRange(), (ui::TextRange{5, 2}));

    const host::SdlTextInput::Calls before = host::SdlTextInput::Counted();
    c.end();
    PushEditing("nih", 3, 0);  // sent before the method heard of the end
    host_->Turn();
    const host::SdlTextInput::Calls after = host::SdlTextInput::Counted();
    EXPECT_EQ(after.clears, before.clears + 1) << "the input method told to clear";
    EXPECT_EQ(after.stops, before.stops + 1);
    EXPECT_EQ(after.starts, before.starts + 1);
    EXPECT_EQ(SDL_IsTextInputActive(), SDL_TRUE);
    EXPECT_FALSE(field.MarkedTextRange());
    EXPECT_EQ(c.next->Text(), c.text) << "the queued update is dropped";
    EXPECT_EQ(c.next->SelectedRange(), (ui::TextRange{c.caret, 0}));

    // The method, cleared, composes afresh where the caret is, and commits there.
    PushEditing("h", 1, 0);
    host_->Turn();
    const std::u16string head = c.text.substr(0, c.caret);
    const std::u16string tail = c.text.substr(c.caret);
    EXPECT_EQ(c.next->Text(), head + u"h" + tail);
    PushText("\xE4\xBD\xA0\xE5\xA5\xBD");  // the committed characters
    PushEditing("", 0, 0);
    host_->Turn();
    EXPECT_EQ(c.next->Text(), head + u"\u4F60\u597D" + tail);
    EXPECT_EQ(host::SdlTextInput::Counted().clears, before.clears + 1) << "its own commit";
  }
}

TEST_F(HostTest, CopyAndPasteGoThroughTheDesktopClipboard) {
  SeenField from(*ui_.Window(), 400);
  SeenField to(*ui_.Window(), 440);
  from.field->SetText(u"\u0626\u0627\u062A");
  ASSERT_TRUE(from.field->BecomeFirstResponder());
  PushKey(SDLK_a, KMOD_LCTRL);
  PushKey(SDLK_c, KMOD_LCTRL);
  host_->Turn();
  char* copied = SDL_GetClipboardText();
  EXPECT_STREQ(copied, "\xD8\xA6\xD8\xA7\xD8\xAA");
  SDL_free(copied);
  ASSERT_TRUE(to.field->BecomeFirstResponder());
  PushKey(SDLK_v, KMOD_LCTRL);
  host_->Turn();
  EXPECT_EQ(to.seen, std::vector<std::u16string>{u"\u0626\u0627\u062A"});

  // Text put on the clipboard behind the pasteboard's back, with no word of it, as another
  // program's copy comes: the next read of the pasteboard gets it.
  SDL_SetClipboardText("other");
  EXPECT_EQ(ui::Pasteboard::General()->String(), std::optional<std::u16string>(u"other"));
}

TEST_F(HostTest, ADoubleClickSelectsAWordAndALostFocusLiftsTheFinger) {
  auto view = ui::View::Create<ui::TextView>(ui::Rect(0, 320, 320, 100));
  view->SetText(u"one two");
  ui_.Window()->AddSubview(view);
  SDL_Event down{};
  down.type = SDL_MOUSEBUTTONDOWN;
  down.button.windowID = WindowId();
  down.button.button = SDL_BUTTON_LEFT;
  down.button.clicks = 2;
  down.button.x = static_cast<int>(12 * Scale());
  down.button.y = static_cast<int>(335 * Scale());
  SDL_PushEvent(&down);
  PushMouse(SDL_MOUSEBUTTONUP, 12, 335);
  host_->Turn();
  EXPECT_EQ(view->SelectedRange(), (ui::TextRange{0, 3}));

  PushMouse(SDL_MOUSEBUTTONDOWN, 40, 140);
  PushMouse(SDL_MOUSEMOTION, 60, 150);
  SDL_Event focus{};
  focus.type = SDL_WINDOWEVENT;
  focus.window.windowID = WindowId();
  focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  SDL_PushEvent(&focus);
  host_->Turn();
  ASSERT_FALSE(recorder_->seen.empty());
  EXPECT_EQ(recorder_->seen.back(), "ended 60,50") << "ended where the last move put it";
}

// The input method's window follows the caret: SDL is told where the caret went after typing, an
// arrow key and a tap, once each, and neither told nor asked again while nothing moves, nor told
// of a change that leaves the caret where it is; turns at rest lay out nothing.
TEST_F(HostTest, TheInputMethodFollowsTheCaretAndTurnsAtRestLayNothingOut) {
  auto view = ui::View::Create<ui::TextView>(ui::Rect(0, 320, 320, 100));
  std::u16string text;
  while (text.size() < 5000) text += u"one two three four five six seven eight nine ten ";
  view->SetText(text.substr(0, 5000));
  ui_.Window()->AddSubview(view);
  ASSERT_TRUE(view->BecomeFirstResponder());
  const auto counting = uitest::CountingTextMeasurement::Install();
  const int first = host::SdlTextInput::Counted().rects;
  for (int i = 0; i < 3; ++i) host_->Turn();
  counting->Take();
  const auto& placed = host_->Window().InputMethod();
  EXPECT_EQ(host::SdlTextInput::Counted().rects, first + 1) << "told where the caret is, once";
  const auto caretInWindow = [&] { return view->ConvertRectToView(view->CaretRect(), nullptr); };
  ASSERT_TRUE(placed.rect.has_value());
  EXPECT_EQ(*placed.rect, caretInWindow());

  const int asked = placed.asked;
  const int told = host::SdlTextInput::Counted().rects;
  for (int i = 0; i < 10; ++i) host_->Turn();
  EXPECT_EQ(placed.asked, asked) << "placed on turns where nothing moved";
  EXPECT_EQ(host::SdlTextInput::Counted().rects, told);
  EXPECT_EQ(counting->Take().Total(), 0) << "laid out at rest";
  recorder_->SetBackgroundColor(ui::Color::Rgba(0, 0, 1));
  host_->Turn();
  EXPECT_EQ(placed.asked, asked + 1) << "something visible changed";
  EXPECT_EQ(host::SdlTextInput::Counted().rects, told) << "the caret did not move";

  struct Move {
    const char* name;
    std::function<void()> push;
  };
  const std::vector<Move> moves = {
      {"typing", [&] { PushText("x"); }},
      {"an arrow key", [&] { PushKey(SDLK_LEFT); }},
      {"Home", [&] { PushKey(SDLK_HOME); }},
      {"a tap", [&] {
         PushMouse(SDL_MOUSEBUTTONDOWN, 200, 360);
         PushMouse(SDL_MOUSEBUTTONUP, 200, 360);
       }},
  };
  for (const Move& move : moves) {
    const ui::Rect before = *placed.rect;
    const int toldBefore = host::SdlTextInput::Counted().rects;
    move.push();
    for (int i = 0; i < 3; ++i) host_->Turn();
    EXPECT_NE(*placed.rect, before) << move.name;
    EXPECT_EQ(*placed.rect, caretInWindow()) << move.name;
    EXPECT_EQ(host::SdlTextInput::Counted().rects, toldBefore + 1) << move.name << ": SDL told once";
  }
  EXPECT_EQ(counting->Take().Total(), 1) << "the one key typed";
  counting->Uninstall();
}

TEST_F(HostTest, ClosingSendsTheApplicationToTheBackgroundThenEndsIt) {
  const auto& order = RecordEnd();
  host_->Turn();
  PushQuit();
  EXPECT_EQ(host_->Run(), 0);
  EXPECT_EQ(order, (std::vector<std::string>{"background", "saved", "terminated"}));
  EXPECT_FALSE(host_->Turn()) << "closed for good";
}

// The window minimised or hidden is the phone's going to the background: the delegate's call
// and the notice, the save it posts run at once, and the loop's own handler after them; shown
// again, the application comes back to the foreground. SDL tells each move twice (an unmapped
// window is hidden and minimised), and a move and its return within one turn are both made.
struct ShownCase {
  const char* name;
  std::vector<std::vector<std::uint8_t>> turns;  // what the window system tells before each turn
  bool movesAndComesBack;
};

const ShownCase kShownCases[] = {
    {"MinimisedThenRestored", {{SDL_WINDOWEVENT_MINIMIZED}, {SDL_WINDOWEVENT_RESTORED}}, true},
    {"UnmappedThenMapped",
     {{SDL_WINDOWEVENT_HIDDEN, SDL_WINDOWEVENT_MINIMIZED},
      {SDL_WINDOWEVENT_SHOWN, SDL_WINDOWEVENT_RESTORED}},
     true},
    {"MinimisedAndRestoredInOneTurn", {{SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_RESTORED}}, true},
    {"ShownOrRestoredFromMaximised", {{SDL_WINDOWEVENT_SHOWN}, {SDL_WINDOWEVENT_RESTORED}}, false},
};

void PrintTo(const ShownCase& c, std::ostream* out) { *out << c.name; }

class HostShownTest : public HostTest, public testing::WithParamInterface<ShownCase> {};

TEST_P(HostShownTest, AWindowOffTheScreenGoesToTheBackgroundAndShownAgainComesBack) {
  const auto& order = RecordEnd();
  const auto centre = ns::NotificationCenter::Default();
  std::vector<ns::NotificationCenter::Token> tokens;
  for (const auto name : {ns::NotificationCenter::kApplicationDidEnterBackground,
                          ns::NotificationCenter::kApplicationWillEnterForeground}) {
    tokens.push_back(centre->AddObserver(name, [this](const ns::NotificationCenter::Notification& n) {
      end_.push_back("notice " + n.name);
    }));
  }
  host_->SetBackgroundHandlers([this] { end_.push_back("before"); }, [this] { end_.push_back("after"); },
                               [this] { end_.push_back("told foreground"); });
  host_->Turn();
  for (const auto& events : GetParam().turns) {
    for (const auto change : events) PushShown(change);
    host_->Turn();
  }
  EXPECT_FALSE(host_->InBackground());
  const std::vector<std::string> toTheBackground{
      "before", "background", "notice ApplicationDidEnterBackground", "saved", "after"};
  std::vector<std::string> expected;
  if (GetParam().movesAndComesBack) {
    expected = toTheBackground;
    expected.insert(expected.end(),
                    {"foreground", "notice ApplicationWillEnterForeground", "told foreground"});
  }
  EXPECT_EQ(order, expected);

  // The close saves again, whatever came before it.
  PushQuit();
  EXPECT_EQ(host_->Run(), 0);
  expected.insert(expected.end(), toTheBackground.begin(), toTheBackground.end());
  expected.push_back("terminated");
  EXPECT_EQ(order, expected);
  for (const auto token : tokens) centre->RemoveObserver(token);
}

INSTANTIATE_TEST_SUITE_P(Moves, HostShownTest, testing::ValuesIn(kShownCases),
                         [](const auto& test) { return std::string(test.param.name); });

// Guarded, as the application's own loop is: what a touch handler or a posted block lets escape
// is one console line each, and the loop goes on with the next event and item; memory running out
// sends the application to the background (its state saved) and ends the loop with status 1.
// Unguarded, as in the other tests here, the exception reaches the caller.
TEST_F(HostTest, AGuardedLoopTellsWhatEscapesAHandlerAndGoesOnOrSavesAndEnds) {
  ns::RunLoop::PostToMain([] { throw std::runtime_error("posted"); });
  EXPECT_THROW(host_->Turn(), std::runtime_error) << "unguarded, nothing is hidden";

  class Throwing : public ui::View {
   public:
    using ui::View::View;
    void TouchesBegan(const ui::TouchList&, const ui::TouchEvent&) override {
      throw std::runtime_error("touched");
    }
  };
  auto throwing = ui::View::Create<Throwing>(ui::Rect(0, 0, 320, 100));
  ui_.Window()->AddSubview(throwing);
  host_->SetGuarded(true);
  PushMouse(SDL_MOUSEBUTTONDOWN, 160, 50);
  PushMouse(SDL_MOUSEBUTTONUP, 160, 50);
  ns::RunLoop::PostToMain([] { throw std::runtime_error("posted"); });
  bool after = false;
  ns::RunLoop::PostToMain([&] { after = true; });
  for (int i = 0; i < 3; ++i) host_->Turn();
  EXPECT_TRUE(after) << "the item after the failed one ran";
  PushMouse(SDL_MOUSEBUTTONDOWN, 160, 200);
  PushMouse(SDL_MOUSEBUTTONUP, 160, 200);
  host_->Turn();
  EXPECT_EQ(recorder_->seen.size(), 2u) << "the next touch arrived";
  const auto lines = ui_.Services().ConsoleLines();
  for (const auto* what : {u"touched", u"posted"}) {
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [&](const std::u16string& line) { return line.find(what) != std::u16string::npos; }),
              1)
        << ns::Utf16ToUtf8(what);
  }
  EXPECT_FALSE(host_->Closed());

  const auto& order = RecordEnd();
  ns::RunLoop::PostToMain([] { throw std::bad_alloc(); });
  EXPECT_EQ(host_->Run(), 1);
  EXPECT_TRUE(host_->Failed());
  EXPECT_EQ(order, (std::vector<std::string>{"background", "saved", "terminated"}));
}

// The console lines that hold a text.
int LinesWith(const std::vector<std::u16string>& lines, std::u16string_view text) {
  return static_cast<int>(std::count_if(lines.begin(), lines.end(), [&](const std::u16string& line) {
    return line.find(text) != std::u16string::npos;
  }));
}

// A window that cannot be painted (every frame's drawing fails) is a loop that makes no progress:
// after three frames in a row it goes to the background, so that the state is saved, and ends with
// status 1; the failure is told once, and its count at the end.
TEST_F(HostTest, AWindowThatFailsToPaintThreeFramesInARowSavesAndEnds) {
  class FailingDraw : public ui::View {
   public:
    using ui::View::View;
    int draws = 0;
    void Draw(const ui::Rect&) override {
      ++draws;
      SetNeedsDisplay();  // drawn again at the next frame, and failing again
      throw std::runtime_error("cannot draw");
    }
  };
  const auto& order = RecordEnd();
  host_->SetGuarded(true);
  const auto failing = ui::View::Create<FailingDraw>(ui::Rect(0, 0, 20, 20));
  ui_.Window()->AddSubview(failing);
  EXPECT_EQ(host_->Run(), 1);
  EXPECT_EQ(failing->draws, host::Host::kFailedFramesToGiveUp);
  EXPECT_EQ(order, (std::vector<std::string>{"background", "saved", "terminated"}));
  const auto lines = ui_.Services().ConsoleLines();
  EXPECT_EQ(LinesWith(lines, u"a frame failed: cannot draw; going on"), 1);
  EXPECT_EQ(LinesWith(lines, u"a frame failed: cannot draw; 3 times in all"), 1);
  EXPECT_EQ(LinesWith(lines, u"cannot be painted; cannot go on"), 1);
}

// A timer that fails at every run is one line when it first fails and one with its count at the
// end, not a line at every run; the loop goes on and ends normally.
TEST_F(HostTest, ATimerThatFailsAtEveryRunIsToldOnceWithItsCount) {
  host_->SetGuarded(true);
  const auto loop = ns::RunLoop::Main();
  constexpr auto kPeriod = std::chrono::milliseconds(100);
  int runs = 0;
  std::function<void()> tick = [&] {
    ++runs;
    loop->PostDelayed(kPeriod, tick);
    throw std::runtime_error("the timer failed");
  };
  loop->PostDelayed(kPeriod, tick);
  for (int i = 0; i < 20; ++i) {
    loop->GetClock().Advance(kPeriod);
    host_->Turn();
  }
  ASSERT_EQ(runs, 20);
  EXPECT_EQ(LinesWith(ui_.Services().ConsoleLines(), u"the timer failed"), 1);
  EXPECT_FALSE(host_->Closed());
  PushQuit();
  EXPECT_EQ(host_->Run(), 0);
  const auto lines = ui_.Services().ConsoleLines();
  EXPECT_EQ(LinesWith(lines, u"the timer failed"), 2);
  EXPECT_EQ(LinesWith(lines, u"a run-loop item failed: the timer failed; 20 times in all"), 1);
}

// Going to the background when the window closes, with what it posts failing in several ways: the
// rest of the save still runs, the end says that it failed (status 1), and the loop ends.
struct SaveCase {
  const char* name;
  void (*background)(std::vector<std::string>& order);
};

void PostSave(std::vector<std::string>& order) {
  ns::RunLoop::PostToMain([&order] { order.push_back("saved"); });
}

// An item that fails and posts itself again, every time.
// An item that posts itself again and fails, with the same message each time or another (a
// temporary file's name in it, say).
void PostComingBack(bool sameMessage) {
  static int times = 0;
  ns::RunLoop::PostToMain([sameMessage] {
    PostComingBack(sameMessage);
    throw std::runtime_error(sameMessage ? "comes back" : "comes back, time " + std::to_string(++times));
  });
}

const SaveCase kSaveCases[] = {
    {"ThreeSaveItemsThrowBeforeTheLast",
     [](std::vector<std::string>& order) {
       for (int i = 0; i < 3; ++i) {
         ns::RunLoop::PostToMain([i] { throw std::runtime_error("save " + std::to_string(i) + " failed"); });
       }
       PostSave(order);
     }},
    {"TheBackgroundCallThrowsAfterPostingItsSave",
     [](std::vector<std::string>& order) {
       PostSave(order);
       throw std::runtime_error("the background call failed");
     }},
    {"ASaveItemKeepsComingBack",
     [](std::vector<std::string>& order) {
       PostComingBack(true);
       PostSave(order);
     }},
    {"ASaveItemKeepsComingBackWithAnotherMessage",
     [](std::vector<std::string>& order) {
       PostComingBack(false);
       PostSave(order);
     }},
};

void PrintTo(const SaveCase& c, std::ostream* out) { *out << c.name; }

class HostSaveTest : public HostTest, public testing::WithParamInterface<SaveCase> {};

TEST_P(HostSaveTest, TheRestOfTheSaveRunsAndTheEndSaysItFailed) {
  struct Delegate : ui::ApplicationDelegate {
    std::vector<std::string>* order;
    void (*background)(std::vector<std::string>&);
    void DidEnterBackground(ui::Application&) override {
      order->push_back("background");
      background(*order);
    }
  };
  auto delegate = std::make_shared<Delegate>();
  delegate->order = &end_;
  delegate->background = GetParam().background;
  ui_.App().SetDelegate(delegate);
  ui_.App().SetTerminationHandler([this] { end_.push_back("terminated"); });
  host_->SetGuarded(true);
  host_->Turn();
  PushQuit();
  EXPECT_EQ(host_->Run(), 1);
  EXPECT_EQ(end_, (std::vector<std::string>{"background", "saved", "terminated"}));
}

INSTANTIATE_TEST_SUITE_P(Failures, HostSaveTest, testing::ValuesIn(kSaveCases),
                         [](const auto& test) { return std::string(test.param.name); });

}  // namespace
}  // namespace hosttest
