/*
 * Builds or adopts a button under the home canvas and ties it to the level manager in both
 * directions: a click cycles the level, and a level change rewrites the label. Build can run more
 * than once, from AuthorUI and again from OnStart, so it reuses existing objects by name.
 */
#include "game/screens/MapSelectUI.h"

#include "game/common/AudioManager.h"
#include "game/common/SceneUI.h"
#include "game/common/UIFont.h"
#include "game/common/UiBuild.h"
#include "game/round/GameModeManager.h"
#include "game/round/LevelManager.h"
#include "engine/core/Log.h"
#include "engine/scene/Find.h"
#include "engine/ui/Button.h"

namespace veil {

void MapSelectUI::OnStart() {
    gmm = FindComponent<GameModeManager>();
    lm = LevelManager::Instance();
    if (!lm) lm = FindComponent<LevelManager>();
    Build();
    if (lm) lm->onLevelChanged.Add(this, [this] { RefreshLabel(); });
    RefreshLabel();
}

void MapSelectUI::OnDestroy() {
    // Uses the same key as the Add in OnStart, so no callback into this component stays behind.
    if (lm) lm->onLevelChanged.Remove(this);
}

void MapSelectUI::AuthorUI() {
    Build();
    RefreshLabel();
}

void MapSelectUI::Build() {
    Object* home = FindInScene(homeCanvasName);
    if (!home) {
        Log::Warning("[MapSelect] '{}' not found — map button not built.", homeCanvasName);
        return;
    }
    bool created = false;
    Object& button = SceneUI::GetOrCreate("MapSelectButton", home, created);
    Image& image = button.GetOrAdd<Image>();
    image.raycastTarget = true;
    // Colour and placement are set on a new button only; an existing one keeps its own.
    if (created) {
        image.color = ButtonColor;
        UiBuild::Place(button, {0.5f, 1}, anchoredPos, size);
    }
    Button& click = UiBuild::AddButton(button);
    // Removes just this component's listeners. Without it, a second Build would make one click
    // call OnClick twice and skip a map.
    click.onClick.RemoveListeners(*this);
    click.onClick.AddListener(*this, [this] { OnClick(); });

    bool labelCreated = false;
    Object& labelObject = SceneUI::GetOrCreate("Label", &button, labelCreated);
    Text& text = labelObject.GetOrAdd<Text>();
    text.font = UIFont::Default();
    text.alignment = TextAnchor::MiddleCenter;
    text.color = Colors::White;
    text.fontSize = fontSize;
    text.fontStyle = FontStyle::Bold;
    text.raycastTarget = false;
    text.horizontalOverflow = Text::HorizontalOverflow::Overflow;
    text.verticalOverflow = Text::VerticalOverflow::Overflow;
    if (labelCreated) UiBuild::Stretch(labelObject);
    label = &text;
}

void MapSelectUI::RefreshLabel() {
    // Leaves the text as it is while the label or the level manager is missing.
    if (label && lm) label->text = "Map: " + lm->CurrentDisplayName();
}

void MapSelectUI::OnClick() {
    if (!lm) return;
    lm->Cycle();
    if (gmm) gmm->RefreshSelectedLevel();
    RefreshLabel();
    AudioManager::PoseChange();
}

}  // namespace veil
