#pragma once
// The two percent-escapings of the app, both over UTF-8 bytes with upper-case hex, and
// the one decoding of what a server receives.

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform {

enum class QueryPart { key, value };

// What the server client applies to every key and value it sends: everything but
// A-Z a-z 0-9 - . _ ~ is escaped; in keys "[", "]" and "." also stay.
std::string escapeQueryComponent(std::string_view text, QueryPart part = QueryPart::value);

// The screens' plain URL escaping: space % " < > \ ^ ` { | } [ ] and every
// non-ASCII byte are escaped; the other characters a URL may hold stay.
std::string escapeForURL(std::string_view text);

// Undoes one escaping: "%XX" (hex of either case) becomes its byte; a "%" that starts
// no escape stays as it is, and so does "+".
std::string percentDecode(std::string_view text);

// The fields of a query or of an urlencoded form body ("a=1&b=x+y"), in order, repeated
// keys included; each key and value decoded once, "+" as a space. A field without "="
// has the value ""; empty fields ("a=1&&b=2") are skipped.
using FormFields = std::vector<std::pair<std::string, std::string>>;
FormFields decodeForm(std::string_view text);

}  // namespace platform
