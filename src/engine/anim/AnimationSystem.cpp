/*
 * Calls Animate on registered animators; it holds bare pointers, so an animator must be removed
 * before it is destroyed.
 */
#include "engine/anim/AnimationSystem.h"

#include "engine/anim/Animator.h"

namespace veil {

void AnimationSystem::Add(Animator& animator) { _animators.push_back(&animator); }

void AnimationSystem::Remove(Animator& animator) { std::erase(_animators, &animator); }

void AnimationSystem::OnAnimate(float dt) {
    for (Animator* animator : _animators) animator->Animate(dt);
}

}  // namespace veil
