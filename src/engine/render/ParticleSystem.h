#pragma once

#include <optional>

#include "engine/core/Random.h"
#include "engine/render/Renderer.h"

namespace veil {

/// Sparks, puffs and splashes: simple particles moved on the CPU and drawn as camera-facing
/// squares with the material. Play, Stop and Clear reach the systems below it too.
class ParticleSystem : public Renderer {
public:
    /// A value picked between two, evenly.
    struct Range {
        float min = 0;
        float max = 0;
        Range(float value = 0) : min(value), max(value) {}
        Range(float low, float high) : min(low), max(high) {}
    };
    struct Burst {
        float time = 0;  ///< Seconds into each cycle.
        int count = 1;
    };
    enum class Space { Local, World };
    enum class Shape { Point, Sphere, Hemisphere, Cone };
    enum class Stopping { Emitting, EmittingAndClear };

    // What every particle starts with.
    float duration = 5;  ///< Seconds of a cycle.
    bool looping = true;
    bool playOnAwake = true;
    Range startDelay{0};               ///< Seconds before the first cycle.
    Range startLifetime{5};            ///< Seconds.
    Range startSpeed{5};               ///< World units per second.
    Range startSize{1};                ///< World units across.
    Range startRotation{0};            ///< Degrees about the view axis.
    Color startColor = Colors::White;  ///< sRGB; each particle takes one between this and the next.
    Color startColorB = Colors::White;
    float gravityModifier = 0;  ///< Times 9.81 world units per second squared, downward.
    float drag = 0;             ///< Share of the speed lost per second.
    Space simulationSpace = Space::Local;
    int maxParticles = 1000;

    // Emission.
    float rateOverTime = 10;  ///< Particles per second.
    std::vector<Burst> bursts;

    // Where they start and which way they go.
    Shape shape = Shape::Cone;
    float shapeRadius = 1;  ///< World units.
    float coneAngle = 25;   ///< Degrees between the cone's axis (+z) and its side.

    // Over each particle's life, from birth to death.
    Color colorOverLifeStart = Colors::White;  ///< Multiplies the start colour.
    Color colorOverLifeEnd = Colors::White;
    float sizeOverLifeStart = 1;  ///< Multiplies the start size.
    float sizeOverLifeEnd = 1;

    /// What Emit may set in place of the settings above.
    struct EmitParams {
        std::optional<Vec3> position;  ///< In the simulation space.
        std::optional<Vec3> velocity;
        std::optional<Color> startColor;
        std::optional<float> startSize;
        std::optional<float> startLifetime;
    };

    struct Particle {
        Vec3 position;  ///< In the simulation space.
        Vec3 velocity;
        Color color;
        float size = 1;
        float rotation = 0;  ///< Degrees.
        float age = 0;       ///< Seconds.
        float lifetime = 1;  ///< Seconds.
    };

    void Play(bool withChildren = true);
    void Stop(bool withChildren = true, Stopping stopping = Stopping::Emitting);
    void Clear(bool withChildren = true);
    void Emit(int count);
    void Emit(const EmitParams& params, int count);

    bool IsPlaying() const { return _playing; }
    bool IsEmitting() const { return _playing && !_stopped; }
    /// Playing or holding particles; with the systems below it when asked.
    bool IsAlive(bool withChildren = true) const;
    std::size_t ParticleCount() const { return _particles.size(); }
    const std::vector<Particle>& Particles() const { return _particles; }

    /// Moves, ages and emits; the drawing calls it once a frame.
    void Simulate(float dt);
    Bounds WorldBounds() const override;

protected:
    void OnCreate() override;
    void AddTo(FrameBuilder& builder) override;
    void CopyTo(Object& copy) const override;

private:
    template <class Action>
    void ForSelfAndChildren(bool withChildren, const Action& action);
    void Spawn(const EmitParams& params);
    Vec3 ShapePoint(Vec3& direction);
    float Pick(const Range& range) { return _random.Range(range.min, range.max); }

    std::vector<Particle> _particles;
    Random _random{NewId()};
    bool _playing = false;
    bool _stopped = false;
    float _time = 0;       ///< Seconds into the current cycle, less the delay.
    float _delayLeft = 0;  ///< Seconds.
    float _toEmit = 0;     ///< Particles owed by the rate, carried between frames.
    std::size_t _nextBurst = 0;
};

}  // namespace veil
