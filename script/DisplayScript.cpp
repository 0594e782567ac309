/*
 * Holds the one shared converter, built thread-safely on its first use.
 */
#include "script/DisplayScript.h"

namespace uydict {

const ScriptConverter& DisplayScript::Converter() {
  static const ScriptConverter converter;
  return converter;
}

}  // namespace uydict
