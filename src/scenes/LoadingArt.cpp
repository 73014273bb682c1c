/*
 * Builds the loading picture as a small tree of objects under the given canvas and returns the
 * Image of the bar, so that the caller can drive progress without finding it by name.
 */
#include "scenes/LoadingArt.h"

#include "game/common/UiBuild.h"

namespace veil::scenes {

Image& BuildLoadingArt(Object& canvas) {
    Object& bg = Object::Create("Bg", &canvas);
    UiBuild::Stretch(bg);
    UiBuild::AddImage(bg, UiBuild::LoadSprite("LoadingBackdrop"));

    Object& logo = Object::Create("Logo", &bg);
    UiBuild::Place(logo, {0.5f, 0.5f}, {0, 140}, {1000, 380});
    UiBuild::AddImage(logo, UiBuild::LoadSprite("Logo")).preserveAspect = true;

    Object& track = Object::Create("Pro", &bg);
    UiBuild::Place(track, {0.5f, 0}, {0, 190}, {920, 60});
    UiBuild::AddImage(track, UiBuild::LoadSprite("LoadingTrack"));

    Object& fill = Object::Create("Fill", &track);
    // Centred in the 920 by 60 track, which leaves a rim of 20 units at either end and 12 above
    // and below.
    UiBuild::Place(fill, {0.5f, 0.5f}, {0, 0}, {880, 36});
    Image& bar = UiBuild::AddImage(fill, UiBuild::LoadSprite("LoadingFill"));
    bar.type = Image::Type::Filled;
    bar.fillMethod = Image::FillMethod::Horizontal;
    bar.SetFillAmount(0);

    Object& label = Object::Create("Label", &bg);
    UiBuild::Place(label, {0.5f, 0}, {0, 110}, {900, 60});
    UiBuild::AddText(label, "Loading...", 40).raycastTarget = false;
    return bar;
}

}  // namespace veil::scenes
