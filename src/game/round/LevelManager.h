#pragma once

#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/scene/Component.h"

namespace veil {

/// The level table: the playable rooms, the selected one (kept in the plain store) and the one
/// live room, made from its template only when it is needed so that one room's meshes and
/// textures are in memory at a time.
class LevelManager : public Component {
public:
    /// One playable room.
    struct LevelDef {
        std::string roomName =
            "Room";  ///< Its template under `prefabDir`, and the live object's name.
        std::string displayName = "Room";  ///< The map button's label.
        Vec3 playerSpawnPos;               ///< World units.
        Vec3 playerSpawnEuler;             ///< Degrees.
    };

    std::vector<LevelDef> levels;
    std::string prefsKey = "SelectedLevel";
    std::string prefabDir = "Rooms/";
    /// Raised after every change of the selection.
    Event<> onLevelChanged;
    int current = 0;
    std::string lastAppliedRoom;

    /// The first table of the game scene; replaced by the next scene's table after a reload.
    static LevelManager* Instance() { return _instance.Get(); }

    int Count() const { return static_cast<int>(levels.size()); }
    int Current() const;
    std::string CurrentRoomName() const;
    std::string CurrentDisplayName() const;

    /// Selects an entry, clamped into the table, and stores it.
    void SetLevel(int i);
    /// Selects the next entry, wrapping round, and stores it.
    void Cycle();
    /// Shows the selected room, making it from its template when another one is live. True when
    /// a new room object was made.
    bool ApplyActiveRoom();
    void HideRoom();
    /// The selected entry's spawn pose; false for an empty table.
    bool TryGetSpawn(Vec3& pos, Quat& rot) const;
    /// The object of that name, inactive ones included.
    static Object* FindInScene(const std::string& name);

protected:
    void OnCreate() override;

private:
    const LevelDef* Selected() const;
    void Store();

    static inline Ref<LevelManager> _instance;
    Ref<Object> _roomInstance;
    std::string _loadedRoomName;
};

}  // namespace veil
