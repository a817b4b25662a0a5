#pragma once
// Reply cleaning: the server writes null for a field without a value, and the app
// reads every field as text, so each null becomes "" before anything reads it.

#include "core/Json.h"

class json {
 public:
  // The value with every null, at any depth, replaced by "". Numbers, booleans and
  // strings stay as they are. Takes the value by value: move a large reply in.
  static platform::Json changeType(platform::Json value);

  // The same, in place. The walk keeps its own stack, so a reply nested as deep as
  // the reader accepts cannot overflow the thread's stack.
  static void changeTypeInPlace(platform::Json& value);
};
