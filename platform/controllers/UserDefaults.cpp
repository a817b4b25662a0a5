/*
 * Keeps a key-value map in memory and rewrites the whole JSON file after each change; byte data is
 * stored as an object holding a hex string, so it cannot be mistaken for a plain string. Values
 * are read once at construction, and the typed getters convert between strings, integers and
 * booleans. The shared instance is made lazily from the application's documents path and is
 * dropped by resetStandard.
 */
#include "controllers/UserDefaults.h"

#include <cctype>
#include <charconv>
#include <fstream>
#include <iterator>
#include <memory>

#include <nlohmann/json.hpp>

#include "controllers/Application.h"
#include "core/AtomicFile.h"
#include "core/DebugLog.h"

namespace platform {

namespace {

constexpr const char* kDataKey = "data";

std::string hexOf(const DefaultsData& bytes) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string out;
  out.reserve(bytes.size() * 2);
  for (auto b : bytes) {
    // High nibble first, in lowercase: a byte of 171 becomes "ab".
    out += kDigits[b >> 4];
    out += kDigits[b & 0x0f];
  }
  return out;
}

std::optional<DefaultsData> bytesOfHex(std::string_view hex) {
  // Each byte needs exactly two digits, so an odd length is refused.
  if (hex.size() % 2 != 0) return std::nullopt;
  DefaultsData out(hex.size() / 2);
  for (std::size_t i = 0; i < out.size(); ++i) {
    auto [end, error] = std::from_chars(hex.data() + 2 * i, hex.data() + 2 * i + 2, out[i], 16);
    // Any character in a pair that is not a hex digit refuses the whole string.
    if (error != std::errc() || end != hex.data() + 2 * i + 2) return std::nullopt;
  }
  return out;
}

nlohmann::json jsonOf(const DefaultsValue& value) {
  if (const auto* data = std::get_if<DefaultsData>(&value)) return {{kDataKey, hexOf(*data)}};
  return std::visit([](const auto& v) { return nlohmann::json(v); }, value);
}

std::optional<DefaultsValue> valueOf(const nlohmann::json& j) {
  if (j.is_string()) return j.get<std::string>();
  if (j.is_boolean()) return j.get<bool>();
  // Floating numbers, null, arrays and other objects fall through to none, and read() leaves them
  // out.
  if (j.is_number_integer()) return j.get<std::int64_t>();
  if (j.is_object() && j.size() == 1 && j.contains(kDataKey) && j[kDataKey].is_string()) {
    if (auto bytes = bytesOfHex(j[kDataKey].get<std::string>())) return *bytes;
  }
  return std::nullopt;
}

// A string's leading integer, as the phone reads one: spaces, a sign, digits.
std::int64_t leadingInteger(std::string_view s) {
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
  if (!s.empty() && s.front() == '+') s.remove_prefix(1);
  std::int64_t value = 0;
  // Stops at the first non-digit and leaves the value at 0 when no digit follows or the number
  // overflows: "  +42px" gives 42 and "abc" gives 0.
  std::from_chars(s.data(), s.data() + s.size(), value);
  return value;
}

bool isYes(std::string s) {
  for (auto& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s == "yes" || s == "true";
}

std::unique_ptr<UserDefaults>& standardSlot() {
  static std::unique_ptr<UserDefaults> slot;
  return slot;
}

std::mutex& standardMutex() {
  static std::mutex mutex;
  return mutex;
}

}  // namespace

UserDefaults& UserDefaults::standard() {
  std::lock_guard lock(standardMutex());
  auto& slot = standardSlot();
  if (!slot) {
    const auto& documents = Application::shared().documentsPath();
    // With no documents path the file path is empty: the defaults then live in memory only, and
    // synchronize reports false.
    slot = std::make_unique<UserDefaults>(documents.empty() ? std::filesystem::path() : documents / kFileName);
  }
  return *slot;
}

void UserDefaults::resetStandard() {
  std::lock_guard lock(standardMutex());
  // The next standard() builds a fresh instance from the file; a reference taken before this must
  // not be used after it.
  standardSlot().reset();
}

UserDefaults::UserDefaults(std::filesystem::path file) : file_(std::move(file)) { read(); }

void UserDefaults::read() {
  if (file_.empty()) return;
  std::ifstream in(file_, std::ios::binary);
  if (!in) return;  // none kept yet
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // With exceptions off, bad JSON parses to a discarded value, which is not an object and so
  // leaves the map empty.
  auto json = nlohmann::json::parse(text, nullptr, false);
  if (!json.is_object()) {
    debugLog("user defaults: " + file_.string() + " is no defaults file; starting with none");
    return;
  }
  for (const auto& [key, stored] : json.items()) {
    if (auto value = valueOf(stored)) {
      values_.emplace(key, std::move(*value));
    } else {
      debugLog("user defaults: the value of \"" + key + "\" is of no kind they keep; left out");
    }
  }
}

// Runs with mutex_ already held by each caller; written_ records whether this latest write reached
// the file, for synchronize.
void UserDefaults::write() {
  if (file_.empty()) {
    written_ = false;
    return;
  }
  nlohmann::json json = nlohmann::json::object();
  for (const auto& [key, value] : values_) json[key] = jsonOf(value);
  auto error = writeFileAtomically(file_, json.dump(1));
  written_ = !error;
  if (error) debugLog("user defaults: cannot write " + file_.string() + ": " + error.message());
}

std::optional<DefaultsValue> UserDefaults::objectForKey(std::string_view key) const {
  std::lock_guard lock(mutex_);
  auto it = values_.find(key);
  if (it == values_.end()) return std::nullopt;
  return it->second;
}

std::optional<std::string> UserDefaults::stringForKey(std::string_view key) const {
  auto value = objectForKey(key);
  if (!value) return std::nullopt;
  if (const auto* s = std::get_if<std::string>(&*value)) return *s;
  if (const auto* i = std::get_if<std::int64_t>(&*value)) return std::to_string(*i);
  // A boolean reads as "1" or "0"; data gives none.
  if (const auto* b = std::get_if<bool>(&*value)) return *b ? "1" : "0";
  return std::nullopt;
}

std::int64_t UserDefaults::integerForKey(std::string_view key) const {
  auto value = objectForKey(key);
  if (!value) return 0;
  if (const auto* i = std::get_if<std::int64_t>(&*value)) return *i;
  if (const auto* b = std::get_if<bool>(&*value)) return *b ? 1 : 0;
  if (const auto* s = std::get_if<std::string>(&*value)) return leadingInteger(*s);
  return 0;
}

bool UserDefaults::boolForKey(std::string_view key) const {
  auto value = objectForKey(key);
  if (!value) return false;
  if (const auto* b = std::get_if<bool>(&*value)) return *b;
  if (const auto* i = std::get_if<std::int64_t>(&*value)) return *i != 0;
  // Case-insensitive "yes" or "true", or any nonzero leading integer: "YES" and "2" are true,
  // while "no" and "0" are false.
  if (const auto* s = std::get_if<std::string>(&*value)) return isYes(*s) || leadingInteger(*s) != 0;
  return false;
}

std::optional<DefaultsData> UserDefaults::dataForKey(std::string_view key) const {
  auto value = objectForKey(key);
  if (!value) return std::nullopt;
  if (const auto* d = std::get_if<DefaultsData>(&*value)) return *d;
  return std::nullopt;
}

void UserDefaults::setObject(DefaultsValue value, std::string key) {
  std::lock_guard lock(mutex_);
  values_.insert_or_assign(std::move(key), std::move(value));
  write();
}

void UserDefaults::removeObjectForKey(std::string_view key) {
  std::lock_guard lock(mutex_);
  auto it = values_.find(key);
  // A key that is not there writes nothing.
  if (it == values_.end()) return;
  values_.erase(it);
  write();
}

bool UserDefaults::synchronize() {
  std::lock_guard lock(mutex_);
  // Writes only when the last write did not reach the file; the result says whether the file now
  // holds the map.
  if (!written_) write();
  return written_;
}

}  // namespace platform
