#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/NameId.h"
#include "engine/scene/Component.h"

namespace veil {

class Animator;
class Font;
class Image;

/// A developer overlay for trying the player character's animations by hand: a column of buttons
/// in the top-right corner that fires the two gun animations and switches the held pose.
class AnimTester : public Component {
public:
    std::string characterRootName = "Player";
    Ref<Animator> anim;
    std::shared_ptr<Font> font;  ///< The default interface font when left empty.
    int activePose = 0;          ///< 0 for none.
    std::vector<Ref<Image>> poseBtnImgs;

    static constexpr Color Normal{0.18f, 0.2f, 0.26f, 0.95f};
    static constexpr Color Active{0.2f, 0.62f, 0.34f, 1};
    static constexpr NameId PoseHash{"Pose"};
    static constexpr std::array<const char*, 2> ActLabels{"Attack", "Gun Walk"};
    static constexpr std::array<const char*, 2> ActTrigs{"GunAttack", "GunWalking"};

    /// Switches pose n on, or off when it is the one on.
    void TogglePose(int n);
    void AuthorUI();

protected:
    void OnStart() override;

private:
    void BuildOverlay();
    Image& BuildButton(Object& canvas, const std::string& name, const std::string& label, int row,
                       Action onClick);
    void RefreshHighlights();
};

}  // namespace veil
