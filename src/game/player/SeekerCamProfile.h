#pragma once

#include "engine/scene/Component.h"

namespace veil {

/// A character's own framing of the seeker's over-the-shoulder view; each value replaces the
/// camera controller's field of the same name while this character is the active one. World units.
class SeekerCamProfile : public Component {
public:
    float tpsHeight = 4.99f;       ///< Camera height above the hips.
    float tpsBack = 0.12f;         ///< Distance behind; 0 is right above the head.
    float tpsSide = -0.07f;        ///< Sideways offset, + is right.
    float tpsLookAhead = 10.7f;    ///< Distance ahead of the point looked at.
    float tpsLookHeight = 2.5f;    ///< Its height above the hips.
    float tpsLookSide = 0.5f;      ///< Its sideways offset.
    float proneHeightDrop = 2.5f;  ///< Camera drop when lying down.
    float proneLookDrop = 1.8f;    ///< Drop of the point looked at when lying down.
    float proneBack = 0.12f;       ///< Distance behind when lying down, in place of tpsBack.
};

}  // namespace veil
