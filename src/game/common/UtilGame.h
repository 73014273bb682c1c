#pragma once

#include <chrono>
#include <optional>
#include <string>

#include "engine/core/Color.h"

namespace veil {

/// Reads and writes the obscuring store under keys that belong to this application: a value's
/// name, "_", a child name, "_" and the application identifier. Every write is saved at once.
/// Also asks the device whether it is online, reads its clock and colours label text.
namespace UtilGame {

std::string ComposeKey(const std::string& key, const std::string& child);

int GetDataInt(const std::string& key, int fallback, const std::string& child);
void SetDataInt(const std::string& key, int value, const std::string& child);
/// Only a stored 1 reads as true.
bool GetDataBool(const std::string& key, bool fallback, const std::string& child);
void SetDataBool(const std::string& key, bool value, const std::string& child);
float GetDataFloat(const std::string& key, float fallback, const std::string& child);
void SetDataFloat(const std::string& key, float value, const std::string& child);
double GetDataDouble(const std::string& key, double fallback, const std::string& child);
/// Takes no child name: the value is kept under its name, "_" and the application identifier,
/// where GetDataDouble does not look.
void SetDataDouble(const std::string& key, double value);
std::string GetDataString(const std::string& key, const std::string& fallback,
                          const std::string& child);
void SetDataString(const std::string& key, const std::string& value, const std::string& child);
bool HasData(const std::string& key, const std::string& child);
void DeleteData(const std::string& key, const std::string& child);

// The second family keys a value by its name, "_none_" and the application identifier alone.

std::string ComposeNoneKey(const std::string& key);
int GetInt(const std::string& key, int fallback);
void SetInt(const std::string& key, int value);
float GetFloat(const std::string& key, float fallback);
void SetFloat(const std::string& key, float value);
double GetDouble(const std::string& key, double fallback);
void SetDouble(const std::string& key, double value);
bool GetBool(const std::string& key, bool fallback);
void SetBool(const std::string& key, bool value);
std::string GetString(const std::string& key, const std::string& fallback);
void SetString(const std::string& key, const std::string& value);
bool HasKey(const std::string& key);
void DeleteKey(const std::string& key);

/// Whether the device can reach the internet at all.
bool IsInternetAvailable();
/// The same, with a line in the log when it cannot.
bool CheckInternetConnection();

/// The device's local date and time.
std::chrono::local_seconds DateTimeNow();
/// "YYYY-MM-DD hh:mm:ss": the form in which a moment is kept as text.
std::string DateTimeToString(std::chrono::local_seconds time);
/// Reads that form back; none for anything else, a date that does not exist included.
std::optional<std::chrono::local_seconds> StringToDateTime(const std::string& text);

/// `text` in `colour` on a label that reads rich text. The alpha is written only when the colour
/// is not opaque.
std::string ColorText(const std::string& text, const Color& colour);

}  // namespace UtilGame

}  // namespace veil
