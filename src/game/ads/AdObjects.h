#pragma once

namespace veil {

/// Makes the ad and service objects of a scene. The first scene of a run gets those that live for
/// the whole run (the ad facade and policy, analytics, the social service, notifications and the
/// update check); every scene gets the second network's manager and the native overlay's two
/// receivers, since the overlay can show in any scene.
void BuildAdObjects();

}  // namespace veil
