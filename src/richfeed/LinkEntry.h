#pragma once
// A link entry of the feed: a range of a display string (UTF-16 code units) and the
// text a tap on it reports. It is what the rich-text view colours and hit-tests.

#include "views/RichTextView.h"

using LinkEntry = platform::RichTextLink;
