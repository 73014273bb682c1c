/*
 * Runs particles on the CPU and hands them to the frame builder as camera-facing squares. Two
 * flags give the state: playing and not stopped emits, playing and stopped lets the remaining
 * particles die out, and not playing is idle. Simulate moves the old particles first and then
 * emits for the elapsed time, with the rate, the bursts and manual Emit calls all ending in Spawn.
 * Positions and velocities are kept in the simulation space, so bounds and drawing convert
 * positions only when that space is local.
 */
#include "engine/render/ParticleSystem.h"

#include "engine/render/FrameBuilder.h"

namespace veil {

namespace {

constexpr float Gravity = 9.81f;  ///< World units per second squared.

}  // namespace

// With children, this system is acted on only as a member of the list from AllInChildren, inactive
// ones included.
template <class Action>
void ParticleSystem::ForSelfAndChildren(bool withChildren, const Action& action) {
    if (!withChildren) return action(*this);
    for (ParticleSystem* system : Owner().AllInChildren<ParticleSystem>(Include::Inactive)) {
        action(*system);
    }
}

void ParticleSystem::Play(bool withChildren) {
    ForSelfAndChildren(withChildren, [](ParticleSystem& system) {
        // A system that is still emitting is left alone, so repeated calls do not restart its
        // cycle. One that is dying out starts a new cycle and keeps its old particles.
        if (system._playing && !system._stopped) return;
        system._playing = true;
        system._stopped = false;
        system._time = 0;
        system._toEmit = 0;
        system._nextBurst = 0;
        system._delayLeft = system.Pick(system.startDelay);
    });
}

void ParticleSystem::Stop(bool withChildren, Stopping stopping) {
    ForSelfAndChildren(withChildren, [&](ParticleSystem& system) {
        // A plain stop leaves _playing set, and Simulate clears it once the last particle is gone.
        system._stopped = true;
        if (stopping == Stopping::EmittingAndClear) {
            system._particles.clear();
            system._playing = false;
        }
    });
}

void ParticleSystem::Clear(bool withChildren) {
    ForSelfAndChildren(withChildren, [](ParticleSystem& system) { system._particles.clear(); });
}

void ParticleSystem::Emit(int count) { Emit(EmitParams{}, count); }

void ParticleSystem::Emit(const EmitParams& params, int count) {
    for (int i = 0; i < count; ++i) Spawn(params);
}

bool ParticleSystem::IsAlive(bool withChildren) const {
    if (_playing || !_particles.empty() || !withChildren) return _playing || !_particles.empty();
    for (const ParticleSystem* system : Owner().AllInChildren<ParticleSystem>(Include::Inactive)) {
        if (system->_playing || !system->_particles.empty()) return true;
    }
    return false;
}

// Returns a start point in the owner's local space and writes a unit direction to go with it.
Vec3 ParticleSystem::ShapePoint(Vec3& direction) {
    switch (shape) {
        case Shape::Point:
            direction = Normalized(_random.InsideUnitSphere());
            if (direction == Vec3{}) direction = Axis::Forward;
            return {};
        case Shape::Sphere:
        case Shape::Hemisphere: {
            Vec3 point = _random.InsideUnitSphere();
            // Folds the lower half of the ball onto the +z side.
            if (shape == Shape::Hemisphere) point.z = std::abs(point.z);
            direction = Normalized(point);
            if (direction == Vec3{}) direction = Axis::Forward;
            return point * shapeRadius;
        }
        case Shape::Cone: {
            // A point on the base disc, going out at the angle its distance from the axis gives.
            const float turn = _random.Range(0, 2 * Pi);
            // The square root spreads points evenly over the disc: a value of 0.25 gives a reach
            // of 0.5, and half the radius encloses a quarter of the area.
            const float reach = std::sqrt(_random.Value());
            const Vec3 radial{std::cos(turn), std::sin(turn), 0};
            // The direction leans further out towards the rim: with a cone angle of 25, a reach of
            // 0.5 gives 12.5 degrees. The cap of 89 keeps some forward motion.
            const float angle = Clamp(coneAngle, 0.0f, 89.0f) * Deg2Rad * reach;
            direction = Normalized(radial * std::sin(angle) + Axis::Forward * std::cos(angle));
            return radial * (shapeRadius * reach);
        }
    }
    return {};
}

void ParticleSystem::Spawn(const EmitParams& params) {
    // At the limit new particles are dropped, not queued, and this holds for manual Emit calls
    // too.
    if (static_cast<int>(_particles.size()) >= maxParticles) return;
    Particle particle;
    Vec3 direction;
    Vec3 position = ShapePoint(direction);
    Vec3 velocity = direction * Pick(startSpeed);
    // World particles are placed once, at birth, so they stay behind when the owner moves. The
    // velocity is turned with the owner but not scaled.
    if (simulationSpace == Space::World) {
        position = Owner().ToWorld(position);
        velocity = Owner().Rotation() * velocity;
    }
    // Given values replace the results after the conversion, so they must already be in the
    // simulation space.
    particle.position = params.position.value_or(position);
    particle.velocity = params.velocity.value_or(velocity);
    particle.color = params.startColor.value_or(Lerp(startColor, startColorB, _random.Value()));
    particle.size = params.startSize.value_or(Pick(startSize));
    particle.rotation = Pick(startRotation);
    // The floor keeps the division of age by lifetime in AddTo away from zero.
    particle.lifetime = std::max(params.startLifetime.value_or(Pick(startLifetime)), 1e-3f);
    _particles.push_back(particle);
}

void ParticleSystem::Simulate(float dt) {
    if (dt <= 0) return;
    Vec3 gravity = Axis::Down * (gravityModifier * Gravity * dt);
    // Turns world down into the owner's space, so local particles still fall downward when the
    // owner is tilted.
    if (simulationSpace == Space::Local) gravity = glm::inverse(Owner().Rotation()) * gravity;
    // A drag of 0.5 over 0.1 seconds keeps 0.95 of the speed. The floor at zero stops a long step
    // from reversing the motion.
    const float keep = std::max(0.0f, 1 - drag * dt);
    std::erase_if(_particles, [&](Particle& p) {
        p.age += dt;
        p.velocity = (p.velocity + gravity) * keep;
        p.position += p.velocity * dt;
        return p.age >= p.lifetime;
    });
    if (!_playing || _stopped) {
        if (_stopped && _particles.empty()) _playing = false;
        return;
    }
    if (_delayLeft > 0) {
        _delayLeft -= dt;
        if (_delayLeft > 0) return;
        // Only the time beyond the delay goes to emission: with 0.25 seconds of delay left and a
        // step of 0.75, 0.5 remains.
        dt = -_delayLeft;
    }
    float left = dt;
    // Cuts the time at cycle ends so that a long step can cover several cycles. With a duration of
    // 5, a time of 4.5 and 1 second left, the first pass takes 0.5 to end the cycle and the next
    // spends 0.5 in the new one.
    while (left > 0 && !_stopped) {
        const float step = std::min(left, std::max(duration, 1e-3f) - _time);
        _time += step;
        left -= step;
        _toEmit += rateOverTime * step;
        // Whole particles are emitted and the fraction carried: a rate of 10 over 0.25 seconds
        // owes 2.5, so 2 appear and 0.5 waits.
        const int due = FloorToInt(_toEmit);
        _toEmit -= static_cast<float>(due);
        Emit(due);
        // Bursts must be listed by rising time, as one that is not yet due holds back those after
        // it.
        for (; _nextBurst < bursts.size() && bursts[_nextBurst].time <= _time; ++_nextBurst) {
            Emit(bursts[_nextBurst].count);
        }
        if (_time < std::max(duration, 1e-3f)) break;
        if (!looping) {
            _stopped = true;
        } else {
            _time = 0;
            _nextBurst = 0;
        }
    }
}

Bounds ParticleSystem::WorldBounds() const {
    const bool local = simulationSpace == Space::Local;
    Bounds bounds = Bounds::Around(Owner().Position());
    float largest = 0;
    for (const Particle& p : _particles) {
        bounds.Enclose(local ? Owner().ToWorld(p.position) : p.position);
        // Size changes linearly over life, so the larger end bounds every size in between. The
        // full size is used since a turned square's corner lies about 0.71 of its size from the
        // centre.
        largest = std::max(largest, p.size * std::max(sizeOverLifeStart, sizeOverLifeEnd));
    }
    return bounds.Grown(largest);
}

void ParticleSystem::OnCreate() {
    // Starts this system alone, leaving those below to their own setting.
    if (playOnAwake) Play(false);
}

void ParticleSystem::AddTo(FrameBuilder& builder) {
    if (_particles.empty()) return;
    struct Quad {
        Vec3 center;
        float half;
        float rotation;
        Color32 color;
    };
    std::vector<Quad> quads;
    quads.reserve(_particles.size());
    const bool local = simulationSpace == Space::Local;
    for (const Particle& p : _particles) {
        const float t = p.age / p.lifetime;
        const float size = p.size * Lerp(sizeOverLifeStart, sizeOverLifeEnd, t);
        const Color color = p.color * Lerp(colorOverLifeStart, colorOverLifeEnd, t);
        quads.push_back({local ? Owner().ToWorld(p.position) : p.position, size * 0.5f,
                         p.rotation * Deg2Rad, color.ToBytes()});
    }
    // The squares are moved into the callback, which therefore needs nothing from the live
    // particle list. Their corners wait for the right and up axes passed to it.
    builder.AddFacing(
        *this, WorldBounds(),
        [quads = std::move(quads)](const Vec3&, const Vec3& right, const Vec3& up, DrawList& out) {
            out.vertices.reserve(out.vertices.size() + quads.size() * 6);
            for (const Quad& q : quads) {
                const float c = std::cos(q.rotation) * q.half;
                const float s = std::sin(q.rotation) * q.half;
                // Turns both half-axes within the view plane: at 90 degrees x points along up and
                // y along minus right.
                const Vec3 x = right * c + up * s;
                const Vec3 y = up * c - right * s;
                const DrawList::Vertex v00{q.center - x - y, {0, 0}, q.color};
                const DrawList::Vertex v10{q.center + x - y, {1, 0}, q.color};
                const DrawList::Vertex v11{q.center + x + y, {1, 1}, q.color};
                const DrawList::Vertex v01{q.center - x + y, {0, 1}, q.color};
                // The list takes plain triangles without indices, so two corners are repeated and
                // each square costs six vertices.
                for (const auto& v : {v00, v10, v11, v00, v11, v01}) {
                    out.vertices.push_back(v);
                }
            }
        });
}

// Copies settings but no particles, cycle time or play state. A new setting must be added here
// too, or copies will keep its default.
void ParticleSystem::CopyTo(Object& copy) const {
    auto& made = copy.Add<ParticleSystem>();
    made.duration = duration;
    made.looping = looping;
    made.playOnAwake = playOnAwake;
    made.startDelay = startDelay;
    made.startLifetime = startLifetime;
    made.startSpeed = startSpeed;
    made.startSize = startSize;
    made.startRotation = startRotation;
    made.startColor = startColor;
    made.startColorB = startColorB;
    made.gravityModifier = gravityModifier;
    made.drag = drag;
    made.simulationSpace = simulationSpace;
    made.maxParticles = maxParticles;
    made.rateOverTime = rateOverTime;
    made.bursts = bursts;
    made.shape = shape;
    made.shapeRadius = shapeRadius;
    made.coneAngle = coneAngle;
    made.colorOverLifeStart = colorOverLifeStart;
    made.colorOverLifeEnd = colorOverLifeEnd;
    made.sizeOverLifeStart = sizeOverLifeStart;
    made.sizeOverLifeEnd = sizeOverLifeEnd;
    CopyRendererTo(made);
}

}  // namespace veil
