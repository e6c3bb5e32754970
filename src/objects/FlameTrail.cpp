/*
 * Sets up one particle system with one emitter and returns both handles, which the caller has to
 * keep, as nothing here remembers them.
 */
#include "objects/FlameTrail.h"

#include "display/AssetNames.h"

TFlameTrail MakeFlameTrail(TVec3 Direction, TVec2 SmallestScale, TVec2 LargestScale) {
    TFlameTrail Made;
    Made.System = iParticleCreate(asset::ParticlePicture, 100);
    iParticleGravitySet(Made.System, Vec3(0, -100, 80));
    iParticleAirResistanceSet(Made.System, 10);
    iParticleColorSet(Made.System, Vec3(1, 1, 0), Vec3(1, 0, 0));
    iParticleLifeTimeSet(Made.System, 0.2f);
    Made.Emitter = iParticleEmitterCreate(Made.System);
    iParticleEmitterLocationSet(Made.Emitter, Vec3(0, -3, 0));
    // The same direction serves as both ends of the range, so the sparks do not fan out.
    iParticleEmitterDirectionSet(Made.Emitter, Direction, Direction);
    iParticleEmitterSpeedSet(Made.Emitter, 4.0f, 4.1f);
    iParticleEmitterScaleSet(Made.Emitter, SmallestScale, LargestScale);
    iParticleRenderModeSet(Made.System, 0);
    iParticleShow(Made.System);
    return Made;
}
