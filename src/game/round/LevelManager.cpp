/*
 * Keeps the chosen level's index in the preferences and at most one room instance to match it.
 * SetLevel and Cycle only store the index and raise the event; the room changes when
 * ApplyActiveRoom is called.
 */
#include "game/round/LevelManager.h"

#include "engine/core/Log.h"
#include "engine/render/gltf/Model.h"
#include "engine/scene/Find.h"
#include "engine/scene/Resources.h"
#include "engine/store/PlainPrefs.h"

namespace veil {

void LevelManager::OnCreate() {
    if (!_instance) _instance = this;
    current = Use<PlainPrefs>().GetInt(prefsKey, 0);
    // A stored 5 with 3 levels becomes 2.
    if (Count() > 0) current = Clamp(current, 0, Count() - 1);
}

int LevelManager::Current() const { return Count() == 0 ? 0 : Clamp(current, 0, Count() - 1); }

const LevelManager::LevelDef* LevelManager::Selected() const {
    return levels.empty() ? nullptr : &levels[static_cast<std::size_t>(Current())];
}

std::string LevelManager::CurrentRoomName() const {
    return Selected() ? Selected()->roomName : "Room";
}

std::string LevelManager::CurrentDisplayName() const {
    return Selected() ? Selected()->displayName : "Room";
}

void LevelManager::Store() {
    Use<PlainPrefs>().SetInt(prefsKey, current);
    onLevelChanged.Raise();
}

void LevelManager::SetLevel(int i) {
    if (levels.empty()) return;
    current = Clamp(i, 0, Count() - 1);
    Store();
}

void LevelManager::Cycle() {
    if (Count() < 2) return;
    // Wraps round: with 3 levels, 2 is followed by 0.
    current = (Current() + 1) % Count();
    Store();
}

bool LevelManager::ApplyActiveRoom() {
    const std::string name = CurrentRoomName();
    // False tells the caller that no new room was made, even if a hidden one is shown again.
    if (_roomInstance && _loadedRoomName == name) {
        if (!_roomInstance->ActiveSelf()) _roomInstance->SetActive(true);
        return false;
    }
    const std::shared_ptr<Model> room = LoadResource<Model>(prefabDir + name);
    if (!room) {
        Log::Warning(
            "[LevelManager] Room prefab not found: Resources/{}{} — create it at "
            "Assets/Resources/{}{}.prefab.",
            prefabDir, name, prefabDir, name);
        return false;
    }
    // Kept because _roomInstance is about to be overwritten. The old room goes only after the new
    // one exists, and unused resources are released last, once it no longer holds any.
    Object* previous = _roomInstance.Get();
    Object& made = room->Instantiate();
    made.name = name;
    made.SetActive(true);
    _roomInstance = &made;
    _loadedRoomName = name;
    if (previous) previous->DestroyNow();
    Use<Resources>().ReleaseUnused();
    lastAppliedRoom = name;
    return true;
}

void LevelManager::HideRoom() {
    if (_roomInstance && _roomInstance->ActiveSelf()) _roomInstance->SetActive(false);
}

bool LevelManager::TryGetSpawn(Vec3& pos, Quat& rot) const {
    // Both outputs are reset even when no level is there to fill them.
    pos = {};
    rot = Quat{};
    const LevelDef* level = Selected();
    if (!level) return false;
    pos = level->playerSpawnPos;
    rot = FromEuler(level->playerSpawnEuler);
    return true;
}

Object* LevelManager::FindInScene(const std::string& name) {
    return name.empty() ? nullptr : veil::FindInScene(name);
}

}  // namespace veil
