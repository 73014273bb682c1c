/*
 * Wraps the preference store in typed reads and writes, and adds helpers for connectivity, time
 * and label colour. ComposeKey builds keys that carry a child name, and ComposeNoneKey builds keys
 * for values without one. Reads hand the caller's fallback to the store, while writes and
 * deletions save straight away. StringToDateTime checks the shape of a text before it reads any
 * number from it.
 */
#include "game/common/UtilGame.h"

#include <charconv>

#include <fmt/format.h>

#include "services/DeviceStatus.h"
#include "services/Service.h"
#include "engine/core/Application.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/scene/World.h"
#include "engine/store/ObscuredPrefs.h"

namespace veil::UtilGame {

namespace {

ObscuredPrefs& Store() { return Use<ObscuredPrefs>(); }

}  // namespace

// The parts are joined without escaping, so different pairs can meet in one key: "a_b" with "c"
// equals "a" with "b_c". Changing this format would leave values already stored out of reach.
std::string ComposeKey(const std::string& key, const std::string& child) {
    return key + "_" + child + "_" + Application::Identifier();
}

int GetDataInt(const std::string& key, int fallback, const std::string& child) {
    return Store().GetInt(ComposeKey(key, child), fallback);
}

void SetDataInt(const std::string& key, int value, const std::string& child) {
    Store().SetInt(ComposeKey(key, child), value);
    Store().Save();
}

// Booleans are kept as the integers 1 and 0.
bool GetDataBool(const std::string& key, bool fallback, const std::string& child) {
    // The fallback passes through the same integers, so it comes back unchanged when nothing is
    // stored. A stored 2 reads as false even if the fallback is true.
    return GetDataInt(key, fallback ? 1 : 0, child) == 1;
}

void SetDataBool(const std::string& key, bool value, const std::string& child) {
    SetDataInt(key, value ? 1 : 0, child);
}

float GetDataFloat(const std::string& key, float fallback, const std::string& child) {
    return Store().GetFloat(ComposeKey(key, child), fallback);
}

void SetDataFloat(const std::string& key, float value, const std::string& child) {
    Store().SetFloat(ComposeKey(key, child), value);
    Store().Save();
}

double GetDataDouble(const std::string& key, double fallback, const std::string& child) {
    return Store().GetDouble(ComposeKey(key, child), fallback);
}

void SetDataDouble(const std::string& key, double value) {
    Store().SetDouble(key + "_" + Application::Identifier(), value);
    Store().Save();
}

std::string GetDataString(const std::string& key, const std::string& fallback,
                          const std::string& child) {
    return Store().GetString(ComposeKey(key, child), fallback);
}

void SetDataString(const std::string& key, const std::string& value, const std::string& child) {
    Store().SetString(ComposeKey(key, child), value);
    Store().Save();
}

bool HasData(const std::string& key, const std::string& child) {
    return Store().HasKey(ComposeKey(key, child));
}

void DeleteData(const std::string& key, const std::string& child) {
    Store().DeleteKey(ComposeKey(key, child));
    Store().Save();
}

// Gives the same key as ComposeKey with the child "none", so that child name shares its entries
// with this family.
std::string ComposeNoneKey(const std::string& key) {
    return key + "_none_" + Application::Identifier();
}

int GetInt(const std::string& key, int fallback) {
    return Store().GetInt(ComposeNoneKey(key), fallback);
}

void SetInt(const std::string& key, int value) {
    Store().SetInt(ComposeNoneKey(key), value);
    Store().Save();
}

float GetFloat(const std::string& key, float fallback) {
    return Store().GetFloat(ComposeNoneKey(key), fallback);
}

void SetFloat(const std::string& key, float value) {
    Store().SetFloat(ComposeNoneKey(key), value);
    Store().Save();
}

double GetDouble(const std::string& key, double fallback) {
    return Store().GetDouble(ComposeNoneKey(key), fallback);
}

void SetDouble(const std::string& key, double value) {
    Store().SetDouble(ComposeNoneKey(key), value);
    Store().Save();
}

// Shares its entry with GetInt and SetInt: after SetBool with true, GetInt on the same name
// returns 1.
bool GetBool(const std::string& key, bool fallback) { return GetInt(key, fallback ? 1 : 0) == 1; }
void SetBool(const std::string& key, bool value) { SetInt(key, value ? 1 : 0); }

std::string GetString(const std::string& key, const std::string& fallback) {
    return Store().GetString(ComposeNoneKey(key), fallback);
}

void SetString(const std::string& key, const std::string& value) {
    Store().SetString(ComposeNoneKey(key), value);
    Store().Save();
}

bool HasKey(const std::string& key) { return Store().HasKey(ComposeNoneKey(key)); }

void DeleteKey(const std::string& key) {
    Store().DeleteKey(ComposeNoneKey(key));
    Store().Save();
}

bool IsInternetAvailable() {
    // Every state other than NotReachable counts as online, whatever the kind of connection.
    return Service<DeviceStatus>().InternetReachability() !=
           DeviceStatus::Reachability::NotReachable;
}

bool CheckInternetConnection() {
    if (IsInternetAvailable()) return true;
    Log::Info("Error. Check internet connection!");
    return false;
}

std::chrono::local_seconds DateTimeNow() { return World::Current().RealClock().LocalTime(); }

std::string DateTimeToString(std::chrono::local_seconds time) { return FormatLocalTime(time); }

std::optional<std::chrono::local_seconds> StringToDateTime(const std::string& text) {
    using namespace std::chrono;
    // A 0 stands for any digit.
    constexpr std::string_view Form = "0000-00-00 00:00:00";
    // The equal length makes every index below valid, both in the loop and in the fixed offsets
    // given to `number`.
    if (text.size() != Form.size()) return std::nullopt;
    for (std::size_t i = 0; i < Form.size(); ++i) {
        const bool digit = text[i] >= '0' && text[i] <= '9';
        // Where the form has a 0 the text needs a digit; elsewhere the character must match
        // exactly. "2024/03/05 14:07:09" fails at index 4.
        if (Form[i] == '0' ? !digit : text[i] != Form[i]) return std::nullopt;
    }
    // The result of from_chars needs no check, because the loop has proved that these places hold
    // digits, and four of them at most fit an int.
    const auto number = [&](std::size_t at, std::size_t length) {
        int value = 0;
        std::from_chars(text.data() + at, text.data() + at + length, value);
        return value;
    };
    const year_month_day date{year{number(0, 4)}, month{static_cast<unsigned>(number(5, 2))},
                              day{static_cast<unsigned>(number(8, 2))}};
    const int hour = number(11, 2), minute = number(14, 2), second = number(17, 2);
    // Has to precede the conversion to days, which would carry 2023-02-30 over to 2 March instead
    // of refusing it. Lower bounds need no test, since digits alone cannot give a negative number.
    // A leap second, 60, is refused.
    if (!date.ok() || hour > 23 || minute > 59 || second > 59) return std::nullopt;
    // Adds the time to midnight of the date: 14:07:09 is 50400 + 420 + 9 = 50829 seconds.
    return local_days{date} + hours{hour} + minutes{minute} + seconds{second};
}

std::string ColorText(const std::string& text, const Color& colour) {
    const Color32 bytes = colour.ToBytes();
    // Two digits are always written, so an alpha of 5 becomes "05" and 128 becomes "80".
    const std::string alpha = bytes.a == 255 ? "" : fmt::format("{:02X}", bytes.a);
    // The text goes in as it is, so rich text tags inside it stay active.
    return fmt::format("<color=#{}{}>{}</color>", colour.ToHex(), alpha, text);
}

}  // namespace veil::UtilGame
