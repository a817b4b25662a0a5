#pragma once
// User defaults: the app's few settings, key to value, kept in one file of the documents
// folder (kFileName) and read back when the app next starts.
//
// A value is a string, an integer, a boolean or data (bytes). The typed readers answer
// as the phone's do for a key that holds another kind: stringForKey gives an integer's
// digits and a boolean as "1" or "0"; integerForKey gives a boolean as 1 or 0 and a
// string's leading integer (0 when it has none); boolForKey is true for a non-zero
// integer and for a string that is "yes" or "true" in any case or whose leading integer
// is not 0. A missing key reads as none, 0 or false.
//
// Each change is written to the file at once, whole and atomically (core/AtomicFile.h,
// mode 0600), so what was set survives a process killed right after it, and a write cut
// short leaves the file as it was. When a write fails the values stay set in memory and
// synchronize() writes them again. A file that cannot be read as defaults (damaged by
// hand) is left alone and the app starts with none; the next change replaces it.
//
// Safe from any thread.

#include <cstdint>
#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace platform {

using DefaultsData = std::vector<std::uint8_t>;
using DefaultsValue = std::variant<std::string, std::int64_t, bool, DefaultsData>;

class UserDefaults {
 public:
  static constexpr const char* kFileName = "UserDefaults.json";

  // The app's defaults, in kFileName of Application::documentsPath(), read on the first
  // call after the process starts or resetStandard(). Without a documents folder they
  // are kept in memory only.
  static UserDefaults& standard();
  // Forgets the app's defaults without writing; the next standard() reads the file of
  // the documents folder then. The application's reset calls it; nothing may hold the
  // old object.
  static void resetStandard();

  // Defaults kept in `file`, read now.
  explicit UserDefaults(std::filesystem::path file);
  UserDefaults(const UserDefaults&) = delete;
  UserDefaults& operator=(const UserDefaults&) = delete;

  std::optional<DefaultsValue> objectForKey(std::string_view key) const;
  std::optional<std::string> stringForKey(std::string_view key) const;
  std::int64_t integerForKey(std::string_view key) const;
  bool boolForKey(std::string_view key) const;
  std::optional<DefaultsData> dataForKey(std::string_view key) const;

  void setObject(DefaultsValue value, std::string key);
  void setString(std::string value, std::string key) { setObject(std::move(value), std::move(key)); }
  void setInteger(std::int64_t value, std::string key) { setObject(value, std::move(key)); }
  void setBool(bool value, std::string key) { setObject(value, std::move(key)); }
  void setData(DefaultsData value, std::string key) { setObject(std::move(value), std::move(key)); }
  void removeObjectForKey(std::string_view key);

  // Writes the values again when an earlier write failed. True when the file holds
  // every value set; false when it cannot be written (or there is no file).
  bool synchronize();

 private:
  void read();
  // Writes every value; called with the lock held.
  void write();

  std::filesystem::path file_;
  mutable std::mutex mutex_;
  std::map<std::string, DefaultsValue, std::less<>> values_;
  bool written_ = true;
};

}  // namespace platform
