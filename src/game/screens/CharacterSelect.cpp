/*
 * Turns a stored index into one active character and, if wanted, a row of buttons that change it.
 * ApplyChoice reads the index in the creation step. Select never swaps characters in place: it
 * stores the new index and reloads the scene, so that the next creation step applies it. Each
 * update shows the button canvas only while no round is active.
 */
#include "game/screens/CharacterSelect.h"

#include <fmt/format.h>

#include "game/common/PlayerRef.h"
#include "game/common/SceneUI.h"
#include "game/common/UiBuild.h"
#include "game/round/GameModeManager.h"
#include "engine/scene/Find.h"
#include "engine/store/PlainPrefs.h"

namespace veil {

int CharacterSelect::CurrentIndex() const {
    if (characters.empty()) return 0;
    const int stored = Use<PlainPrefs>().GetInt(prefsKey, 0);
    // An index saved with a longer list is pulled back into range: with two characters, a stored 5
    // reads as 1.
    return Clamp(stored, 0, static_cast<int>(characters.size()) - 1);
}

void CharacterSelect::Select(int i) {
    if (characters.empty()) return;
    i = Clamp(i, 0, static_cast<int>(characters.size()) - 1);
    if (i == CurrentIndex()) return;
    PlainPrefs& prefs = Use<PlainPrefs>();
    prefs.SetInt(prefsKey, i);
    // Saved before the reload, since the new scene reads its choice from the store.
    prefs.Save();
    World::Current().ReloadScene();
}

void CharacterSelect::OnCreate() { ApplyChoice(); }

// Runs in the creation step, so the chosen character is the player before anything starts.
void CharacterSelect::ApplyChoice() {
    if (characters.empty()) return;
    const int chosen = CurrentIndex();
    for (std::size_t k = 0; k < characters.size(); ++k) {
        Object* character = characters[k];
        if (!character) continue;
        const bool isChosen = static_cast<int>(k) == chosen;
        if (isChosen) {
            // The chosen character is posed and registered as the player before it is activated
            // below.
            character->SetPose(homePos, FromEuler(homeEuler));
            character->SetLocalScale(homeScale);
            PlayerRef::SetActive(character);
        }
        character->SetActive(isChosen);
    }
}

void CharacterSelect::OnStart() {
    gmm = FindComponent<GameModeManager>();
    if (!showHomeButtons) return;
    BuildButtons();
    RefreshHighlight();
}

void CharacterSelect::OnUpdate(float) {
    if (!canvasGO) return;
    // Without a mode manager the row counts as outside a round and stays visible.
    const bool shown = !gmm || !gmm->RoundActive();
    if (canvasGO->ActiveSelf() != shown) canvasGO->SetActive(shown);
}

std::shared_ptr<const Sprite> CharacterSelect::Solid() {
    if (!_solid) _solid = UiBuild::MakeSolidSprite(4);
    return _solid;
}

void CharacterSelect::BuildButtons() {
    bool created = false;
    Object& canvas = SceneUI::GetOrCreateCanvas("CharSelectCanvas", created);
    canvas.SetParent(nullptr);
    if (created) {
        // Laid out for a tall screen; the square reference keeps the row readable on a wide one.
        UiBuild::MakeOverlayCanvas(canvas, 45, UiBuild::PopupReference, 1);
    }
    UiBuild::AcceptPointers(canvas);
    canvasGO = &canvas;

    btnBgs.clear();
    for (std::size_t k = 0; k < characters.size(); ++k) {
        const int index = static_cast<int>(k);
        Object& button = UiBuild::Child(canvas, fmt::format("CharBtn{}", k));
        // With the default sizes the buttons start at x = 40, 370 and 700.
        const Vec2 offset{rowPosition.x + (buttonSize.x + buttonGap) * static_cast<float>(k),
                          rowPosition.y};
        UiBuild::Place(button, {0, 1}, offset, buttonSize);
        Image& image = UiBuild::AddImage(button, Solid());
        Button& click = UiBuild::AddButton(button);
        // Clears what the button may already carry, so that one press calls Select once.
        click.onClick.RemoveAllListeners();
        click.onClick.AddListener(*this, [this, index] { Select(index); });
        btnBgs.emplace_back(image);

        Object& label = UiBuild::Child(button, "L");
        UiBuild::Stretch(label);
        // Characters beyond the label list get a numbered name: with two labels, the third reads
        // "Char 3".
        const std::string text =
            k < buttonLabels.size() ? buttonLabels[k] : fmt::format("Char {}", k + 1);
        UiBuild::AddText(label, text, LabelSize).raycastTarget = false;
    }
}

void CharacterSelect::RefreshHighlight() {
    const int current = CurrentIndex();
    // BuildButtons adds one background per list entry, null characters included, so k is also the
    // character's index.
    for (std::size_t k = 0; k < btnBgs.size(); ++k) {
        if (Image* image = btnBgs[k]) {
            image->color = static_cast<int>(k) == current ? CurrentColor : OtherColor;
        }
    }
}

}  // namespace veil
