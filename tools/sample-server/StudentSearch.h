#pragma once
// Which students a name search finds: those whose name holds the typed text, or, when
// the text is Latin letters only, whose pinyin initials hold it ("zh" finds 王子涵 by
// w-z-h), letter case aside. An empty text finds everybody.

#include <string>

namespace sampleserver {

bool nameMatches(const std::string& name, const std::string& typed);

}  // namespace sampleserver
