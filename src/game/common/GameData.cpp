/*
 * Reads and writes the saved values through UtilGame, with one key for each getter and setter
 * pair. The small helpers add the shared child argument, and each getter names the fallback for
 * its key. A key is spelled out in both the getter and the setter, so the two must stay identical;
 * changing both would leave values saved under the old key unread.
 */
#include "game/common/GameData.h"

#include "game/common/UtilGame.h"

namespace veil {

namespace {

// Shared by all four helpers, so that reads and writes address the same child.
constexpr const char* Child = "none";

int Int(const char* key, int fallback) { return UtilGame::GetDataInt(key, fallback, Child); }
void SetInt(const char* key, int value) { UtilGame::SetDataInt(key, value, Child); }
bool Bool(const char* key, bool fallback) { return UtilGame::GetDataBool(key, fallback, Child); }
void SetBool(const char* key, bool value) { UtilGame::SetDataBool(key, value, Child); }

}  // namespace

// With nothing saved the player has 100 coins, not 0.
int GameData::Coin() { return Int("Coin", 100); }
void GameData::SetCoin(int value) { SetInt("Coin", value); }
int GameData::isRate() { return Int("isRate", 0); }
void GameData::SetIsRate(int value) { SetInt("isRate", value); }
int GameData::GameSession1() { return Int("GameSession1", 0); }
void GameData::SetGameSession1(int value) { SetInt("GameSession1", value); }
int GameData::IsSession1() { return Int("IsSession1", 0); }
void GameData::SetIsSession1(int value) { SetInt("IsSession1", value); }

bool GameData::Music() { return Bool("Music", true); }
void GameData::SetMusic(bool on) {
    SetBool("Music", on);
    // Raised after the write, so a listener that calls Music() gets the new value. The other
    // setters raise nothing.
    OnMusicChanged.Raise();
}
bool GameData::Sound() { return Bool("Sound", true); }
void GameData::SetSound(bool on) { SetBool("Sound", on); }
bool GameData::Vibrate() { return Bool("Vibrate", true); }
void GameData::SetVibrate(bool on) { SetBool("Vibrate", on); }
int GameData::IndexPlayer() { return Int("IndexPlayer", 0); }
void GameData::SetIndexPlayer(int value) { SetInt("IndexPlayer", value); }
int GameData::Tutorial() { return Int("Tutorial", 0); }
void GameData::SetTutorial(int value) { SetInt("Tutorial", value); }
int GameData::FloorInter() { return Int("FloorInter", 0); }
void GameData::SetFloorInter(int value) { SetInt("FloorInter", value); }
// Separate from isRate, under a key of its own.
int GameData::Rate() { return Int("Rate", 0); }
void GameData::SetRate(int value) { SetInt("Rate", value); }
int GameData::AOAFisrt() { return Int("AOAFisrt", 0); }
void GameData::SetAOAFisrt(int value) { SetInt("AOAFisrt", value); }
int GameData::Native() { return Int("Native", 0); }
void GameData::SetNative(int value) { SetInt("Native", value); }
int GameData::InterSplash() { return Int("InterSplash", 0); }
void GameData::SetInterSplash(int value) { SetInt("InterSplash", value); }
int GameData::AOAInter() { return Int("AOAInter", 0); }
void GameData::SetAOAInter(int value) { SetInt("AOAInter", value); }
int GameData::TimeInterAds() { return Int("TimeInterAds", 0); }
void GameData::SetTimeInterAds(int value) { SetInt("TimeInterAds", value); }

}  // namespace veil
