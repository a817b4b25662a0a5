#pragma once
// The two percent-escapings of the app, both over UTF-8 bytes with upper-case hex.

#include <string>
#include <string_view>

namespace platform {

enum class QueryPart { key, value };

// What the server client applies to every key and value it sends: everything but
// A-Z a-z 0-9 - . _ ~ is escaped; in keys "[", "]" and "." also stay.
std::string escapeQueryComponent(std::string_view text, QueryPart part = QueryPart::value);

// The screens' plain URL escaping: space % " < > \ ^ ` { | } [ ] and every
// non-ASCII byte are escaped; the other characters a URL may hold stay.
std::string escapeForURL(std::string_view text);

}  // namespace platform
