/*
 * Runs an animation block at once while a process-wide stack of contexts lets view setters,
 * through NoteChange, attach each change to the innermost running block. NoteChange records the
 * change, gives the view a PropertyAnimation tagged with the block's id when the duration is
 * positive, and notes each touched view once. When the block returns, its context is popped and
 * optionally copied into the records. A task is then posted on the main run loop for delay plus
 * duration later. That task drops the view animations with that id, marks the record completed and
 * calls the completion.
 */
#include "platform/ui/ViewAnimation.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <utility>

#include "platform/ns/RunLoop.h"
#include "platform/ui/View.h"

namespace ui {

namespace {

// One running Animate call. viewPointers matches views index for index and is searched by address,
// because a view with no shared owner yet is stored as an empty weak pointer.
struct Context {
  AnimationRecord record;
  std::vector<std::weak_ptr<View>> views;
  std::vector<const View*> viewPointers;
};

// The stack holds addresses of Contexts that live in Animate's own frame, so an entry is valid
// only while that call runs. Ids grow by one per Animate call.
struct State {
  std::vector<Context*> stack;
  std::uint64_t nextId = 1;
  bool recording = false;
  std::vector<AnimationRecord> records;
};

State& GetState() {
  static State state;
  return state;
}

ns::Clock::Duration ToClock(double seconds) {
  // Zero, negative and NaN seconds all give a zero delay; the other values round to the nearest
  // clock tick.
  if (!(seconds > 0)) return ns::Clock::Duration::zero();
  return std::chrono::round<ns::Clock::Duration>(std::chrono::duration<double>(seconds));
}

}  // namespace

double ViewAnimation::Now() {
  return std::chrono::duration<double>(ns::RunLoop::Main()->GetClock().Now()).count();
}

void ViewAnimation::Animate(double duration, Block animations, Completion completion) {
  Animate(duration, 0, 0, std::move(animations), std::move(completion));
}

void ViewAnimation::Animate(double duration, double delay, AnimationOptions options,
                            Block animations, Completion completion) {
  State& state = GetState();
  Context context;
  context.record.id = state.nextId++;
  // Clamping also turns NaN into 0, because the comparison is false for NaN.
  context.record.duration = duration > 0 ? duration : 0;
  context.record.delay = delay > 0 ? delay : 0;
  context.record.options = options;
  // Start is read before the block runs, so every change in the block shares one begin time.
  context.record.start = Now();

  // Pushed before the block so that NoteChange finds this context; a nested Animate pushes its own
  // on top and takes the changes made inside it.
  state.stack.push_back(&context);
  try {
    if (animations) animations();
    if ((options & AnimationOption::LayoutSubviews) != 0) {
      // Laying the changed views out inside the animation animates their subviews with them.
      const auto views = context.views;
      for (const auto& weak : views) {
        if (const auto view = weak.lock()) view->LayoutIfNeeded();
      }
    }
  } catch (...) {
    // Popping before rethrowing keeps the stack from holding the address of this frame's context
    // after the frame is gone.
    state.stack.pop_back();
    throw;
  }
  state.stack.pop_back();

  const std::uint64_t id = context.record.id;
  const double end = context.record.delay + context.record.duration;
  if (state.recording) state.records.push_back(context.record);
  // For example, delay 0.2 and duration 0.4 post the task 0.6 seconds ahead; a zero total still
  // completes later on the run loop, not inside this call.
  ns::RunLoop::PostToMainDelayed(
      ToClock(end), [id, views = std::move(context.views), completion = std::move(completion)] {
        for (const auto& weak : views) {
          if (const auto view = weak.lock()) view->DropFinishedAnimations(id);
        }
        // Only records kept while recording was on carry this id; if they were cleared, nothing is
        // marked.
        for (auto& record : GetState().records) {
          if (record.id == id) record.completed = true;
        }
        // The completion is always told the animation finished.
        if (completion) completion(true);
      });
}

void ViewAnimation::NoteChange(View& view, AnimatedProperty property, const AnimatedValue& from,
                               const AnimatedValue& to) {
  State& state = GetState();
  // Outside any Animate call the change is not recorded.
  if (state.stack.empty()) return;
  Context& context = *state.stack.back();
  const AnimationRecord& record = context.record;
  AnimatedValue start = from;
  if ((record.options & AnimationOption::BeginFromCurrentState) != 0) {
    // The in-flight animation's current value replaces the model's old value as the start, so a
    // new animation continues from what is drawn now.
    if (const auto* inFlight = view.InFlight(property)) start = inFlight->ValueAt(Now());
  }
  if (record.duration > 0) {
    // The animation begins at start plus delay, e.g. start 10.0 and delay 0.2 give 10.2; a zero
    // duration keeps the change only in the record.
    view.AddAnimation(PropertyAnimation{property, start, to, record.start + record.delay,
                                        record.duration, record.options, record.id});
  }
  // A view still being made is not shared yet; its changes are kept without a link to it.
  const auto shared = std::static_pointer_cast<View>(view.weak_from_this().lock());
  context.record.changes.push_back(AnimationRecord::Change{shared, &view, property, start, to});
  if (std::find(context.viewPointers.begin(), context.viewPointers.end(), &view) ==
      context.viewPointers.end()) {
    context.viewPointers.push_back(&view);
    context.views.push_back(shared);
  }
}

void ViewAnimation::SetRecording(bool recording) { GetState().recording = recording; }

const std::vector<AnimationRecord>& ViewAnimation::Records() { return GetState().records; }

void ViewAnimation::ClearRecords() { GetState().records.clear(); }

}  // namespace ui
