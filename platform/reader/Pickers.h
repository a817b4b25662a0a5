#pragma once
// What a person does with the pickers: hands the open photo picker made-up photos and
// turns the open picker wheels. As with the actions of Person.h, each reads the key
// window as it is now, is refused while an alert or action sheet is open, throws
// ActionError with the reason and the screen when it cannot be done, and leaves the run
// loop to the caller.

#include <string>
#include <vector>

#include "core/Clock.h"
#include "reader/ScreenReading.h"
#include "views/Geometry.h"

namespace platform::reader {

// Hands the open photo picker (the topmost one presented) `count` made-up photos of
// `size` pixels (media/MadeUpPhoto.h), as a person picking that many: the single photo
// picker (ImagePicker) takes one, the library picker (PhotoLibraryPicker) up to its
// limit. Fails when no photo picker is open, when the picker is given more than it
// takes (the library picker then shows its limit message, which stays open), and when
// it refuses the photo.
void pickPhotos(Size size, int count);

// The wheels a person sees (list and date pickers), in the order a search goes
// (Locator.h: the popups first, front-most first), those inside rows and popups too.
std::vector<const Element*> openWheels(const ScreenReading& reading);

// Turns the first open wheel that has a row reading `text` to that row, as a finger
// would: a list picker's row on any of its wheels, a date picker's day or time in one of
// the forms its mode shows (yyyy-MM-dd, HH:mm, "yyyy-MM-dd HH:mm"; DatePicker.h). A
// wheel that something covers cannot be turned. Fails when no wheel is open or none has
// the row (saying which forms the date wheel takes).
void turnWheel(const std::string& text);
// Turns the first open date wheel to `date` (clamped to its limits).
void turnDateWheel(Millis date);

}  // namespace platform::reader
