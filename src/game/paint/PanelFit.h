#pragma once

#include "engine/scene/Component.h"

namespace veil {

/// Keeps a panel on one side of the screen clear of the body being painted or posed, which the
/// camera holds in the middle: on a screen too narrow for the panel's own scale, it shrinks the
/// panel about its pivot until its inner edge ends beside the body, and grows it back on a wider
/// one. The side is the one its pivot lies on. The panel's layout is otherwise left as authored.
class PanelFit : public Component {
public:
    /// Of the screen's height: half the body's width on screen. The camera's view is set by its
    /// height, so the body's size on screen follows the height alone.
    float bodyHalfWidth = 0.08f;
    /// Of the authored scale: the least the panel is shrunk to, so that it stays usable.
    float smallestShare = 0.5f;

    /// Applies the fit now.
    void Fit();

protected:
    void OnCreate() override;
    void OnEnable() override { Fit(); }

private:
    void OnLateUpdate(float) override { Fit(); }

    float _authoredScale = 1;
};

}  // namespace veil
