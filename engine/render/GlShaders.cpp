#include "engine/render/GlShaders.h"

namespace vr {

const char* GlShaders::desktopPrefix = "#version 330 core\n";
const char* GlShaders::esPrefix = "#version 300 es\nprecision highp float;\nprecision highp sampler2DShadow;\n";

// Attribute slots: 0 position, 1 normal, 2 uv, 3 vertex colour; per instance 4-7 model
// matrix, 8-10 normal matrix, 11 colour.
const char* GlShaders::litVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
layout(location = 4) in mat4 aModel;
layout(location = 8) in mat3 aNormalMatrix;
layout(location = 11) in vec4 aInstanceColor;
uniform mat4 uViewProjection;
uniform mat4 uLightViewProjection;
uniform vec4 uMainTexST; // uv scale in xy, offset in zw (a sprite-sheet cell)
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
out vec4 vShadow;
void main() {
    vec4 world = aModel * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    vNormal = aNormalMatrix * aNormal;
    vUv = aUv * uMainTexST.xy + uMainTexST.zw;
    vColor = aColor * aInstanceColor;
    vShadow = uLightViewProjection * world;
    gl_Position = uViewProjection * world;
}
)";

// Particles: quads already in world space, drawn by the lit fragment shader's unlit variant.
const char* GlShaders::particleVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
uniform mat4 uViewProjection;
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
out vec4 vShadow;
void main() {
    vWorld = aPosition;
    vNormal = vec3(0.0, 1.0, 0.0);
    vUv = aUv;
    vColor = aColor;
    vShadow = vec4(0.0);
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

// Soft toon: a soft terminator, a second brighter band, shadows folded into the light term,
// a rim on the silhouette, an optional stepped highlight, then fog. LIT, SHADOWS, TEXTURE,
// RIM, GLOSS (0 or 1) and FOG_MODE (0 off, 1 linear, 2 exp, 3 exp2) are defined per variant.
const char* GlShaders::litFragment = R"(
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
in vec4 vShadow;
uniform sampler2D uMainTex;
uniform sampler2DShadow uShadowMap;
uniform float uShadowStrength;
uniform float uShadowTexel;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec3 uCameraPosition;
uniform vec4 uEmission;
uniform vec4 uRim;
uniform float uRimPower;
uniform float uGloss;
uniform vec4 uShadowColor; // tint of the shaded band, alpha its strength
uniform vec2 uInnerGrow;   // inner fresnel: brightness, power
uniform float uBright;
uniform float uToon;       // 0: plain Lambert light
uniform vec4 uFogColor;
uniform vec3 uFog; // density, start, end
out vec4 fragColor;

#if SHADOWS
float shadowVisibility(float ndl) {
    vec3 p = vShadow.xyz / vShadow.w * 0.5 + 0.5;
    if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
    float bias = uShadowTexel * (1.5 + 3.0 * (1.0 - clamp(ndl, 0.0, 1.0)));
    // Four bilinear compares (each already a 2x2 filter) give a soft 3x3 edge.
    float sum = 0.0;
    sum += texture(uShadowMap, vec3(p.xy + vec2(-0.5, -0.5) * uShadowTexel, p.z - bias));
    sum += texture(uShadowMap, vec3(p.xy + vec2(0.5, -0.5) * uShadowTexel, p.z - bias));
    sum += texture(uShadowMap, vec3(p.xy + vec2(-0.5, 0.5) * uShadowTexel, p.z - bias));
    sum += texture(uShadowMap, vec3(p.xy + vec2(0.5, 0.5) * uShadowTexel, p.z - bias));
    return sum * 0.25;
}
#endif

float fogFactor(float d) {
#if FOG_MODE == 1
    return clamp((uFog.z - d) / max(uFog.z - uFog.y, 1e-4), 0.0, 1.0);
#elif FOG_MODE == 2
    return clamp(exp(-uFog.x * d), 0.0, 1.0);
#elif FOG_MODE == 3
    float e = uFog.x * d;
    return clamp(exp(-e * e), 0.0, 1.0);
#else
    return 1.0;
#endif
}

void main() {
    vec4 albedo = vColor;
#if TEXTURE
    albedo *= texture(uMainTex, vUv);
#endif
    vec3 color = albedo.rgb;
    vec3 toCamera = uCameraPosition - vWorld;
#if LIT
    vec3 n = normalize(vNormal);
    vec3 l = -uLightDirection;
    float ndl = dot(n, l);
    float band = smoothstep(-0.02, 0.08, ndl);
    float upper = smoothstep(0.42, 0.52, ndl);
#if SHADOWS
    float visible = shadowVisibility(ndl);
#else
    float visible = 1.0;
#endif
    float lightAmount = mix(clamp(ndl, 0.0, 1.0), band * (1.0 - uShadowStrength * (1.0 - visible)), uToon);
    vec3 lit = uLightColor * mix(1.0, mix(0.86, 1.0, upper), uToon);
    vec3 lighting = mix(uAmbient, lit, lightAmount);
    color = albedo.rgb * lighting;
    color *= mix(vec3(1.0), uShadowColor.rgb, uShadowColor.a * (1.0 - lightAmount));
    vec3 v = normalize(toCamera);
    color += albedo.rgb * uInnerGrow.x * 0.2 * pow(clamp(dot(n, v), 0.0, 1.0), max(uInnerGrow.y, 0.01));
    color *= uBright;
#if RIM
    float rim = pow(1.0 - clamp(dot(n, v), 0.0, 1.0), uRimPower) * uRim.a;
    color += uRim.rgb * smoothstep(0.25, 0.6, rim) * (0.35 + 0.65 * lightAmount) * 0.6;
#endif
#if GLOSS
    float highlight = pow(max(dot(n, normalize(l + v)), 0.0), mix(8.0, 128.0, uGloss));
    color += uLightColor * smoothstep(0.45, 0.55, highlight) * uGloss * lightAmount * 0.5;
#endif
#endif
    color += uEmission.rgb;
#if FOG_MODE != 0
    color = mix(uFogColor.rgb, color, fogFactor(length(toCamera)));
#endif
    fragColor = vec4(color, albedo.a);
}
)";

const char* GlShaders::depthVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 4) in mat4 aModel;
uniform mat4 uViewProjection;
void main() {
    gl_Position = uViewProjection * (aModel * vec4(aPosition, 1.0));
}
)";

const char* GlShaders::depthFragment = R"(
void main() {}
)";

const char* GlShaders::spriteVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
uniform mat4 uTransform;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = uTransform * vec4(aPosition, 1.0);
}
)";

const char* GlShaders::spriteFragment = R"(
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uMainTex;
out vec4 fragColor;
void main() {
    fragColor = vColor * texture(uMainTex, vUv);
}
)";

// The UI's shine: a soft band of light across the graphic's box on screen, mixed towards
// white; its alpha stays the graphic's, so the band shows only where the graphic does. uRect is
// the box in pixels; uBand holds the band's place along uBandAxis, its half width and its soft
// edge (never 0: smoothstep needs edges apart), as fractions of the box.
const char* GlShaders::highlightFragment = R"(
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uMainTex;
uniform vec4 uRect;
uniform vec2 uBandAxis;
uniform vec3 uBand;
out vec4 fragColor;
void main() {
    vec4 color = vColor * texture(uMainTex, vUv);
    vec2 inBox = (gl_FragCoord.xy - uRect.xy) / max(uRect.zw, vec2(1.0));
    float d = abs(dot(inBox - 0.5, uBandAxis) - uBand.x);
    float shine = 1.0 - smoothstep(uBand.y, uBand.y + uBand.z, d);
    fragColor = vec4(mix(color.rgb, vec3(1.0), 0.8 * shine), color.a);
}
)";

// A guide's dim with a hole: the graphic fades out inside a circle (uHole.z the radius) or a
// box (uHole.zw the half sizes) round uHole.xy, all in pixels, over a two-pixel soft edge.
const char* GlShaders::maskFragment = R"(
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uMainTex;
uniform vec4 uHole;
uniform int uRectHole;
out vec4 fragColor;
void main() {
    vec4 color = vColor * texture(uMainTex, vUv);
    vec2 d = abs(gl_FragCoord.xy - uHole.xy);
    float outside = uRectHole == 1 ? max(d.x - uHole.z, d.y - uHole.w) : length(d) - uHole.z;
    fragColor = vec4(color.rgb, color.a * smoothstep(-1.0, 1.0, outside));
}
)";

// One triangle covering the screen at the far plane; colour from the view direction's height.
// Far-plane points are affine in screen space, so the direction interpolates exactly.
const char* GlShaders::skyVertex = R"(
uniform mat4 uInverseViewProjection;
uniform vec3 uCameraPosition;
out vec3 vDirection;
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
    vec4 far = uInverseViewProjection * vec4(p, 1.0, 1.0);
    vDirection = far.xyz / far.w - uCameraPosition;
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

const char* GlShaders::skyFragment = R"(
in vec3 vDirection;
uniform vec3 uSkyTop;
uniform vec3 uSkyHorizon;
out vec4 fragColor;
void main() {
    float t = pow(clamp(vDirection.y * inversesqrt(dot(vDirection, vDirection)), 0.0, 1.0), 0.55);
    fragColor = vec4(mix(uSkyHorizon, uSkyTop, t), 1.0);
}
)";

} // namespace vr
