/*
 * Keeps the renderer's GLSL as text, in pieces that become programs only after something ahead of
 * them supplies the language version and the switches they test. The surface stages call
 * Hemisphere, Highlight, EnvironmentBrdf and Shade without defining them, so SurfaceLight has to
 * come before both, and it also sets their float precision. Both surface stages need the same
 * switches, because these decide which values pass between them. Surfaces and sky give linear
 * colour, the triangle pair gives linear or encoded colour as a uniform says, and the present pair
 * ends with sRGB values for the screen.
 */
#include "platform/gl/GlShaders.h"

namespace veil::gl {

// Colours are worked in linear light; textures decode from sRGB as they are sampled, and the
// scene's target encodes again as it is written.

const char* const SurfaceLight = R"(
precision highp float;

uniform vec3 uSky;
uniform vec3 uEquator;
uniform vec3 uGround;

const float PI = 3.14159265;

vec3 Hemisphere(vec3 n) {
    return n.y >= 0.0 ? mix(uEquator, uSky, n.y) : mix(uEquator, uGround, -n.y);
}

vec3 EnvironmentBrdf(vec3 f0, float roughness, float nv) {
    const vec4 c0 = vec4(-1.0, -0.0275, -0.572, 0.022);
    const vec4 c1 = vec4(1.0, 0.0425, 1.04, -0.04);
    vec4 r = roughness * c0 + c1;
    float a004 = min(r.x * r.x, exp2(-9.28 * nv)) * r.x + r.y;
    vec2 ab = vec2(-1.04, 1.04) * a004 + r.zw;
    return f0 * ab.x + ab.y;
}

// The highlight of one light from direction l, with the light's colour left out, times n.l.
vec3 Highlight(vec3 n, vec3 v, vec3 l, vec3 f0, float a2) {
    float nl = max(dot(n, l), 0.0);
    vec3 h = normalize(l + v);
    float nh = max(dot(n, h), 0.0);
    float nv = max(dot(n, v), 1e-4);
    float q = nh * nh * (a2 - 1.0) + 1.0;
    float d = a2 / (PI * q * q);
    float vis = 0.5 / (nl * sqrt(nv * nv * (1.0 - a2) + a2) + nv * sqrt(nl * nl * (1.0 - a2) + a2) + 1e-5);
    float t = 1.0 - max(dot(v, h), 0.0);
    float t2 = t * t;
    vec3 f = f0 + (1.0 - f0) * (t2 * t2 * t);
    return PI * d * vis * f * nl;
}

// Diffuse and specular light from one direction, with the light's colour left out. The diffuse
// part has no 1/pi, so a white light on a white surface facing it gives white.
vec3 Shade(vec3 n, vec3 v, vec3 l, vec3 diffuse, vec3 f0, float a2) {
    return diffuse * max(dot(n, l), 0.0) + Highlight(n, v, l, f0, a2);
}
)";

// A skinned vertex blends the rows of four bones and then takes dot products: joint 2 reads
// vectors 6, 7 and 8, so BONE_VECTORS must be at least three times the bone count. The weights
// must add up to 1, since they scale the translation too: a sum of 0.5 pulls the point halfway to
// the origin. uModel is not applied here, so the bones must lead straight to world space. With
// uShadowFade at 40 and 50, a vertex 45 away has faded at 0.5: half the sun goes into vLight, half
// into vShadowedLight, and the two always add up to the whole.
const char* const SurfaceVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
layout(location = 4) in uvec4 aJoints;
layout(location = 5) in vec4 aWeights;

uniform mat4 uModel;
uniform mat3 uNormalMatrix;
uniform mat4 uViewProjection;
uniform vec4 uTiling;

#ifdef SKINNED
// Three rows of each bone's matrix.
layout(std140) uniform Bones { vec4 uBones[BONE_VECTORS]; };
#endif

uniform mat4 uShadowMatrix;
uniform vec4 uShadow;  // Strength, unused, a texel in map units, normal offset in world units.
uniform vec2 uShadowFade;  // Distances from the camera where the fading starts and ends.
uniform vec3 uCameraPosition;

out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;

#ifdef VERTEX_LIGHT
// A rough non-metal, or any surface on a slow device, takes its light a vertex: light changes
// slowly over such a surface, and its highlight is broad. The light is put together here with
// the vertex colour and the material's, split into what no shadow takes away (the sky and the
// ground, and the sun where its shadow has faded out) and the sun's part that a shadow does. A
// software rasteriser sets up every value that it interpolates for every triangle, so the fewer
// the better; and with the material's colour here, surfaces that differ only in that colour
// draw one after another with the same state for their pixels.
uniform vec3 uSunDirection;
uniform vec3 uSunColor;
uniform float uSmoothness;
uniform vec4 uBaseColor;
uniform float uMetallic;
out vec3 vLight;  // Lights the texture's colour.
#if SHADOWS > 0
out vec3 vShadowedLight;
#endif
#ifdef SPECULAR
out vec3 vSheen;  // Comes on top: what the surface mirrors of the sky, the ground and the sun.
#if SHADOWS > 0
out float vShadowedSheen;  // The sun's highlight, without the sun's colour.
#endif
#endif
out float vAlpha;
out vec3 vShadow;  // In the shadow map.
#else
out vec4 vColor;
#ifndef SKINNED
// A figure's triangles cover a few pixels each, and every value that a triangle hands on is set
// up for each of them: a figure works out its light from the sky and the ground a pixel instead.
out vec3 vAmbient;
#endif
// In the shadow map, and how far the shadow has faded with the distance from the camera.
out vec4 vShadow;
#endif

void main() {
    vec4 position = vec4(aPosition, 1.0);
#ifdef SKINNED
    vec4 r0 = vec4(0.0), r1 = vec4(0.0), r2 = vec4(0.0);
    for (int k = 0; k < 4; ++k) {
        uint joint = aJoints[k] * 3u;
        float w = aWeights[k];
        r0 += uBones[joint] * w;
        r1 += uBones[joint + 1u] * w;
        r2 += uBones[joint + 2u] * w;
    }
    vWorld = vec3(dot(r0, position), dot(r1, position), dot(r2, position));
    vNormal = vec3(dot(r0.xyz, aNormal), dot(r1.xyz, aNormal), dot(r2.xyz, aNormal));
#else
    vWorld = (uModel * position).xyz;
    vNormal = uNormalMatrix * aNormal;
#endif
    vUv = aUv * uTiling.xy + uTiling.zw;
    vec3 n = normalize(vNormal);
    // The map's projection has no perspective, so its coordinates interpolate exactly.
    vShadow.xyz = (uShadowMatrix * vec4(vWorld + n * uShadow.w, 1.0)).xyz;
    // How far the shadow has faded with the distance from the camera: over a triangle the fade
    // changes almost as the distance does.
    float distance = length(vWorld - uCameraPosition);
    float faded = clamp((distance - uShadowFade.x) / max(uShadowFade.y - uShadowFade.x, 1e-3), 0.0, 1.0);
#if SHADOWS == 0
    faded = 1.0;  // No shadow falls on it, so all of the sun's light is steady.
#endif
#ifdef VERTEX_LIGHT
    vec3 sun = uSunColor * max(dot(n, uSunDirection), 0.0);
    vec3 diffuse = aColor.rgb * uBaseColor.rgb * (1.0 - uMetallic);
    vLight = diffuse * (Hemisphere(n) + sun * faded);
#if SHADOWS > 0
    vShadowedLight = diffuse * sun * (1.0 - faded);
#endif
#ifdef SPECULAR
    // The full model's specular part, with the base reflectance of a non-metal.
    vec3 v = normalize(uCameraPosition - vWorld);
    float roughness = clamp(1.0 - uSmoothness, 0.04, 1.0);
    float a2 = roughness * roughness * roughness * roughness;
    float nv = max(dot(n, v), 1e-4);
    float highlight = Highlight(n, v, uSunDirection, vec3(0.04), a2).x;
    vSheen = Hemisphere(reflect(-v, n)) * EnvironmentBrdf(vec3(0.04), roughness, nv) * aColor.rgb +
             uSunColor * (highlight * faded);
#if SHADOWS > 0
    vShadowedSheen = highlight * (1.0 - faded);
#endif
#endif
    vAlpha = aColor.a * uBaseColor.a;
#else
    vColor = aColor;
#ifndef SKINNED
    // Light from the sky and the ground changes slowly over a surface: worked out a vertex.
    vAmbient = Hemisphere(n);
#endif
    vShadow.w = faded;
#endif
    gl_Position = uViewProjection * vec4(vWorld, 1.0);
}
)";

const char* const SurfaceFragment = R"(
precision highp sampler2DShadow;

// Chosen when the program is built, since a branch on a uniform still costs its whole body on a
// software rasteriser: UNLIT, CUTOUT, SHADOWS (0 none, 1 hard, 2 soft), POINTS, and
// VERTEX_LIGHT with or without SPECULAR.

in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
#ifdef VERTEX_LIGHT
in vec3 vLight;
#if SHADOWS > 0
in vec3 vShadowedLight;
#endif
#ifdef SPECULAR
in vec3 vSheen;
#if SHADOWS > 0
in float vShadowedSheen;
#endif
#endif
in float vAlpha;
in vec3 vShadow;
#else
in vec4 vColor;
#ifndef SKINNED
in vec3 vAmbient;
#endif
in vec4 vShadow;
#endif

uniform sampler2D uBaseMap;
uniform vec4 uBaseColor;
uniform vec3 uEmission;
uniform float uMetallic;
uniform float uSmoothness;
uniform float uCutoff;
uniform vec3 uCameraPosition;

uniform vec3 uSunDirection;  // Towards the sun.
uniform vec3 uSunColor;
uniform int uPointCount;
uniform vec4 uPointPosition[MAX_POINTS];  // xyz, and the range.
uniform vec3 uPointColor[MAX_POINTS];

uniform sampler2DShadow uShadowMap;
uniform vec4 uShadow;  // Strength, unused, a texel in map units, normal offset in world units.

out vec4 fragColor;

#if SHADOWS > 0
float Sunlit() {
    vec3 c = vShadow.xyz;
#if SHADOWS == 2
    // Four filtered taps on a turned square: an edge some four texels wide, for the price of
    // sixteen comparisons.
    vec2 a = vec2(0.5, 1.5) * uShadow.z;
    vec2 b = vec2(1.5, -0.5) * uShadow.z;
    float lit = 0.25 * (texture(uShadowMap, vec3(c.xy + a, c.z)) +
                        texture(uShadowMap, vec3(c.xy - a, c.z)) +
                        texture(uShadowMap, vec3(c.xy + b, c.z)) +
                        texture(uShadowMap, vec3(c.xy - b, c.z)));
#else
    float lit = texture(uShadowMap, c);
#endif
    // Outside the map, and beyond the shadow distance, everything is lit.
    vec2 inside = step(vec2(0.0), c.xy) * step(c.xy, vec2(1.0));
#ifdef VERTEX_LIGHT
    // The fade with the distance is in the light already.
    float fade = 1.0 - inside.x * inside.y * step(c.z, 1.0);
#else
    float fade = max(vShadow.w, 1.0 - inside.x * inside.y * step(c.z, 1.0));
#endif
    return mix(mix(1.0 - uShadow.x, 1.0, lit), 1.0, fade);
}
#else
float Sunlit() { return 1.0; }
#endif

vec3 ToneMap(vec3 color) {
    // Keeps colours as they are up to about 0.76 and rolls the highlights off towards white.
    const float start = 0.76;
    const float desaturation = 0.15;
    float x = min(color.r, min(color.g, color.b));
    float offset = x < 0.08 ? x - 6.25 * x * x : 0.04;
    color -= offset;
    float peak = max(color.r, max(color.g, color.b));
    const float d = 1.0 - start;
    float newPeak = 1.0 - d * d / (peak + d - start);
    float g = 1.0 - 1.0 / (desaturation * (peak - newPeak) + 1.0);
    vec3 rolled = mix(color * (newPeak / max(peak, 1e-4)), vec3(newPeak), g);
    return peak < start ? color : rolled;
}

void main() {
#ifdef VERTEX_LIGHT
    // The vertex colour and the material's are in the light.
    vec4 base = texture(uBaseMap, vUv) * vec4(1.0, 1.0, 1.0, vAlpha);
#else
    vec4 base = uBaseColor * texture(uBaseMap, vUv) * vColor;
#endif
#ifdef CUTOUT
    if (base.a < uCutoff) discard;
#endif
#if defined(UNLIT)
    fragColor = vec4(base.rgb + uEmission, base.a);
#elif defined(VERTEX_LIGHT)
#if SHADOWS > 0
    float sunlit = Sunlit();
    vec3 color = base.rgb * (vLight + vShadowedLight * sunlit);
#else
    vec3 color = base.rgb * vLight;
#endif
#ifdef SPECULAR
    color += vSheen;
#if SHADOWS > 0
    color += uSunColor * (vShadowedSheen * sunlit);
#endif
#endif
    fragColor = vec4(ToneMap(color) + uEmission, base.a);
#else
    vec3 n = normalize(vNormal);
    n = gl_FrontFacing ? n : -n;
    vec3 v = normalize(uCameraPosition - vWorld);
    float roughness = clamp(1.0 - uSmoothness, 0.04, 1.0);
    float a2 = roughness * roughness * roughness * roughness;
    vec3 diffuse = base.rgb * (1.0 - uMetallic);
    vec3 f0 = mix(vec3(0.04), base.rgb, uMetallic);
    float nv = max(dot(n, v), 1e-4);

#ifdef SKINNED
    vec3 color = Hemisphere(n) * diffuse;
#else
    vec3 color = vAmbient * diffuse;
#endif
    color += Hemisphere(reflect(-v, n)) * EnvironmentBrdf(f0, roughness, nv) * vColor.rgb;
    color += Shade(n, v, uSunDirection, diffuse, f0, a2) * uSunColor * Sunlit();
#ifdef POINTS
    for (int i = 0; i < MAX_POINTS; ++i) {
        if (i >= uPointCount) break;
        vec3 toLight = uPointPosition[i].xyz - vWorld;
        float d2 = dot(toLight, toLight);
        float r2 = uPointPosition[i].w * uPointPosition[i].w;
        float window = clamp(1.0 - d2 / r2, 0.0, 1.0);
        float falloff = window * window / (1.0 + 25.0 * d2 / r2);
        color += Shade(n, v, toLight * inversesqrt(max(d2, 1e-6)), diffuse, f0, a2) * uPointColor[i] * falloff;
    }
#endif
    fragColor = vec4(ToneMap(color) + uEmission, base.a);
#endif
}
)";

// OpenGL ES won't link a program without a fragment stage, so this one exists although it has
// nothing to work out: the depth comes from the rasteriser. It samples no texture and discards
// nothing, so a triangle drawn with it fills its whole area in the depth buffer, see-through
// texels included. Medium precision does no harm because it shares no uniform with the vertex
// stage; one used by both would need the same precision in each.
const char* const DepthFragment = R"(
precision mediump float;
void main() {}
)";

// Needs a draw of three vertices and no attributes: ids 0, 1 and 2 give the corners (-1, -1), (3,
// -1) and (-1, 3), one triangle that covers the whole screen. Taking the near point from the far
// point gives the view ray without the eye's position, and so serves a projection without
// perspective too. The ray is left unnormalised, since it interpolates exactly only that way.
// Depth comes out as exactly 1, so over a buffer cleared to 1 the depth test has to pass equal
// values, or no sky appears.
const char* const SkyVertex = R"(
uniform mat4 uInverseViewProjection;
out vec3 vDirection;
void main() {
    vec2 corner = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
    vec4 nearPoint = uInverseViewProjection * vec4(corner, -1.0, 1.0);
    vec4 farPoint = uInverseViewProjection * vec4(corner, 1.0, 1.0);
    vDirection = farPoint.xyz / farPoint.w - nearPoint.xyz / nearPoint.w;
    // On the far plane, so that it is drawn only where nothing else was.
    gl_Position = vec4(corner, 1.0, 1.0);
}
)";

const char* const SkyFragment = R"(
precision highp float;
in vec3 vDirection;
uniform vec3 uSky;
uniform vec3 uEquator;
uniform vec3 uGround;
// A level ground below the eye, fading into the horizon's colour: x its height above the eye
// (negative), y the distance at which it has faded; x = 0 for none.
uniform vec2 uFloor;
uniform vec3 uEye;
// The box that shades the ground: its middle and half size in x and z; then the distance in
// which the shade falls to a third, and its strength.
uniform vec4 uShadeBox;
uniform vec2 uShade;
out vec4 fragColor;
void main() {
    vec3 d = normalize(vDirection);
    vec3 color;
    if (d.y >= 0.0) {
        color = mix(uEquator, uSky, pow(d.y, 0.6));
    } else if (uFloor.x < 0.0) {
        vec2 spot = uEye.xz + d.xz * (uFloor.x / d.y);
        vec2 outside = max(abs(spot - uShadeBox.xy) - uShadeBox.zw, 0.0);
        float shade = uShade.y * exp(-length(outside) / uShade.x);
        float reach = length(spot - uEye.xz);
        color = mix(uGround * (1.0 - shade), uEquator, smoothstep(0.0, 1.0, reach / uFloor.y));
    } else {
        color = mix(uEquator, uGround, pow(-d.y, 0.4));
    }
    fragColor = vec4(color, 1.0);
}
)";

// Unlit triangles: trails, particles and canvases, in the world or on the screen.
const char* const TriangleVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProjection;
uniform float uLinear;
out vec2 vUv;
out vec4 vColor;
vec3 ToLinear(vec3 c) {
    return mix(c / 12.92, pow((c + 0.055) / 1.055, vec3(2.4)), step(0.04045, c));
}
void main() {
    vUv = aUv;
    vColor = uLinear > 0.5 ? vec4(ToLinear(aColor.rgb), aColor.a) : aColor;
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

// With uLinear at 0, the texel is encoded again before the multiplication and TriangleVertex
// leaves the vertex colour alone, so the product and any blending work on sRGB values. uTint is
// never converted and must suit the chosen mode. uLinear is read in both stages, which have to
// agree on its precision, hence highp here. For a mask at 100, 50 sized 200 by 100, the pixel
// centre 150.5, 75.5 gives at = (0.2525, 0.255). gl_FragCoord counts from the bottom left, so the
// rectangle must as well, and its height may not be 0 when its width is positive.
const char* const TriangleFragment = R"(
precision highp float;
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
uniform sampler2D uMask;
uniform vec4 uTint;
uniform float uLinear;  // 0 draws onto the screen itself, in sRGB.
uniform vec4 uMaskRect;  // Pixels: x, y, width, height; a width of 0 is no mask.
uniform float uMaskTextured;
out vec4 fragColor;
vec3 ToSrgb(vec3 c) {
    c = clamp(c, 0.0, 1.0);
    return mix(c * 12.92, 1.055 * pow(c, vec3(1.0 / 2.4)) - 0.055, step(0.0031308, c));
}
void main() {
    vec4 texel = texture(uTexture, vUv);
    if (uLinear < 0.5) texel.rgb = ToSrgb(texel.rgb);
    vec4 color = texel * vColor * uTint;
    if (uMaskRect.z > 0.0) {
        vec2 at = (gl_FragCoord.xy - uMaskRect.xy) / uMaskRect.zw;
        if (at.x < 0.0 || at.y < 0.0 || at.x > 1.0 || at.y > 1.0) discard;
        if (uMaskTextured > 0.5) color.a *= texture(uMask, at).a;
    }
    if (color.a <= 0.0) discard;
    fragColor = color;
}
)";

// Three vertices without attributes give vUv (0, 0), (2, 0) and (0, 2), at positions (-1, -1), (3,
// -1) and (-1, 3). Clipping leaves just the part where vUv runs from 0 to 1, so the scene is
// stretched over the whole viewport whatever its own size. A single triangle has no diagonal
// through the picture, where two would shade some pixels twice. The depth is a constant 0 in clip
// space, so a depth test left on could reject it.
const char* const PresentVertex = R"(
out vec2 vUv;
void main() {
    vec2 corner = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    vUv = corner;
    gl_Position = vec4(corner * 2.0 - 1.0, 0.0, 1.0);
}
)";

// The colour must be encoded exactly once on its way to the screen. Without ENCODED, sampling has
// to return linear values: 0.2 becomes about 0.48 here. If the sampled value were encoded already,
// a second pass would lift that 0.48 to about 0.73 and wash the picture out, so the switch must
// match how the scene texture is read. ToSrgb clamps first because pow is undefined for negative
// numbers, and step picks the straight part of the curve below 0.0031308. Alpha is set to 1, so
// whatever the scene's own alpha holds doesn't reach the screen.
const char* const PresentFragment = R"(
precision highp float;
in vec2 vUv;
uniform sampler2D uScene;
out vec4 fragColor;
vec3 ToSrgb(vec3 c) {
    c = clamp(c, 0.0, 1.0);
    return mix(c * 12.92, 1.055 * pow(c, vec3(1.0 / 2.4)) - 0.055, step(0.0031308, c));
}
void main() {
#ifdef ENCODED
    // The scene is read as it is stored, already encoded.
    fragColor = vec4(texture(uScene, vUv).rgb, 1.0);
#else
    fragColor = vec4(ToSrgb(texture(uScene, vUv).rgb), 1.0);
#endif
}
)";

}  // namespace veil::gl
