#pragma once
// The display-script mode and the one shared converter. Globals exposes these same objects; they
// live here so that the display helpers of TextUtil need nothing above script/.

#include <atomic>

#include "script/ScriptConverter.h"

namespace uydict {

class DisplayScript {
 public:
  // How text of language 0 is shown.
  static constexpr int ShapedArabic = 1;
  static constexpr int Latin = 2;
  static constexpr int Cyrillic = 3;

  // 1 from the start; the application never changes it.
  static int Mode() { return mode_.load(std::memory_order_relaxed); }
  static void SetMode(int mode) { mode_.store(mode, std::memory_order_relaxed); }

  // Built on first use and never written again, so it may be read from any thread.
  static const ScriptConverter& Converter();

 private:
  static inline std::atomic<int> mode_{ShapedArabic};
};

}  // namespace uydict
